/*
 * Works out the device language from POSIX-style locale names in environment variables.
 * FromEnvironment picks the locale variable that counts, then lets the LANGUAGE list override it
 * unless that locale is C or POSIX. LanguageOfLocale cuts a name into language and territory or
 * script, handles Chinese itself and leaves other languages to the alias table and the device's
 * language codes. Names that match nothing give Unknown, which makes the list search try its next
 * entry. The environment is passed in as a function; ProcessEnvironment reads the real one.
 */
#include "Engine/Device/SystemLocale.h"

#include <cctype>
#include <cstdlib>

namespace Engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes; hence the inner cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Older or alternative ISO 639 codes that the device's language list names differently.
struct Alias {
    std::string_view code;
    SystemLanguage language;
};

constexpr Alias Aliases[] = {
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},     {"sr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"iw", SystemLanguage::Hebrew},
    {"in", SystemLanguage::Indonesian},
};

// The part of a code before its first separator ("zh" of "zh-Hans").
std::string_view PrimaryTag(std::string_view code) {
    auto end = code.find_first_of("-_");
    return end == std::string_view::npos ? code : code.substr(0, end);
}

SystemLanguage LanguageOfPrimaryTag(std::string_view tag) {
    for (const auto& alias : Aliases) {
        if (alias.code == tag) {
            return alias.language;
        }
    }
    // Needs the enumerators to run without gaps from 0 with Unknown last.
    for (int value = 0; value < static_cast<int>(SystemLanguage::Unknown); ++value) {
        auto language = static_cast<SystemLanguage>(value);
        // The generic Chinese entry is decided by territory or script below.
        if (language == SystemLanguage::Chinese) {
            continue;
        }
        if (PrimaryTag(LanguageCode(language)) == tag) {
            return language;
        }
    }
    return SystemLanguage::Unknown;
}

bool IsPosixLocale(std::string_view name) {
    auto base = name.substr(0, name.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}

} // namespace

std::optional<std::string> SystemLocale::ProcessEnvironment(std::string_view name) {
    // A string_view need not end in a null character, which getenv requires.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

SystemLanguage SystemLocale::LanguageOfLocale(std::string_view localeName) {
    // language[_territory][.codeset][@modifier]; a '-' is taken like '_' ("pt-BR").
    auto base = localeName.substr(0, localeName.find_first_of(".@"));
    if (base.empty() || IsPosixLocale(localeName)) {
        return SystemLanguage::Unknown;
    }
    auto separator = base.find_first_of("-_");
    // "pt_BR.UTF-8" has base "pt_BR", tag "pt" and rest "br"; without a separator the tag is the
    // whole base.
    auto tag = Lower(base.substr(0, separator));
    auto rest = separator == std::string_view::npos ? std::string() : Lower(base.substr(separator + 1));
    if (tag.size() < 2 || tag.size() > 3) {
        return SystemLanguage::Unknown;
    }
    if (tag == "zh") {
        // zh_TW and zh-Hant-HK are Traditional; zh alone, zh_CN and zh-Hans-HK are Simplified,
        // since rest then starts with the script and not the territory.
        bool traditional = rest == "tw" || rest == "hk" || rest == "mo" || rest.starts_with("hant");
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    return LanguageOfPrimaryTag(tag);
}

SystemLanguage SystemLocale::FromEnvironment(const Environment& environment) {
    std::string locale;
    for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset, so the next name is tried.
        if (auto value = environment(name); value && !value->empty()) {
            locale = *value;
            break;
        }
    }
    if (!locale.empty() && IsPosixLocale(locale)) {
        return SystemLanguage::Unknown;
    }
    if (auto list = environment("LANGUAGE"); list && !list->empty()) {
        std::string_view rest = *list;
        // A list is as long as the variable; each round consumes one entry.
        while (!rest.empty()) {
            auto colon = rest.find(':');
            auto entry = rest.substr(0, colon);
            // With "xx:de:en", xx is Unknown and de returns German; en is not looked at.
            if (auto language = LanguageOfLocale(entry); language != SystemLanguage::Unknown) {
                return language;
            }
            if (colon == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(colon + 1);
        }
    }
    return LanguageOfLocale(locale);
}

} // namespace Engine
