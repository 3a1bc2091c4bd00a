#pragma once
// The localization module's configuration asset ("Config/LanguageConfig"): the languages the game
// knows, which of them may be shown, their fonts, the digests of the shipped language files and
// the default language. Comparisons of codes and names are exact and case-sensitive.
//
// The shipped asset keeps these invariants (Validate restores the first two): every locale's
// English name is a key of ActiveLocaleSettings; the default language is active; every active
// language and the default language have a digest and a shipped language file.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Device/Device.h"
#include "UI/Localization/Locale.h"

namespace QuillmereGames::Localization {

/// A choice offered for the default language: text and value are both the English name.
struct LanguageChoice {
    std::string Text;
    std::string Value;
};

class LanguageConfig {
public:
    static constexpr std::string_view ClassName = "LanguageConfig";

    std::vector<Locale> locales;
    /// English name -> whether the language may be shown.
    std::map<std::string, bool> ActiveLocaleSettings;
    /// English name -> font id, for languages that need a font of their own.
    std::map<std::string, std::string> SpecialFonts;
    /// Language code -> MD5 of the shipped language file, 32 lowercase hexadecimal digits.
    std::map<std::string, std::string> Md5Hashes;
    /// The font of every language without an entry in SpecialFonts.
    std::string DefaultFont;
    /// The English name of the default language.
    std::string DefaultLanguage = "English";
    /// The code of the default language; Validate sets it from DefaultLanguage.
    std::string DefaultLanguageCode = "en";
    /// The findings of the last Validate.
    std::string validationError;

    /// Every locale, in list order.
    const std::vector<Locale>& Locales() const { return locales; }
    /// The locales, in list order, whose English name maps to true in ActiveLocaleSettings. A
    /// locale without an entry counts as inactive, with a warning naming it.
    std::vector<const Locale*> ActiveLocales() const;
    /// True when an active locale has `code`.
    bool IsActiveCode(std::string_view code) const;

    /// The first locale with `code`, or null.
    const Locale* GetLocale(std::string_view code) const;
    const Locale* GetLocale(const LocaleIdentifier& identifier) const { return GetLocale(identifier.Code); }
    /// The first locale whose English name is `name`, or null.
    const Locale* GetLocaleByName(std::string_view name) const;

    /// Adds the locale's English name to ActiveLocaleSettings as inactive when it has no entry.
    void AddLocale(const Locale& locale);
    /// Removes the entry of the locale's English name; true when there was one.
    bool RemoveLocale(const Locale& locale);
    /// The choices for DefaultLanguage: every locale's English name, in list order.
    static std::vector<LanguageChoice> GetLanguageNames(const LanguageConfig& config);

    /// The configuration's spelling of the code of a system language: the locale whose code is the
    /// engine's code for it ("zh-Hans"), else one that differs only in letter case or in '-' versus
    /// '_', else one whose code is a shorter prefix of it ("zh" for "zh-Hans"); the engine's code
    /// itself when no locale matches, empty for an unknown language.
    std::string CodeOf(Engine::SystemLanguage language) const;

    /// The editor's check after every change: finds the default locale and takes its code, rebuilds
    /// ActiveLocaleSettings from the locale list (keeping known values), reports fonts of unknown
    /// languages and makes the default language active. The findings go to validationError.
    void Validate();
};

void from_json(const nlohmann::json& json, LanguageConfig& config);
void to_json(nlohmann::json& json, const LanguageConfig& config);

} // namespace QuillmereGames::Localization
