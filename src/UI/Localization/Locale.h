#pragma once
// A language the interface can be shown in, as the configuration lists it: its code (the
// identifier) and the culture's English and native names. Extensions reads the three from a record
// that may be missing.

#include <string>

namespace QuillmereGames::Localization {

struct LocaleIdentifier {
    /// "en", "tr", "zh-Hans": the spelling the language files and preferences use.
    std::string Code;
};

struct Locale {
    LocaleIdentifier Identifier;
    /// The culture's name in English ("Turkish"): the key of the configuration's maps.
    std::string EnglishName;
    /// The culture's name in its own language ("Türkçe").
    std::string NativeName;
};

class Extensions {
public:
    /// The identifier's code; empty for a missing record.
    static std::string Code(const Locale* locale) {
        return locale != nullptr ? locale->Identifier.Code : std::string();
    }
    /// The English name; empty for a missing record.
    static std::string Name(const Locale* locale) { return locale != nullptr ? locale->EnglishName : std::string(); }
    /// The native name; empty for a missing record.
    static std::string NativeName(const Locale* locale) {
        return locale != nullptr ? locale->NativeName : std::string();
    }
};

} // namespace QuillmereGames::Localization
