/*
 * Checks how LanguageConfig is read from its JSON asset and how it answers questions about
 * locales: which are active, which one a code or name means, and which code a system language maps
 * to. Most tests start from the shared test configuration, change the JSON or the resulting
 * object, and compare the outcome. Active flags are keyed by the English name while lookups mostly
 * use the code, so the two must stay in step; Validate repairs the flags and the default code and
 * collects what it cannot repair as text.
 */
#include "UI/Localization/LanguageConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "LocalizationTestSupport.h"

namespace QuillmereGames::Localization {
namespace {

using LocalizationTesting::Logged;

LanguageConfig Make(const nlohmann::json& json) {
    return json.get<LanguageConfig>();
}

// Reduces the locales to their codes in the order given, so a test can compare both the selection
// and the order at once.
std::vector<std::string> Codes(const std::vector<const Locale*>& locales) {
    std::vector<std::string> codes;
    for (const Locale* locale : locales) {
        codes.push_back(Extensions::Code(locale));
    }
    return codes;
}

class LanguageConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ProcessState::ResetAll(); }
    void TearDown() override { Engine::ProcessState::ResetAll(); }
};

TEST_F(LanguageConfigTest, ReadsTheAssetAndKeepsTheDefaultsOfAnEmptyOne) {
    auto config = Make(LocalizationTesting::TestConfig());
    ASSERT_EQ(config.Locales().size(), 3u);
    EXPECT_EQ(config.Locales()[1].Identifier.Code, "tr");
    EXPECT_EQ(config.Locales()[1].EnglishName, "Turkish");
    EXPECT_EQ(config.Locales()[1].NativeName, "Türkçe");
    EXPECT_EQ(config.DefaultFont, "Fonts/Default SDF");

    // Fields missing from the JSON keep their built-in values, so an empty object still names a
    // default language although it has no locales at all.
    auto empty = Make(nlohmann::json::object());
    EXPECT_EQ(empty.DefaultLanguage, "English");
    EXPECT_EQ(empty.DefaultLanguageCode, "en");
    EXPECT_TRUE(empty.Locales().empty());
}

TEST_F(LanguageConfigTest, ActiveLocalesKeepListOrderAndTreatAMissingEntryAsInactive) {
    auto json = LocalizationTesting::TestConfig();
    // French joins the list without an active flag. It must be treated like German, whose flag is
    // false, but with a warning, since the entry is missing rather than switched off.
    json["locales"].push_back({{"code", "fr"}, {"englishName", "French"}, {"nativeName", "Français"}});
    auto config = Make(json);
    Engine::LogCapture capture;

    EXPECT_EQ(Codes(config.ActiveLocales()), (std::vector<std::string>{"en", "tr"}));
    EXPECT_TRUE(Logged(capture, "Locale French has no entry in ActiveLocaleSettings, it counts as inactive.",
                       Engine::LogType::Warning));
    EXPECT_TRUE(config.IsActiveCode("tr"));
    EXPECT_FALSE(config.IsActiveCode("de"));
    EXPECT_FALSE(config.IsActiveCode("fr"));
    // Codes are compared with case, so TR does not match the active tr.
    EXPECT_FALSE(config.IsActiveCode("TR"));
}

TEST_F(LanguageConfigTest, LookUpsAreExactAndFindTheFirstMatch) {
    auto json = LocalizationTesting::TestConfig();
    // Two locales now share the code tr. A lookup by code stops at the first, while the second can
    // still be reached by its own name.
    json["locales"].push_back({{"code", "tr"}, {"englishName", "Turkish (second)"}, {"nativeName", ""}});
    auto config = Make(json);

    EXPECT_EQ(Extensions::Name(config.GetLocale("tr")), "Turkish");
    EXPECT_EQ(config.GetLocale("TR"), nullptr);
    EXPECT_EQ(Extensions::Code(config.GetLocale(LocaleIdentifier{"de"})), "de");
    EXPECT_EQ(Extensions::Code(config.GetLocaleByName("Turkish (second)")), "tr");
    EXPECT_EQ(config.GetLocaleByName("turkish"), nullptr);
    // The accessors accept null and return an empty string, so the result of a failed lookup can
    // be passed to them directly.
    EXPECT_EQ(Extensions::Code(nullptr), "");
    EXPECT_EQ(Extensions::Name(nullptr), "");
    EXPECT_EQ(Extensions::NativeName(nullptr), "");
}

TEST_F(LanguageConfigTest, SystemLanguagesTakeTheConfigurationsSpelling) {
    auto json = LocalizationTesting::TestConfig();
    json["locales"].push_back({{"code", "zh"}, {"englishName", "Chinese"}, {"nativeName", "中文"}});
    json["locales"].push_back({{"code", "pt_br"}, {"englishName", "Portuguese"}, {"nativeName", "Português"}});
    auto config = Make(json);
    struct Case {
        Engine::SystemLanguage language;
        std::string code;
    };
    const Case cases[] = {
        {Engine::SystemLanguage::Turkish, "tr"},
        {Engine::SystemLanguage::ChineseSimplified, "zh"}, // "zh-Hans" has the parent "zh"
        {Engine::SystemLanguage::ChineseTraditional, "zh"},
        {Engine::SystemLanguage::Portuguese, "pt"}, // "pt_br" is not a parent of "pt"
        {Engine::SystemLanguage::French, "fr"},     // no locale: the engine's code
        {Engine::SystemLanguage::Unknown, ""},
    };
    // A configured locale is used when its code matches the system language or is a parent of it.
    // If none fits, the engine's own code is returned, and an unknown language gives an empty
    // string.
    for (const auto& c : cases) {
        EXPECT_EQ(config.CodeOf(c.language), c.code) << Engine::ToString(c.language);
    }

    // An exact match beats the parent zh even though zh comes earlier in the list. The comparison
    // ignores case and treats an underscore like a hyphen, but the result keeps the spelling of
    // the configuration.
    json["locales"].push_back({{"code", "ZH_hans"}, {"englishName", "Simplified Chinese"}, {"nativeName", ""}});
    EXPECT_EQ(Make(json).CodeOf(Engine::SystemLanguage::ChineseSimplified), "ZH_hans");
}

TEST_F(LanguageConfigTest, LocaleProviderOperationsEditTheActiveSettings) {
    auto config = Make(LocalizationTesting::TestConfig());
    Locale french{{"fr"}, "French", "Français"};

    // A newly added locale starts out inactive.
    config.AddLocale(french);
    EXPECT_EQ(config.ActiveLocaleSettings.at("French"), false);
    config.ActiveLocaleSettings["French"] = true;
    // Adding it again must not reset a flag that has been switched on in the meantime.
    config.AddLocale(french);
    EXPECT_EQ(config.ActiveLocaleSettings.at("French"), true);

    EXPECT_TRUE(config.RemoveLocale(french));
    // The first call already removed the entry, so the second has nothing to remove and returns
    // false.
    EXPECT_FALSE(config.RemoveLocale(french));
    EXPECT_FALSE(config.ActiveLocaleSettings.contains("French"));

    auto names = LanguageConfig::GetLanguageNames(config);
    ASSERT_EQ(names.size(), 3u);
    // The names follow the order of the locales, where German is third; sorted by name, Turkish
    // would be last.
    EXPECT_EQ(names[2].Text, "German");
    EXPECT_EQ(names[2].Value, "German");
}

TEST_F(LanguageConfigTest, ValidationRebuildsTheSettingsAndReportsFindings) {
    auto json = LocalizationTesting::TestConfig();
    // The settings contradict each other on purpose: the default is Turkish but its code is en and
    // its flag is off, Klingon has a flag but no locale, and German has a locale but no flag.
    json["DefaultLanguage"] = "Turkish";
    json["DefaultLanguageCode"] = "en";
    json["ActiveLocaleSettings"] = {{"English", true}, {"Turkish", false}, {"Klingon", true}};
    json["SpecialFonts"] = {{"Turkish", "Fonts/T"}, {"Elvish", "Fonts/E"}, {"Dwarvish", "Fonts/D"}};
    auto config = Make(json);
    Engine::LogCapture capture;

    config.Validate();

    // The name decides, and the code is brought in line with it, not the other way round.
    EXPECT_EQ(config.DefaultLanguageCode, "tr");
    // Klingon is dropped, German is added as inactive, English keeps its flag, and Turkish is
    // switched on because the default language has to be active.
    EXPECT_EQ(config.ActiveLocaleSettings,
              (std::map<std::string, bool>{{"English", true}, {"Turkish", true}, {"German", false}}));
    // Turkish has a locale, so its font is no finding. The other two are listed in key order,
    // Dwarvish before Elvish, although the test wrote them the other way round.
    EXPECT_EQ(config.validationError, "Font Dwarvish does not exist\nFont Elvish does not exist\n");
    EXPECT_TRUE(capture.Contains("Default Language Set to Active."));
}

TEST_F(LanguageConfigTest, ValidationStopsWhenTheDefaultLanguageIsUnknown) {
    auto json = LocalizationTesting::TestConfig();
    json["DefaultLanguage"] = "Klingon";
    auto config = Make(json);
    // The copy taken before the call makes it possible to show that validation leaves the flags
    // alone when it stops early.
    const auto before = config.ActiveLocaleSettings;

    config.Validate();

    EXPECT_EQ(config.validationError, "Default Language Does Not Exist!");
    // Without a matching locale there is no code to take over, so the old one stays.
    EXPECT_EQ(config.DefaultLanguageCode, "en");
    EXPECT_EQ(config.ActiveLocaleSettings, before);
}

} // namespace
} // namespace QuillmereGames::Localization
