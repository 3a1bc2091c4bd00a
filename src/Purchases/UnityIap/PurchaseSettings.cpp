/*
 * Builds the store service's settings in layers: the defaults, then the settings file, then the
 * environment variable for the key. Failures are collected in problems instead of being thrown, so
 * the caller decides how to log them.
 */
#include "Purchases/UnityIap/PurchaseSettings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/Files.h"

namespace QuillmereGames::TradwellModule {

// Binds the other overload to the process environment; a caller that passes its own lookup can
// replace it.
PurchaseSettings PurchaseSettings::Load(const std::filesystem::path& dataFolder) {
    return Load(dataFolder, [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    });
}

PurchaseSettings PurchaseSettings::Load(const std::filesystem::path& dataFolder, const Environment& environment) {
    PurchaseSettings settings;
    const auto file = dataFolder / std::string(FileName);
    const std::string prefix = "The purchase settings file " + file.string();
    std::string error;
    if (const auto text = Engine::Files::ReadAll(file, &error)) {
        // Without the error text: a syntax error quotes the input, and the input holds the key.
        const auto json = Engine::JsonReader::TryParse(*text, nullptr, MaxFileSize);
        if (!json || !json->is_object()) {
            settings.problems.push_back(prefix + " is not a JSON object.");
        } else {
            const auto key = json->find("googlePlayPublicKey");
            const auto validate = json->find("validateReceipts");
            // Both types are checked before either value is stored, so a valid key beside
            // "validateReceipts": "no" is dropped too and the defaults stand.
            if (key != json->end() && !key->is_string()) {
                settings.problems.push_back(prefix + ": googlePlayPublicKey must be a string.");
            } else if (validate != json->end() && !validate->is_boolean()) {
                settings.problems.push_back(prefix + ": validateReceipts must be true or false.");
            } else {
                if (key != json->end()) {
                    settings.googlePlayPublicKey = key->get<std::string>();
                }
                if (validate != json->end()) {
                    settings.validateReceipts = validate->get<bool>();
                }
            }
        }
    } else if (!error.empty()) {
        // A read that fails without an error text is not a problem: the defaults are kept
        // silently.
        settings.problems.push_back(prefix + " cannot be read: " + error);
    }
    // Runs whatever became of the file, so a key from the environment still applies when the file
    // was rejected. An empty variable does not erase the file's key.
    if (environment) {
        if (auto value = environment(PublicKeyVariable); value && !value->empty()) {
            settings.googlePlayPublicKey = std::move(value);
        }
    }
    return settings;
}

} // namespace QuillmereGames::TradwellModule
