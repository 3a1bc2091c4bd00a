/*
 * Checks how analytics event names are built from configured tags and formatters, and how an event
 * name is looked up in the events table for its token and conversion marks. Names and lookups read
 * the loaded configuration, which the fixture changes in two ways: ApplyRemote writes a single
 * setting into it, while PutEvents replaces the whole asset. Tests that need a table put it in
 * place before their first lookup. Captured log lines show which lookups warn about an absent
 * event and which stay silent.
 */
#include "Analytics/PellworthUtility.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Analytics/Pellworth.h"
#include "Analytics/PellworthConfig.h"
#include "Analytics/Services/Adjust/IAdjustAnalyticsService.h"
#include "Analytics/Services/Firebase/IFirebaseAnalyticsService.h"
#include "Analytics/Services/Unity/IUnityAnalyticsService.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Support/RuntimeFixture.h"

namespace QuillmereGames::PellworthModule {
namespace {

using LongshotTests::FormattedLine;
using Services::Adjust::IAdjustAnalyticsService;
using Services::Firebase::IFirebaseAnalyticsService;
using Services::Unity::IUnityAnalyticsService;
using U = PellworthUtility;

class PellworthUtilityTest : public RuntimeFixture {
protected:
    /// Applies a delivered value to the loaded configuration as remote configuration does.
    static bool ApplyRemote(const std::string& key, const nlohmann::json& value) {
        // Fields write through this pointer, so the configuration asset has to be present when a
        // remote value is applied.
        const auto config = Pellworth::Config();
        for (const auto& field : PellworthConfig::RemoteSettings()) {
            if (field.marker.Name == key) {
                // The result of write is passed on: false here means that the key exists but the
                // value was refused.
                return field.write(*config, value);
            }
        }
        // An unknown key also records a test failure, so a mistyped key can't satisfy a caller
        // that expects false.
        ADD_FAILURE() << "no remote key " << key;
        return false;
    }

    /// A configuration with a small events table.
    static void PutEvents(const nlohmann::json& events) {
        // The asset is replaced, not merged, so afterwards it holds nothing but the events table.
        Engine::Assets::Put("Config/PellworthConfig", nlohmann::json{{"events", events}});
    }

    Engine::LogCapture log;
};

TEST_F(PellworthUtilityTest, EveryFamilyIsBuiltFromTheShippedTags) {
    struct Case {
        std::string expected;
        std::function<std::string()> build;
    };
    // The typed arguments cover the limits of the integer kinds: 4294967295 would turn into -1 if
    // it passed through a signed 32-bit value. A product identifier is cut after its last dot: the
    // noads product gives iap_noads, "total" has no dot and stays whole, and a trailing dot leaves
    // only the tag.
    const std::vector<Case> cases{
        {"level12_start", [] { return U::GetLevelEventName(std::int32_t{12}, "start"); }},
        {"level-3_fail", [] { return U::GetLevelEventName(std::int32_t{-3}, "fail"); }},
        {"level4294967295_up", [] { return U::GetLevelEventName(std::numeric_limits<std::uint32_t>::max(), "up"); }},
        {"level-9223372036854775808_complete",
         [] { return U::GetLevelEventName(std::numeric_limits<std::int64_t>::min(), "complete"); }},
        {"level18446744073709551615_start",
         [] { return U::GetLevelEventName(std::numeric_limits<std::uint64_t>::max(), "start"); }},
        {"iap_noads", [] { return U::GetIapEventName("com.fernhollow.longshot.noads"); }},
        {"iap_noads_usercancelled",
         [] { return U::GetIapEventName("com.fernhollow.longshot.noads", "usercancelled"); }},
        {"iap_total", [] { return U::GetIapEventName("total"); }},
        {"iap_", [] { return U::GetIapEventName("com.fernhollow."); }},
        {"ecpmGreaterThan50", [] { return U::GetECPMEventName(50); }},
        {"cumulativeRevenueGreaterThan150", [] { return U::GetCumulativeRevenueEventName(150); }},
        {"cumulativeRevenueCountGreaterThan150", [] { return U::GetCumulativeRevenueCountEventName(150); }},
        {"adimpsx10", [] { return U::GetAdImpressionCountEventName(10); }},
        {"adimpsx-1", [] { return U::GetAdImpressionCountEventName(-1); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.build(), c.expected);
    }
}

TEST_F(PellworthUtilityTest, RemoteTagsAndFormattersApplyToEveryLaterName) {
    // Built before any remote value arrives, so the changed name two lines further on shows that
    // the tag is read again for a later call.
    EXPECT_EQ(U::GetLevelEventName(12, "start"), "level12_start");
    ASSERT_TRUE(ApplyRemote("analyticsDefaultLevelEventTag", "lvl"));
    EXPECT_EQ(U::GetLevelEventName(12, "start"), "lvl12_start");
    // D3 pads the digits to three and doesn't count the sign: 12 becomes 012 and -3 becomes -003.
    ASSERT_TRUE(ApplyRemote("analyticsDefaultLevelEventFormatter", "D3"));
    EXPECT_EQ(U::GetLevelEventName(12, "start"), "lvl012_start");
    EXPECT_EQ(U::GetLevelEventName(-3, "fail"), "lvl-003_fail");
    ASSERT_TRUE(ApplyRemote("analyticsDefaultECPMEventFormatter", "000"));
    EXPECT_EQ(U::GetECPMEventName(5), "ecpmGreaterThan005");
    ASSERT_TRUE(ApplyRemote("analyticsDefaultIAPEventTag", "purchase_"));
    EXPECT_EQ(U::GetIapEventName("com.fernhollow.longshot.noads"), "purchase_noads");
    // A number is refused for a text setting and the old tag stays in force, as the next name
    // shows.
    EXPECT_FALSE(ApplyRemote("analyticsDefaultCumulativeRevenueEventTag", 7)) << "a tag is text";
    EXPECT_EQ(U::GetCumulativeRevenueEventName(1), "cumulativeRevenueGreaterThan1");
    // The impression tag has no remote key and takes no formatter.
    Pellworth::Config()->DefaultAdImpressionEventTag = "imp";
    EXPECT_EQ(U::GetAdImpressionCountEventName(10), "imp10");
}

TEST_F(PellworthUtilityTest, WithoutTheAssetTheDefaultsOfANewConfigurationApply) {
    Engine::Assets::Remove("Config/PellworthConfig");
    // With no configuration at all, names still come from default tags, a token lookup hands back
    // the event name and the conversion value is 0.
    ASSERT_EQ(Pellworth::Config(), nullptr);
    EXPECT_EQ(U::GetLevelEventName(7, "restart"), "level7_restart");
    EXPECT_EQ(U::GetToken<IFirebaseAnalyticsService>("level7_restart"), "level7_restart");
    EXPECT_EQ(U::ConversionValue("level7_restart"), 0);
}

TEST_F(PellworthUtilityTest, TheAdjustInterfaceGetsThePlatformsAdjustTokenAndEveryOtherTheToken) {
    // The first event has a separate iOS token that is switched on by its override flag. The
    // second has no override, so iOS gets its common Adjust token, given here under the key
    // without an underscore. The third is present but empty, which yields empty tokens, not its
    // own name.
    PutEvents({{"level1_start",
                {{"token", "l1s"},
                 {"_adjustToken", "andr01"},
                 {"_overrideAdjustTokenForIOS", true},
                 {"_adjustTokenIOS", "ios001"}}},
               {"plain", {{"token", "p"}, {"adjustToken", "adj002"}}},
               {"untokened", nlohmann::json::object()}});
    struct Case {
        Engine::RuntimePlatform platform;
        const char* event;
        // An empty string means a configured event without a token; nullopt means that there was
        // no event name to look up.
        std::optional<std::string> adjust;
        std::optional<std::string> other;
    };
    const std::vector<Case> cases{
        {Engine::RuntimePlatform::Android, "level1_start", "andr01", "l1s"},
        {Engine::RuntimePlatform::IPhonePlayer, "level1_start", "ios001", "l1s"},
        {Engine::RuntimePlatform::Other, "level1_start", "ios001", "l1s"},
        {Engine::RuntimePlatform::IPhonePlayer, "plain", "adj002", "p"},
        {Engine::RuntimePlatform::Android, "untokened", "", ""},
        {Engine::RuntimePlatform::Android, "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " on " + std::string(Engine::ToString(c.platform)));
        // The platform is set before the lookups because the Adjust token depends on it; here
        // every platform but Android takes the iOS override.
        Engine::Device::SetPlatform(c.platform);
        EXPECT_EQ(U::GetToken<IAdjustAnalyticsService>(c.event), c.adjust);
        EXPECT_EQ(U::GetToken<IFirebaseAnalyticsService>(c.event), c.other);
        EXPECT_EQ(U::GetToken<IUnityAnalyticsService>(c.event), c.other);
    }
    EXPECT_TRUE(log.Messages(Engine::LogType::Warning).empty()) << "every name was configured or empty";
}

TEST_F(PellworthUtilityTest, AMissingEventIsSentUnderItsOwnNameWithAWarningEachTime) {
    PutEvents({{"level1_start", {{"token", "l1s"}}}, {"nulled", nullptr}});
    const std::string warning =
        FormattedLine("Event level_start not found in Pellworth.Config.events. Returning level_start.");
    EXPECT_EQ(U::GetToken<IFirebaseAnalyticsService>("level_start"), "level_start");
    EXPECT_EQ(log.Count(warning), 1u);
    // The same absent name is asked for again through another interface, and the count rises to 2:
    // warnings aren't limited to one per name.
    EXPECT_EQ(U::GetToken<IAdjustAnalyticsService>("level_start"), "level_start");
    EXPECT_EQ(log.Count(warning), 2u);
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.tag, "Pellworth");
        EXPECT_EQ(entry.type, Engine::LogType::Warning);
    }
    EXPECT_EQ(U::GetToken<IFirebaseAnalyticsService>("Level1_start"), "Level1_start") << "keys match exactly";
    EXPECT_EQ(U::GetToken<IFirebaseAnalyticsService>("nulled"), "nulled") << "an entry without value is missing";
    EXPECT_EQ(log.Count(FormattedLine("Event nulled not found in Pellworth.Config.events. Returning nulled.")), 1u);
}

TEST_F(PellworthUtilityTest, ConversionMarksComeFromTheTable) {
    // The second event carries a value but no conversion mark, which separates the three lookups:
    // ConversionValue gives 5, while IsConversionEvent and TryGetConversionValue both give false.
    PutEvents({{"purchase", {{"token", "p"}, {"isConversionEvent", true}, {"conversionValue", 12}}},
               {"valued", {{"token", "v"}, {"conversionValue", 5}}}});
    struct Case {
        const char* event;
        bool isConversion;
        std::int32_t value;
        bool tryResult;
    };
    const std::vector<Case> cases{
        {"purchase", true, 12, true},
        {"valued", false, 5, false},
        {"unknown", false, 0, false},
        {"", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(U::IsConversionEvent(c.event), c.isConversion);
        EXPECT_EQ(U::ConversionValue(c.event), c.value);
        // Starting from -1 shows that the output is written even when the call returns false: 5
        // for the unmarked event and 0 for an unknown or empty name.
        std::int32_t value = -1;
        EXPECT_EQ(U::TryGetConversionValue(c.event, value), c.tryResult);
        EXPECT_EQ(value, c.value);
    }
    EXPECT_TRUE(log.Entries().empty()) << "conversion lookups do not warn";
}

} // namespace
} // namespace QuillmereGames::PellworthModule
