#pragma once
// The fields of one component of an object tree being built, as its reader takes them (see
// ComponentReaders). Each Read names a field; a field the record leaves out leaves the value as it
// is, so a component keeps its own defaults. After the reader returns, a field it did not take
// fails the tree. Faults throw RecordError naming the field; the tree adds the object and record.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Json/RecordFields.h"

namespace Engine {

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

class TreeFields {
public:
    /// Work left for after every component of the tree has been read (references to components).
    using Deferred = std::vector<std::function<void()>>;

    /// `resolve` gives the object at a path of the tree, or null. References to components are
    /// resolved by the calls the tree runs from `deferred`; without it they resolve at once.
    TreeFields(const nlohmann::json& fields, std::function<Object*(std::string_view path)> resolve,
               Deferred* deferred = nullptr);

    /// Reads field `name` into `value` when the record has it (any kind ReadRecord reads); true then.
    template <class T>
    bool Read(std::string_view name, T& value) {
        const nlohmann::json* json = Take(name);
        if (json == nullptr) {
            return false;
        }
        try {
            ReadValue(*json, value, std::string(name));
        } catch (const RecordError& error) {
            throw error.Within(name);
        }
        return true;
    }

    /// Reads a whole value as Read does, for records that list their fields (see RecordFields.h).
    template <class T>
    void ReadValue(const nlohmann::json& json, T& value, const std::string& where) {
        if constexpr (IsHandle<T>::value) {
            ReadHandle(json, value, where);
        } else if constexpr (std::is_same_v<T, ResourcePath>) {
            value.path = ReadPath(json);
        } else if constexpr (std::is_same_v<T, AssetAddress>) {
            value.address = ReadAddress(json);
        } else if constexpr (NamedEnum<T>) {
            ReadEnumNumber(json, value);
        } else if constexpr (FieldRecord<T>) {
            ReadFieldRecord(json, value, where);
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) {
                RecordDetail::Fail("expected an array, found " + RecordDetail::KindOf(json));
            }
            value.clear();
            value.reserve(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                const std::string index = "[" + std::to_string(i) + "]";
                try {
                    ReadValue(json[i], value.emplace_back(), where + index);
                } catch (const RecordError& error) {
                    throw error.Within(index);
                }
            }
        } else {
            RecordDetail::ReadValue(json, value);
        }
    }

    /// The object a reference field names; null when the record leaves the field out.
    Object* ObjectReference(std::string_view name);
    /// The resource path a reference field names (it must be a record of the content); empty when
    /// the record leaves the field out.
    std::string PathReference(std::string_view name);
    /// The address a reference field names (it must be in the content's manifest); empty when the
    /// record leaves the field out.
    std::string AddressReference(std::string_view name);

    /// Throws for a field no Read took.
    void Finish() const;

private:
    template <class C>
    void ReadHandle(const nlohmann::json& json, Handle<C>& handle, const std::string& where) {
        handle.Reset();
        Object* object = ResolveObject(json);
        if (object == nullptr) {
            return;
        }
        if constexpr (std::is_same_v<C, Object>) {
            handle = Handle<Object>(object);
        } else {
            // Deferred, the error names the whole field itself; at once, the reads around it do.
            auto resolveComponent = [&handle, object, field = deferred_ != nullptr ? where : std::string(),
                                     path = json.at("object").get<std::string>()] {
                C* component = object->GetComponent<C>();
                if (component == nullptr) {
                    throw RecordError(field, "the object at \"" + path + "\" has no component of the field's type");
                }
                handle = Handle<C>(component);
            };
            if (deferred_ != nullptr) {
                // The handle lives in the component being read, which outlives the tree's build.
                deferred_->push_back(std::move(resolveComponent));
            } else {
                resolveComponent();
            }
        }
    }

    template <class E>
    static void ReadEnumNumber(const nlohmann::json& json, E& value) {
        if (json.is_number_integer()) {
            for (const auto& entry : EnumNames<E>::values) {
                if (json == static_cast<std::int64_t>(entry.value)) {
                    value = entry.value;
                    return;
                }
            }
        }
        RecordDetail::Fail("expected the number of a declared value, found " + RecordDetail::KindOf(json));
    }

    template <class R>
    void ReadFieldRecord(const nlohmann::json& json, R& record, const std::string& where) {
        if (!json.is_object()) {
            RecordDetail::Fail("expected an object, found " + RecordDetail::KindOf(json));
        }
        std::set<std::string, std::less<>> names;
        auto visit = [&](std::string_view name, auto& field) {
            names.emplace(name);
            const auto it = json.find(std::string(name));
            if (it == json.end()) {
                return;
            }
            try {
                ReadValue(*it, field, where + "." + std::string(name));
            } catch (const RecordError& error) {
                throw error.Within(name);
            }
        };
        R::Fields(record, visit);
        for (const auto& [key, member] : json.items()) {
            if (names.find(key) == names.end()) {
                throw RecordError(key, "no such field");
            }
        }
    }

    /// A {"path": ...} value naming a record of the content, or null (empty).
    static std::string ReadPath(const nlohmann::json& json);
    /// An {"address": ...} value naming an address of the manifest, or null (empty).
    static std::string ReadAddress(const nlohmann::json& json);
    /// The object a reference value names, null for a null value; throws for anything else.
    Object* ResolveObject(const nlohmann::json& json);
    const nlohmann::json* Take(std::string_view name);
    std::string Reference(std::string_view name, std::string_view kind);

    const nlohmann::json& fields_;
    std::function<Object*(std::string_view)> resolve_;
    std::set<std::string, std::less<>> taken_;
    Deferred* deferred_ = nullptr;
};

/// Adds a T to `object` and reads every field T lists (see RecordFields.h) from `fields`; a reader
/// for components whose record holds just their listed fields.
template <class T>
void ReadListedFields(Object& object, TreeFields& fields) {
    T* component = object.AddComponent<T>();
    auto visit = [&](std::string_view name, auto& field) { fields.Read(name, field); };
    T::Fields(*component, visit);
}

} // namespace Engine
