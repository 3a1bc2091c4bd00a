/*
 * Maps C++ types to StoredValue at compile time through specialisations of one template, each
 * offering Declared, To and From. Containers and records call the specialisation of their item or
 * field types, so nested types convert recursively, and one item that does not fit makes the whole
 * From fail. RecordClassOf ties a record type to a single registered class, whose address From
 * compares. MembersOf, To and From walk the same Fields tuple, which keeps the member order equal
 * in all three.
 */
#pragma once
// Typed access to stored values: ToStoredValue(value) and FromStoredValue<T>(stored) for
//   bool, std::int32_t, std::int64_t, std::uint64_t, float, double, StoredDateTime,
//   StoredTimeSpan, std::string, StoredValue, std::optional<T>, std::vector<T>,
//   std::map<std::string, T>, and every type with a RecordLayout (RecordClasses.h).
// FromStoredValue gives nullopt when the stored value is of another type. Kinds must match
// exactly (an Int32 is not an Int64). A stored null reads as the empty value of a type that
// can be empty (string, vector, map, optional, record: T{}) and as a mismatch for the others.
// Arrays and maps convert item by item, whatever element type they were stored with.

#include "Foundation/Storage/RecordClasses.h"
#include "Foundation/Storage/StoredValue.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace QuillmereGames {

/// Specialised for every type the store can hold (below).
template <typename T>
struct StoredConvert;

// Fields is not asked for here, because an enumeration's layout is used without it. Any other type
// needs Fields as well, or its conversions do not compile.
template <typename T>
concept HasRecordLayout = requires {
    RecordLayout<T>::Name;
    RecordLayout<T>::Library;
};

// A type without a specialisation leaves StoredConvert<T> incomplete, which makes this false
// instead of stopping the build.
template <typename T>
concept Storable = requires(const T& value, const StoredValue& stored) {
    { StoredConvert<T>::Declared() } -> std::same_as<DeclaredType>;
    { StoredConvert<T>::To(value) } -> std::same_as<StoredValue>;
    { StoredConvert<T>::From(stored) } -> std::same_as<std::optional<T>>;
};

template <typename T>
StoredValue ToStoredValue(const T& value) {
    return StoredConvert<T>::To(value);
}

template <typename T>
std::optional<T> FromStoredValue(const StoredValue& stored) {
    return StoredConvert<T>::From(stored);
}

template <typename T>
DeclaredType DeclaredTypeOf() {
    return StoredConvert<T>::Declared();
}

namespace Detail {

// Shared by the types that StoredValue holds directly. T and K must name the same kind, since To
// and From go by T while Declared goes by K.
template <typename T, ValueKind K>
struct PrimitiveConvert {
    static DeclaredType Declared() { return DeclaredType::Primitive(K); }
    static StoredValue To(const T& value) { return StoredValue(value); }
    static std::optional<T> From(const StoredValue& stored) {
        const T* value = stored.TryGet<T>();
        return value != nullptr ? std::optional<T>(*value) : std::nullopt;
    }
};

template <typename T>
std::vector<RecordMember> MembersOf();

} // namespace Detail

template <>
struct StoredConvert<bool> : Detail::PrimitiveConvert<bool, ValueKind::Boolean> {};
template <>
struct StoredConvert<std::int32_t> : Detail::PrimitiveConvert<std::int32_t, ValueKind::Int32> {};
template <>
struct StoredConvert<std::int64_t> : Detail::PrimitiveConvert<std::int64_t, ValueKind::Int64> {};
template <>
struct StoredConvert<std::uint64_t> : Detail::PrimitiveConvert<std::uint64_t, ValueKind::UInt64> {};
template <>
struct StoredConvert<float> : Detail::PrimitiveConvert<float, ValueKind::Single> {};
template <>
struct StoredConvert<double> : Detail::PrimitiveConvert<double, ValueKind::Double> {};
template <>
struct StoredConvert<StoredDateTime> : Detail::PrimitiveConvert<StoredDateTime, ValueKind::DateTime> {};
template <>
struct StoredConvert<StoredTimeSpan> : Detail::PrimitiveConvert<StoredTimeSpan, ValueKind::TimeSpan> {};

// A null and an empty string both read as "", so the difference is lost here;
// std::optional<std::string> keeps it.
template <>
struct StoredConvert<std::string> {
    static DeclaredType Declared() { return DeclaredType::String(); }
    static StoredValue To(const std::string& value) { return StoredValue(value); }
    static std::optional<std::string> From(const StoredValue& stored) {
        if (stored.IsNull()) {
            return std::string();
        }
        const std::string* value = stored.TryGet<std::string>();
        return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
    }
};

// Passes the value through untouched. From cannot fail, so a std::vector<StoredValue> takes an
// array with items of mixed kinds.
template <>
struct StoredConvert<StoredValue> {
    static DeclaredType Declared() { return DeclaredType::Object(); }
    static StoredValue To(const StoredValue& value) { return value; }
    static std::optional<StoredValue> From(const StoredValue& stored) { return stored; }
};

template <typename T>
struct StoredConvert<std::optional<T>> {
    static DeclaredType Declared() {
        // Only a primitive needs the NullOr wrapper; the other declared types are used as they
        // are.
        const DeclaredType inner = StoredConvert<T>::Declared();
        return inner.kind == DeclaredKind::Primitive ? DeclaredType::NullOr(inner.primitive) : inner;
    }
    static StoredValue To(const std::optional<T>& value) {
        return value.has_value() ? StoredConvert<T>::To(*value) : StoredValue();
    }
    static std::optional<std::optional<T>> From(const StoredValue& stored) {
        // The outer optional says whether the conversion worked, the inner one is the value. Null
        // is tested before T is asked, or an optional string would read it as "". A plain nullopt
        // returned here would mean a mismatch.
        if (stored.IsNull()) {
            return std::optional<std::optional<T>>(std::in_place, std::nullopt);
        }
        std::optional<T> inner = StoredConvert<T>::From(stored);
        if (!inner.has_value()) {
            return std::nullopt;
        }
        return std::optional<std::optional<T>>(std::in_place, std::move(inner));
    }
};

template <typename T, typename A>
struct StoredConvert<std::vector<T, A>> {
    static DeclaredType Declared() { return DeclaredType::ArrayOf(StoredConvert<T>::Declared()); }
    static StoredValue To(const std::vector<T, A>& values) {
        std::vector<StoredValue> items;
        items.reserve(values.size());
        // The elements of a std::vector<bool> are not real references; auto&& binds to whatever
        // the iterator gives, and the cast hands To a proper bool.
        for (auto&& value : values) {
            items.push_back(StoredConvert<T>::To(static_cast<const T&>(value)));
        }
        return StoredValue(StoredArray(StoredConvert<T>::Declared(), std::move(items)));
    }
    // All or nothing: the items Int32 1 and Int64 2 read as std::vector<std::int32_t> give
    // nullopt, not a vector of one. A null item becomes "" for strings and fails for numbers.
    static std::optional<std::vector<T, A>> From(const StoredValue& stored) {
        std::vector<T, A> result;
        if (stored.IsNull()) {
            return result;
        }
        const StoredArray* array = stored.TryGet<StoredArray>();
        if (array == nullptr) {
            return std::nullopt;
        }
        result.reserve(array->Items().size());
        for (const StoredValue& item : array->Items()) {
            std::optional<T> value = StoredConvert<T>::From(item);
            if (!value.has_value()) {
                return std::nullopt;
            }
            result.push_back(std::move(*value));
        }
        return result;
    }
};

template <typename T, typename C, typename A>
struct StoredConvert<std::map<std::string, T, C, A>> {
    // Unlike an array, a map declares no item type, so T shows only in the items themselves.
    static DeclaredType Declared() { return DeclaredType::Map(); }
    static StoredValue To(const std::map<std::string, T, C, A>& values) {
        StoredMap map;
        for (const auto& [key, value] : values) {
            map.emplace(key, StoredConvert<T>::To(value));
        }
        return StoredValue(std::move(map));
    }
    static std::optional<std::map<std::string, T, C, A>> From(const StoredValue& stored) {
        std::map<std::string, T, C, A> result;
        if (stored.IsNull()) {
            return result;
        }
        const StoredMap* map = stored.TryGet<StoredMap>();
        if (map == nullptr) {
            return std::nullopt;
        }
        for (const auto& [key, item] : *map) {
            std::optional<T> value = StoredConvert<T>::From(item);
            if (!value.has_value()) {
                return std::nullopt;
            }
            // Does not overwrite: if the comparator C treats two stored keys as equal, the first
            // one met stays.
            result.emplace(key, std::move(*value));
        }
        return result;
    }
};

/// The class of a record type, registered on first use.
template <typename T>
requires HasRecordLayout<T>
const RecordClass& RecordClassOf() {
    // The static runs Add once per T, even with several threads arriving together. MembersOf is
    // evaluated first and asks each field for its declared type, which registers nested records
    // before T. The fields of T must therefore not lead back to T, for instance through a
    // std::vector<T>, as that would re-enter this initialisation.
    static const RecordClass& recordClass = RecordClasses::Add(
        typeid(T), std::string(RecordLayout<T>::Name), std::string(RecordLayout<T>::Library), Detail::MembersOf<T>());
    return recordClass;
}

/// Registers T (and the records it holds) so that stores holding it can be read; call it from
/// the owning module's launch entry.
template <typename T>
requires HasRecordLayout<T>
void RegisterRecordClass() {
    (void)RecordClassOf<T>();
}

template <typename T>
requires HasRecordLayout<T> && std::is_enum_v<T>
struct StoredConvert<T> {
    using Underlying = std::underlying_type_t<T>;
    // From and To pass the number on as this type, so it must be an integer that StoredValue can
    // hold.
    static_assert(std::is_same_v<Underlying, std::int32_t> || std::is_same_v<Underlying, std::int64_t> ||
                      std::is_same_v<Underlying, std::uint64_t>,
                  "stored enumerations are based on a 32-bit or 64-bit integer");

    static DeclaredType Declared() { return DeclaredType::Record(RecordClassOf<T>()); }
    static StoredValue To(const T& value) {
        return StoredValue(StoredRecord(RecordClassOf<T>(), {StoredValue(static_cast<Underlying>(value))}));
    }
    // Null is a mismatch here, as an enumeration has no empty value. The number is not compared
    // with the enumerators, so a stored 7 comes back as T(7) even if no enumerator has that value.
    static std::optional<T> From(const StoredValue& stored) {
        const StoredRecord* record = stored.TryGet<StoredRecord>();
        if (record == nullptr || &record->Class() != &RecordClassOf<T>() || record->Members().size() != 1) {
            return std::nullopt;
        }
        const Underlying* number = record->Members()[0].template TryGet<Underlying>();
        return number != nullptr ? std::optional<T>(static_cast<T>(*number)) : std::nullopt;
    }
};

template <typename T>
requires HasRecordLayout<T> &&(!std::is_enum_v<T>)struct StoredConvert<T> {
    // From starts from T{} both for a stored null and for the record it fills.
    static_assert(std::is_default_constructible_v<T>, "stored records are default constructible");

    static DeclaredType Declared() { return DeclaredType::Record(RecordClassOf<T>()); }
    static StoredValue To(const T& value) {
        std::vector<StoredValue> members;
        // The comma fold runs from left to right, so the members land in the order of Fields, the
        // order in which From reads them back.
        std::apply(
            [&](const auto&... field) {
                members.reserve(sizeof...(field));
                (members.push_back(ToStoredValue(value.*(field.member))), ...);
            },
            RecordLayout<T>::Fields);
        return StoredValue(StoredRecord(RecordClassOf<T>(), std::move(members)));
    }
    static std::optional<T> From(const StoredValue& stored) {
        if (stored.IsNull()) {
            return T{};
        }
        const StoredRecord* record = stored.TryGet<StoredRecord>();
        constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(RecordLayout<T>::Fields)>>;
        // The count must match before the members are indexed below; a record of the right class
        // with another number of members is refused.
        if (record == nullptr || &record->Class() != &RecordClassOf<T>() || record->Members().size() != count) {
            return std::nullopt;
        }
        T result{};
        // Once a field fails, the && skips Assign and the index step for the rest. The half-filled
        // result is then dropped, so the caller gets either a complete T or nullopt.
        bool ok = true;
        std::size_t index = 0;
        std::apply(
            [&](const auto&... field) {
                ((ok = ok && Assign(result.*(field.member), record->Members()[index++])), ...);
            },
            RecordLayout<T>::Fields);
        return ok ? std::optional<T>(std::move(result)) : std::nullopt;
    }

private:
    // F is deduced from the field, which picks its converter. The target is left unchanged on
    // failure.
    template <typename F>
    static bool Assign(F& target, const StoredValue& stored) {
        std::optional<F> value = StoredConvert<F>::From(stored);
        if (!value.has_value()) {
            return false;
        }
        target = std::move(*value);
        return true;
    }
};

namespace Detail {

template <typename T>
std::vector<RecordMember> MembersOf() {
    // An enumeration is declared as a record with one member of its underlying type, matching the
    // single value that its To writes.
    if constexpr (std::is_enum_v<T>) {
        return {RecordMember{"value__", StoredConvert<std::underlying_type_t<T>>::Declared()}};
    } else {
        // Expands to one RecordMember per field. The member expression has a reference type, which
        // remove_cvref_t strips because StoredConvert is specialised for plain types; declval
        // names a T without constructing one.
        return std::apply(
            [](const auto&... field) {
                return std::vector<RecordMember>{RecordMember{
                    std::string(field.name),
                    StoredConvert<std::remove_cvref_t<decltype(std::declval<T&>().*(field.member))>>::Declared()}...};
            },
            RecordLayout<T>::Fields);
    }
}

} // namespace Detail

} // namespace QuillmereGames
