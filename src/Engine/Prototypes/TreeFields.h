#pragma once
// The fields of one component of an object tree being built, as its reader takes them (see
// ComponentReaders). Each Read names a field; a field the record leaves out leaves the value as it
// is, so a component keeps its own defaults. After the reader returns, a field it did not take
// fails the tree. Faults throw RecordError naming the field; the tree adds the object and record.

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Json/RecordFields.h"

namespace Engine {

class Object;

class TreeFields {
public:
    /// `resolve` gives the object at a path of the tree, or null.
    TreeFields(const nlohmann::json& fields, std::function<Object*(std::string_view path)> resolve);

    /// Reads field `name` into `value` when the record has it (any kind ReadRecord reads); true then.
    template <class T>
    bool Read(std::string_view name, T& value) {
        const nlohmann::json* json = Take(name);
        if (json == nullptr) {
            return false;
        }
        try {
            RecordDetail::ReadValue(*json, value);
        } catch (const RecordError& error) {
            throw error.Within(name);
        }
        return true;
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
    const nlohmann::json* Take(std::string_view name);
    std::string Reference(std::string_view name, std::string_view kind);

    const nlohmann::json& fields_;
    std::function<Object*(std::string_view)> resolve_;
    std::set<std::string, std::less<>> taken_;
};

} // namespace Engine
