// Preference writes that must outlive the run are committed when they are written: a process that
// is killed right after one of them (the preference store closed without a save) still finds it at
// the next start.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "Engagement/Arbel/Arbel.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Startup/GameConfig.h"
#include "UI/Localization/DataUtility.h"
#include "UI/Localization/DefaultLocalizeService.h"
#include "UI/Localization/LocalizationTestSupport.h"
#include "UI/Localization/LocalizationUtility.h"

namespace QuillmereGames {
namespace {

using Localization::DefaultLocalizeService;
using Localization::LocalizationUtility;

class CommittedPreferencesTest : public LocalizationTesting::LocalizationFixture {};

TEST_F(CommittedPreferencesTest, EachWriteSurvivesAKillRightAfterIt) {
    DefaultLocalizeService service;
    const std::string turkishDigest = Localization::DataUtility::Md5OfBytes(LocalizationTesting::TestFiles().at("tr"));
    struct Row {
        std::string key;
        std::function<void()> write;
        std::function<std::string()> read;
    };
    auto text = [](std::string key) { return [key] { return Engine::Preferences::GetString(key); }; };
    auto number = [](std::string key) { return [key] { return std::to_string(Engine::Preferences::GetInt(key)); }; };
    const std::vector<Row> rows = {
        {std::string(GameConfig::SendRatioRandomKey),
         [] {
             GameConfig config;
             config.SendGameInitializationAnalytics();
         },
         [] { return fmt::format("{}", Engine::Preferences::GetFloat(GameConfig::SendRatioRandomKey, -1.0f)); }},
        {"PlayerPrefsFirstLangInitialization", [] { LocalizationUtility::IsFirstLangInitialization(true); },
         number("PlayerPrefsFirstLangInitialization")},
        {"PlayerPrefsLangImported_tr", [&] { service.ImportLanguage("tr", turkishDigest); },
         text("PlayerPrefsLangImported_tr")},
        // The working copy is current, so the change only loads it and saves the language.
        {"PrefActiveLanguage", [&] { service.Change("tr"); }, text("PrefActiveLanguage")},
        {"DontAskAgain", [] { ArbelModule::Arbel::DontAskAgain(true); }, number("DontAskAgain")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        ASSERT_FALSE(Engine::Preferences::HasKey(row.key));
        row.write();
        ASSERT_TRUE(Engine::Preferences::HasKey(row.key));
        const std::string written = row.read();
        Engine::Preferences::Close(); // killed: nothing more is saved
        EXPECT_TRUE(Engine::Preferences::HasKey(row.key));
        EXPECT_EQ(row.read(), written);
    }
    EXPECT_EQ(Engine::Preferences::GetString("PrefActiveLanguage"), "tr");
    EXPECT_EQ(Engine::Preferences::GetString("PlayerPrefsLangImported_tr"), turkishDigest);
    EXPECT_EQ(Engine::Preferences::GetInt("DontAskAgain"), 1);
}

} // namespace
} // namespace QuillmereGames
