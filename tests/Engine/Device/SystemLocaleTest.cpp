/*
 * Checks how a locale name becomes a language and how a set of environment variables becomes one,
 * by running tables of inputs through SystemLocale. The environment is handed over as a lookup
 * function backed by a map, so the results do not depend on the machine that runs the tests. One
 * further test passes the language on to LanguageCode to check the short code it gives.
 */
#include "Engine/Device/SystemLocale.h"

#include <gtest/gtest.h>

#include <map>

namespace Engine {
namespace {

struct LocaleCase {
    const char* name;
    SystemLanguage language;
};

TEST(SystemLocaleTest, LocaleNamesGiveTheirLanguage) {
    // Separators, encodings and letter case must not matter: "pt-BR" and "FR" are read like
    // "pt_BR" and "fr". Chinese needs more than its first two letters: "zh" alone is simplified,
    // while the region TW or the script Hant makes it traditional.
    const LocaleCase cases[] = {
        {"tr_TR.UTF-8", SystemLanguage::Turkish},
        {"en_US.UTF-8", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},
        {"FR", SystemLanguage::French},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"x", SystemLanguage::Unknown},
        {"tlh_KL", SystemLanguage::Unknown},
        {".UTF-8", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemLocale::LanguageOfLocale(c.name), c.language) << c.name;
    }
}

TEST(SystemLocaleTest, TurkishLocaleGivesTheTurkishCode) {
    EXPECT_EQ(LanguageCode(SystemLocale::LanguageOfLocale("tr_TR.UTF-8")), "tr");
}

struct EnvironmentCase {
    // A name missing from the map is an unset variable, while a name mapped to "" is one that is
    // set but empty.
    std::map<std::string, std::string> variables;
    SystemLanguage language;
};

TEST(SystemLocaleTest, EnvironmentIsReadInGettextOrder) {
    // LC_ALL beats LC_MESSAGES, which beats LANG, and an empty LC_ALL is passed over. LANGUAGE is
    // a colon-separated list tried from the left: in "tlh:pt_BR:en" the unknown "tlh" is skipped
    // and Portuguese wins, while "::" names nothing and leaves the choice to LANG.
    const EnvironmentCase cases[] = {
        {{}, SystemLanguage::Unknown},
        {{{"LANG", "tr_TR.UTF-8"}}, SystemLanguage::Turkish},
        {{{"LANG", "tr_TR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, SystemLanguage::German},
        {{{"LANG", "tr_TR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "fr_FR"}}, SystemLanguage::French},
        {{{"LANG", "tr_TR.UTF-8"}, {"LC_ALL", ""}}, SystemLanguage::Turkish},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "es:en"}}, SystemLanguage::Spanish},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "tlh:pt_BR:en"}}, SystemLanguage::Portuguese},
        {{{"LANG", "it_IT.UTF-8"}, {"LANGUAGE", "::"}}, SystemLanguage::Italian},
        {{{"LANGUAGE", "ja"}}, SystemLanguage::Japanese},
        // A C locale switches the translations off, whatever LANGUAGE asks for.
        {{{"LC_ALL", "C"}, {"LANGUAGE", "tr"}}, SystemLanguage::Unknown},
        {{{"LANG", "POSIX"}}, SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        // Returns nullopt for an unset variable so that it stays distinct from an empty one. The
        // key is copied into a string because this map cannot be searched by string_view.
        auto environment = [&](std::string_view name) -> std::optional<std::string> {
            auto it = c.variables.find(std::string(name));
            return it == c.variables.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        std::string described;
        for (const auto& [name, value] : c.variables) {
            described += name + "=" + value + " ";
        }
        EXPECT_EQ(SystemLocale::FromEnvironment(environment), c.language) << described;
    }
}

} // namespace
} // namespace Engine
