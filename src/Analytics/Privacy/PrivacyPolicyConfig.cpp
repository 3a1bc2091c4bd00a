/*
 * Fills the privacy configuration from JSON and gathers its address records for checking.
 * from_json takes the shared module fields first and then each key in turn, through small readers
 * that tie a key to its field and error text. A value of the wrong type stops the reading at that
 * key, when earlier fields have already been written, so a configuration whose reading failed is
 * only partly filled.
 */
#include "Analytics/Privacy/PrivacyPolicyConfig.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::PrivacyPolicyPopup {

namespace {

using Json = nlohmann::json;

constexpr std::string_view Owner = "PrivacyPolicyConfig";

// Does not return, so callers may use the value after the check without another branch.
[[noreturn]] void WrongType(const Json& value, const std::string& key, const char* expected) {
    ConfigValues::WrongType(value, Owner, key + " must be " + expected);
}

void ReadBool(const Json& json, const char* key, bool& field) {
    ConfigValues::ReadField(json, key, field, ConfigValues::AsBool, Owner, std::string(key) + " must be a boolean");
}

// Null clears a text field; a long text may be authored as its lines.
std::optional<std::string> AsText(const Json& value) {
    if (value.is_null()) {
        return std::string();
    }
    if (!value.is_array()) {
        return ConfigValues::AsString(value);
    }
    // Gives no value when the list cannot be read as strings, which ReadField is left to handle
    // with the message from ReadString.
    auto lines = ConfigValues::AsStrings(value);
    if (!lines) {
        return std::nullopt;
    }
    // The break goes before every line but the first, so ["# Title", "Body"] becomes "#
    // Title\nBody" with none at the end, and an empty list gives an empty text.
    std::string text;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        text += (i == 0 ? "" : "\n") + (*lines)[i];
    }
    return text;
}

void ReadString(const Json& json, const char* key, std::string& field) {
    ConfigValues::ReadField(json, key, field, AsText, Owner, std::string(key) + " must be a string or a list of lines");
}

// Reads into the existing record, so a missing key leaves it untouched.
void ReadRecord(const Json& json, const char* key, UrlRecord& record) {
    if (const auto it = json.find(key); it != json.end()) {
        from_json(*it, record);
    }
}

} // namespace

// The pointers lead into this object and are valid only as long as it lives.
std::vector<UrlRecord*> PrivacyPolicyConfig::Addresses() {
    return {&privacyPolicyURL, &termsAndConditionsURL, &privacyPolicyTextFetchURL, &termsAndConditionsTextFetchURL};
}

std::vector<std::shared_ptr<Engine::WebRequest>> PrivacyPolicyConfig::ValidateAddresses() {
    std::vector<std::shared_ptr<Engine::WebRequest>> requests;
    for (UrlRecord* record : Addresses()) {
        // Records without a request are skipped, so the result can be shorter than Addresses() and
        // its positions do not match: if two of the four checks end at once, it holds two
        // requests.
        if (auto request = record->Validate()) {
            requests.push_back(std::move(request));
        }
    }
    return requests;
}

void from_json(const Json& json, PrivacyPolicyConfig& config) {
    ReadModuleConfig(json, config);
    ReadRecord(json, "privacyPolicyURL", config.privacyPolicyURL);
    ReadRecord(json, "termsAndConditionsURL", config.termsAndConditionsURL);
    if (const auto it = json.find("Mode"); it != json.end()) {
        if (it->is_string()) {
            const auto mode = Utilities::ParseEnum<RedirectMode>(it->get<std::string>());
            if (!mode) {
                WrongType(*it, "Mode", "InGamePopup or OpenWebpage");
            }
            // A name must be one ParseEnum knows, while an integer is taken as the enum's value
            // directly. A fraction such as 1.0 is neither and is rejected.
            config.Mode = *mode;
        } else if (it->is_number_integer()) {
            config.Mode = static_cast<RedirectMode>(it->get<int>());
        } else {
            WrongType(*it, "Mode", "a mode name or number");
        }
    }
    if (const auto it = json.find("fetchRequestTimeout"); it != json.end()) {
        // The type is tested first because get<double>() on a string would throw the JSON
        // library's own error instead of this message. Zero is accepted.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0) {
            WrongType(*it, "fetchRequestTimeout", "a number of seconds, 0 or more");
        }
        config.fetchRequestTimeout = it->get<float>();
    }
    ReadRecord(json, "privacyPolicyTextFetchURL", config.privacyPolicyTextFetchURL);
    ReadRecord(json, "termsAndConditionsTextFetchURL", config.termsAndConditionsTextFetchURL);
    ReadString(json, "privacyPolicyText", config.privacyPolicyText);
    ReadString(json, "termsAndConditionsText", config.termsAndConditionsText);
    ReadString(json, "portraitPrefab", config.portraitPrefab);
    ReadString(json, "wideScreenPrefab", config.wideScreenPrefab);
    ReadBool(json, "_androidSystemBackButtonEnabled", config._androidSystemBackButtonEnabled);
}

} // namespace QuillmereGames::PrivacyPolicyPopup
