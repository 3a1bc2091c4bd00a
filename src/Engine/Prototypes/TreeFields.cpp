/*
 * Hands out the fields of one component record, checks references, and remembers which fields were
 * asked for so that leftovers can be refused at the end. The static readers and ResolveObject work
 * on a bare JSON value and accept null as no reference; the readers by name work on a whole field,
 * refuse null and put the field's name into the error.
 */
#include "Engine/Prototypes/TreeFields.h"

#include <optional>

#include "Engine/Assets/Assets.h"

namespace Engine {

TreeFields::TreeFields(const nlohmann::json& fields, std::function<Object*(std::string_view path)> resolve,
                       Deferred* deferred)
    : fields_(fields), resolve_(std::move(resolve)), deferred_(deferred) {}

namespace {

/// The target of a one-member reference {"<kind>": "..."}; none for null.
std::optional<std::string> ReferenceTarget(const nlohmann::json& json, const std::string& kind) {
    // None differs from an empty target: for objects, "" is the path of the root.
    if (json.is_null()) {
        return std::nullopt;
    }
    if (!json.is_object() || json.size() != 1 || !json.contains(kind) || !json.at(kind).is_string()) {
        RecordDetail::Fail("expected a reference {\"" + kind + "\": ...} or null, found " + RecordDetail::KindOf(json));
    }
    return json.at(kind).get<std::string>();
}

} // namespace

std::string TreeFields::ReadPath(const nlohmann::json& json) {
    std::string path = ReferenceTarget(json, "path").value_or("");
    // Null and an empty path both come out as "" and are not looked up; any other path must lead
    // to a record.
    if (!path.empty() && Assets::FindJson(path) == nullptr) {
        RecordDetail::Fail("no record at \"" + path + "\"");
    }
    return path;
}

std::string TreeFields::ReadAddress(const nlohmann::json& json) {
    std::string address = ReferenceTarget(json, "address").value_or("");
    if (!address.empty() && Assets::FindJsonByAddress(address) == nullptr) {
        RecordDetail::Fail("no record at address \"" + address + "\"");
    }
    return address;
}

Object* TreeFields::ResolveObject(const nlohmann::json& json) {
    const std::optional<std::string> path = ReferenceTarget(json, "object");
    // Only null means no object here. {"object": ""} has a target and goes on to be resolved as
    // the root.
    if (!path) {
        return nullptr;
    }
    Object* object = resolve_ ? resolve_(*path) : nullptr;
    if (object == nullptr) {
        RecordDetail::Fail("no object of the tree at \"" + *path + "\"");
    }
    return object;
}

const nlohmann::json* TreeFields::Take(std::string_view name) {
    const auto it = fields_.find(std::string(name));
    if (it == fields_.end()) {
        return nullptr;
    }
    // Marks the field as known for Finish, whether or not its value turns out to be valid.
    taken_.emplace(name);
    return &*it;
}

std::string TreeFields::Reference(std::string_view name, std::string_view kind) {
    const nlohmann::json* json = Take(name);
    if (json == nullptr) {
        // A field that is left out is no fault; the caller gets an empty string, the same as for
        // an empty target.
        return {};
    }
    const std::string member(kind);
    if (!json->is_object() || json->size() != 1 || !json->contains(member) || !json->at(member).is_string()) {
        throw RecordError(std::string(name), "expected a reference {\"" + member + "\": ...}");
    }
    return json->at(member).get<std::string>();
}

Object* TreeFields::ObjectReference(std::string_view name) {
    const std::string path = Reference(name, "object");
    // Reference gives "" both for a missing field and for {"object": ""}, the root. Only the
    // missing one may return null; the other has to be resolved.
    if (!fields_.contains(std::string(name))) {
        return nullptr;
    }
    Object* object = resolve_ ? resolve_(path) : nullptr;
    if (object == nullptr) {
        throw RecordError(std::string(name), "no object of the tree at \"" + path + "\"");
    }
    return object;
}

std::string TreeFields::PathReference(std::string_view name) {
    std::string path = Reference(name, "path");
    if (!path.empty() && Assets::FindJson(path) == nullptr) {
        throw RecordError(std::string(name), "no record at \"" + path + "\"");
    }
    return path;
}

std::string TreeFields::AddressReference(std::string_view name) {
    std::string address = Reference(name, "address");
    if (!address.empty() && Assets::FindJsonByAddress(address) == nullptr) {
        throw RecordError(std::string(name), "no record at address \"" + address + "\"");
    }
    return address;
}

// To be called after the last read. With the fields "radius" and "radus" and a reader that asks
// only for "radius", it throws for "radus", so a misspelt field does not pass unnoticed.
void TreeFields::Finish() const {
    for (const auto& [key, value] : fields_.items()) {
        if (taken_.find(key) == taken_.end()) {
            throw RecordError(key, "no such field");
        }
    }
}

} // namespace Engine
