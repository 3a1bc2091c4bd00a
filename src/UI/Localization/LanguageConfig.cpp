/*
 * Answers look-ups over the list of known languages, maps system languages to the list's codes,
 * and reads and writes the configuration as JSON. The locale list is the base:
 * ActiveLocaleSettings refers to it by English name, while the look-ups by code go through the
 * list itself. Reading does not check that the two agree; Validate brings the settings in line
 * with the list. Look-ups scan in list order, so the first of several equal entries wins. Locale
 * pointers handed out point into the list and become invalid when it is changed.
 */
#include "UI/Localization/LanguageConfig.h"

#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>

#include "Engine/Device/DeviceLog.h"

namespace QuillmereGames::Localization {

namespace {

// Codes that differ only in letter case or in '-' versus '_' name the same language.
bool SameCodeSpelling(std::string_view a, std::string_view b) {
    // Equal lengths let one index serve both strings. Each byte is lowered and '_' becomes '-', so
    // "zh_hans" and "zh-Hans" both compare as "zh-hans".
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
        char y = b[i] == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(b[i])));
        if (x != y) {
            return false;
        }
    }
    return true;
}

// A missing or null member leaves `target` as it was, which is how defaults survive a sparse file.
// A present one replaces the whole map without merging, and a value of the wrong type makes get
// throw.
template <class Map>
void ReadMap(const nlohmann::json& json, const char* name, Map& target) {
    if (auto it = json.find(name); it != json.end() && !it->is_null()) {
        target = it->template get<Map>();
    }
}

// Follows the same rule for single values: without "DefaultLanguage" in the JSON, a new
// configuration keeps "English".
template <class Value>
void ReadValue(const nlohmann::json& json, const char* name, Value& target) {
    if (auto it = json.find(name); it != json.end() && !it->is_null()) {
        target = it->template get<Value>();
    }
}

} // namespace

// The warning is repeated at each call while an entry is missing, and IsActiveCode goes through
// here too.
std::vector<const Locale*> LanguageConfig::ActiveLocales() const {
    std::vector<const Locale*> active;
    for (const auto& locale : locales) {
        auto it = ActiveLocaleSettings.find(locale.EnglishName);
        if (it == ActiveLocaleSettings.end()) {
            Engine::DeviceLog::Warning("Locale " + locale.EnglishName +
                                       " has no entry in ActiveLocaleSettings, it counts as inactive.");
            continue;
        }
        if (it->second) {
            active.push_back(&locale);
        }
    }
    return active;
}

bool LanguageConfig::IsActiveCode(std::string_view code) const {
    for (const Locale* locale : ActiveLocales()) {
        if (locale->Identifier.Code == code) {
            return true;
        }
    }
    return false;
}

const Locale* LanguageConfig::GetLocale(std::string_view code) const {
    for (const auto& locale : locales) {
        if (locale.Identifier.Code == code) {
            return &locale;
        }
    }
    return nullptr;
}

const Locale* LanguageConfig::GetLocaleByName(std::string_view name) const {
    for (const auto& locale : locales) {
        if (locale.EnglishName == name) {
            return &locale;
        }
    }
    return nullptr;
}

// Touches only the settings, not the locale list. try_emplace keeps an existing flag, so adding an
// active language again does not switch it off.
void LanguageConfig::AddLocale(const Locale& locale) {
    ActiveLocaleSettings.try_emplace(locale.EnglishName, false);
}

// The locale itself stays in the list. It then counts as inactive until the next successful
// Validate gives it a new entry set to false.
bool LanguageConfig::RemoveLocale(const Locale& locale) {
    return ActiveLocaleSettings.erase(locale.EnglishName) > 0;
}

// Inactive languages are offered too; Validate activates the one chosen as default.
std::vector<LanguageChoice> LanguageConfig::GetLanguageNames(const LanguageConfig& config) {
    std::vector<LanguageChoice> choices;
    choices.reserve(config.locales.size());
    for (const auto& locale : config.locales) {
        choices.push_back({locale.EnglishName, locale.EnglishName});
    }
    return choices;
}

std::string LanguageConfig::CodeOf(Engine::SystemLanguage language) const {
    const std::string engineCode(Engine::LanguageCode(language));
    if (engineCode.empty()) {
        return engineCode;
    }
    // An exact match anywhere in the list beats a loose one that stands earlier.
    if (const Locale* exact = GetLocale(engineCode)) {
        return exact->Identifier.Code;
    }
    for (const auto& locale : locales) {
        if (SameCodeSpelling(locale.Identifier.Code, engineCode)) {
            return locale.Identifier.Code;
        }
    }
    // The parents of "zh-Hans-CN" are "zh-Hans" and "zh"; one subtag is dropped per round.
    std::string_view parent = engineCode;
    // With only "zh" in the list, "zh-Hans-CN" is cut to "zh-Hans", which fails, then to "zh",
    // which matches. Once no separator is left the loop ends and the engine's code is returned, so
    // a result need not be in the list.
    while (true) {
        auto cut = parent.find_last_of("-_");
        if (cut == std::string_view::npos) {
            break;
        }
        parent = parent.substr(0, cut);
        for (const auto& locale : locales) {
            if (SameCodeSpelling(locale.Identifier.Code, parent)) {
                return locale.Identifier.Code;
            }
        }
    }
    return engineCode;
}

void LanguageConfig::Validate() {
    try {
        const Locale* defaultLocale = GetLocaleByName(DefaultLanguage);
        if (defaultLocale == nullptr) {
            validationError = "Default Language Does Not Exist!";
            // Without a default locale nothing but the error text changes: the code and the
            // settings keep their old values.
            return;
        }
        validationError.clear();
        DefaultLanguageCode = defaultLocale->Identifier.Code;

        // The new map holds exactly the names in the list. Settings {English: true, Foo: true}
        // with the locales English and French become {English: true, French: false}.
        std::map<std::string, bool> settings;
        for (const auto& locale : locales) {
            auto previous = ActiveLocaleSettings.find(locale.EnglishName);
            settings.try_emplace(locale.EnglishName, previous != ActiveLocaleSettings.end() ? previous->second : false);
        }
        ActiveLocaleSettings = std::move(settings);

        for (const auto& [name, font] : SpecialFonts) {
            if (GetLocaleByName(name) == nullptr) {
                validationError += "Font " + name + " does not exist\n";
            }
        }

        // The rebuild above has already made this entry, so the index operator finds it and adds
        // nothing. Taking the reference earlier would leave it pointing into the replaced map.
        auto& defaultActive = ActiveLocaleSettings[defaultLocale->EnglishName];
        if (!defaultActive) {
            Engine::DeviceLog::Warning("Default Language Set to Active.");
            defaultActive = true;
        }
    } catch (const std::exception& error) {
        Engine::DeviceLog::Error(error.what());
    }
}

void from_json(const nlohmann::json& json, LanguageConfig& config) {
    if (auto it = json.find("locales"); it != json.end() && !it->is_null()) {
        config.locales.clear();
        for (const auto& entry : *it) {
            Locale locale;
            // The code is the one required member: at() throws when it is absent, while the two
            // names may be left out.
            locale.Identifier.Code = entry.at("code").get<std::string>();
            ReadValue(entry, "englishName", locale.EnglishName);
            ReadValue(entry, "nativeName", locale.NativeName);
            config.locales.push_back(std::move(locale));
        }
    }
    ReadMap(json, "ActiveLocaleSettings", config.ActiveLocaleSettings);
    ReadMap(json, "SpecialFonts", config.SpecialFonts);
    ReadMap(json, "Md5Hashes", config.Md5Hashes);
    ReadValue(json, "DefaultFont", config.DefaultFont);
    ReadValue(json, "DefaultLanguage", config.DefaultLanguage);
    ReadValue(json, "DefaultLanguageCode", config.DefaultLanguageCode);
    ReadValue(json, "validationError", config.validationError);
}

void to_json(nlohmann::json& json, const LanguageConfig& config) {
    // An explicit array makes an empty list come out as [] and not as null, which from_json would
    // treat as absent.
    auto locales = nlohmann::json::array();
    for (const auto& locale : config.locales) {
        locales.push_back(
            {{"code", locale.Identifier.Code}, {"englishName", locale.EnglishName}, {"nativeName", locale.NativeName}});
    }
    // The member names must stay the same as those in from_json. validationError is not written,
    // since Validate produces it anew.
    json = {
        {"locales", std::move(locales)},
        {"ActiveLocaleSettings", config.ActiveLocaleSettings},
        {"SpecialFonts", config.SpecialFonts},
        {"Md5Hashes", config.Md5Hashes},
        {"DefaultFont", config.DefaultFont},
        {"DefaultLanguage", config.DefaultLanguage},
        {"DefaultLanguageCode", config.DefaultLanguageCode},
    };
}

} // namespace QuillmereGames::Localization
