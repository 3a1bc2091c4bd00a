#pragma once
// Reading the consent module's records from JSON by member name: a member the body lacks keeps the
// field's value; a body that is not an object, or a member of the wrong type, throws the JSON
// reader's own exception, whose message the callers report.

#include <string>

#include <nlohmann/json.hpp>

namespace QuillmereGames::DataUsageConsentModule::Detail {

inline const nlohmann::json::object_t& RecordMembers(const nlohmann::json& json) {
    if (!json.is_object()) {
        // The reader's own wording for a value that is not the object it should convert to.
        throw nlohmann::json::type_error::create(302, std::string("type must be object, but is ") + json.type_name(),
                                                 &json);
    }
    return json.get_ref<const nlohmann::json::object_t&>();
}

template <class T>
void ReadMember(const nlohmann::json::object_t& members, const char* name, T& field) {
    if (const auto found = members.find(name); found != members.end()) {
        field = found->second.get<T>();
    }
}

} // namespace QuillmereGames::DataUsageConsentModule::Detail
