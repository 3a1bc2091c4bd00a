/*
 * Checks how JSON becomes a SimulatedMaxSdkScript and how that script then drives a
 * SimulatedMaxSdk. The first test takes one accepted record, spoils copies of it one fault at a
 * time and expects the conversion to throw for each. The second reads the script from the content
 * directory, applies it to a fresh SDK and steps the fixture's clock past the load delays.
 * Callbacks arrive on another thread, so WaitForCallbacks has to come between the frames and the
 * checks.
 */
#include "Platform/AppLovin/SimulatedMaxSdkScript.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/Files.h"
#include "Platform/AppLovin/SimulatedMaxSdk.h"
#include "Support/RuntimeFixture.h"

namespace {

using Platform::AppLovin::LoadAnswer;
using Platform::AppLovin::SimulatedMaxSdk;
using Platform::AppLovin::SimulatedMaxSdkScript;

nlohmann::json Unit(const std::string& id, double delay, double revenue) {
    return {{"adUnitId", id}, {"loadDelaySeconds", delay}, {"revenue", revenue}, {"networkName", "Unity Ads"}};
}

TEST(SimulatedMaxSdkScriptTest, ARecordOutOfItsLimitsIsRefusedWhole) {
    // The baseline has to convert, or the throws below would prove nothing about the field that
    // was spoiled.
    const nlohmann::json good = {{"units", {Unit("a", 1, 0.01)}}, {"bannerRefreshSeconds", 30}};
    ASSERT_NO_THROW((void)good.get<SimulatedMaxSdkScript>());
    std::vector<nlohmann::json> bad;
    for (const auto& [key, value] : std::vector<std::pair<std::string, nlohmann::json>>{{"loadDelaySeconds", -1},
                                                                                        {"loadDelaySeconds", 3601},
                                                                                        {"revenue", -0.5},
                                                                                        {"revenue", "0.01"},
                                                                                        {"adUnitId", ""},
                                                                                        {"networkName", 7}}) {
        auto record = good;
        record["units"][0][key] = value;
        bad.push_back(record);
    }
    // Both units are called a and are valid alone, so the repeated id is what gets refused.
    auto repeated = good;
    repeated["units"].push_back(Unit("a", 2, 0.02));
    bad.push_back(repeated);
    auto many = good;
    many["units"] = nlohmann::json::array();
    // The bound is inclusive: u0 to u64 makes 65 units with distinct ids, so their number is the
    // fault.
    for (int i = 0; i <= 64; ++i) {
        many["units"].push_back(Unit("u" + std::to_string(i), 1, 0.01));
    }
    bad.push_back(many);
    auto period = good;
    period["bannerRefreshSeconds"] = nullptr;
    bad.push_back(period);
    for (const auto& record : bad) {
        EXPECT_THROW((void)record.get<SimulatedMaxSdkScript>(), nlohmann::json::exception) << record.dump();
    }
}

class SimulatedMaxSdkScriptSdkTest : public RuntimeFixture {};

TEST_F(SimulatedMaxSdkScriptSdkTest, TheShippedScriptNamesEveryUnitAndTheSdkAnswersAsItSays) {
    const auto text =
        Engine::Files::ReadAll(std::filesystem::path(LONGSHOT_CONTENT_DIR) / SimulatedMaxSdkScript::ContentPath);
    ASSERT_TRUE(text.has_value());
    const auto script = Engine::JsonReader::Parse(*text).get<SimulatedMaxSdkScript>();
    ASSERT_EQ(script.units.size(), 8u);
    EXPECT_DOUBLE_EQ(script.bannerRefreshSeconds, 30.0);

    auto sdk = std::make_unique<SimulatedMaxSdk>();
    script.ApplyTo(*sdk);
    std::vector<std::string> loaded;
    auto callbacks = Platform::AppLovin::FullscreenAdCallbacks{};
    callbacks.onLoaded = [&loaded](const std::string& id, const Platform::AppLovin::AdInfo& ad) {
        loaded.push_back(id + " " + ad.networkName);
    };
    sdk->SubscribeInterstitialCallbacks(callbacks);
    // The first load of this unit uses up the failure; nothing subscribes to failures here, so it
    // leaves no entry in loaded.
    sdk->ScriptLoad("longshot-android-interstitial", LoadAnswer::Failed(204));
    sdk->LoadInterstitial("longshot-android-interstitial");
    sdk->LoadInterstitial("longshot-android-interstitial-fast");
    // Nine frames make 0.9 s, short of the fast unit's delay; the two after them reach 1.1 s.
    Frames(9, 0.1);
    ASSERT_TRUE(sdk->WaitForCallbacks());
    EXPECT_TRUE(loaded.empty()) << "the fast unit answers after a second";
    Frames(2, 0.1);
    ASSERT_TRUE(sdk->WaitForCallbacks());
    EXPECT_EQ(loaded, std::vector<std::string>{"longshot-android-interstitial-fast AppLovin"});
    // No scripted answer is left for this unit, so the load takes the delay from the script file,
    // which 4.1 s of frames outlasts.
    sdk->LoadInterstitial("longshot-android-interstitial");
    Frames(41, 0.1);
    ASSERT_TRUE(sdk->WaitForCallbacks());
    EXPECT_EQ(loaded.back(), "longshot-android-interstitial Unity Ads") << "a scripted answer first, then the unit's";
}

} // namespace
