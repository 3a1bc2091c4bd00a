/*
 * Checks the value records that describe an ad, its revenue and its errors, without starting the
 * ad module. The cases cover the conversion between revenue and eCPM, the state of a newly made
 * record, and identifiers that stay distinct even when the game's random numbers repeat.
 */
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Support/RuntimeFixture.h"

namespace LongshotTests::Ads {
namespace {

using QuillmereGames::LumaraModule::AdDTO;
using QuillmereGames::LumaraModule::AdErrorDTO;
using QuillmereGames::LumaraModule::AdOpError;
using QuillmereGames::LumaraModule::AdRevenueDTO;

class AdRecordsTest : public RuntimeFixture {};

struct RevenueCase {
    // Chooses the setter that receives written: Revenue when true, Ecpm when false.
    bool writeRevenue;
    double written;
    double revenue;
    double ecpm;
    double ecpmInDollar;
};

TEST_F(AdRecordsTest, RevenueAndEcpmAreWrittenTogether) {
    // Ecpm is the revenue times 100000 and EcpmInDollar the revenue times 1000. Writing revenue
    // 0.0125 gives 1250 and 12.5; writing eCPM 250 gives back revenue 0.0025 and 2.5 in dollars.
    const std::vector<RevenueCase> cases{
        {true, 0.0125, 0.0125, 1250.0, 12.5},
        {false, 250.0, 0.0025, 250.0, 2.5},
        {true, 0.0, 0.0, 0.0, 0.0},
        {false, 100000.0, 1.0, 100000.0, 1000.0},
    };
    for (const auto& c : cases) {
        AdRevenueDTO record;
        c.writeRevenue ? record.Revenue(c.written) : record.Ecpm(c.written);
        EXPECT_DOUBLE_EQ(record.Revenue(), c.revenue) << c.written;
        EXPECT_DOUBLE_EQ(record.Ecpm(), c.ecpm) << c.written;
        EXPECT_DOUBLE_EQ(record.EcpmInDollar(), c.ecpmInDollar) << c.written;
    }
    const AdRevenueDTO fresh;
    EXPECT_EQ(fresh.Revenue(), 0.0);
    EXPECT_EQ(fresh.Ecpm(), 0.0);
}

TEST_F(AdRecordsTest, SetEcpmTakesTheRevenueOfOneImpression) {
    AdDTO record;
    EXPECT_EQ(record.Ecpm(), 0.0);
    // The argument is the revenue, not an eCPM: 0.0125 times 100000 is 1250.
    record.SetEcpm(0.0125);
    EXPECT_DOUBLE_EQ(record.Ecpm(), 1250.0);
}

TEST_F(AdRecordsTest, ANewRecordHasAFreshWellFormedUidAndNoLoadingDuration) {
    // The form of a version 4 UUID in lower case: the third group starts with 4 and the fourth
    // with 8, 9, a or b. Its 32 digits and 4 hyphens make the 36 characters checked below.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const AdDTO record;
        ASSERT_EQ(record.UID.size(), 36u);
        ASSERT_TRUE(std::regex_match(record.UID, guid)) << record.UID;
        // insert reports false for a value already in the set, so a repeated UID stops the test.
        ASSERT_TRUE(seen.insert(record.UID).second) << record.UID;
        EXPECT_NEAR(record.LoadingDuration(), 0.0, 1e-3);
        EXPECT_EQ(record.Ecpm(), 0.0);
        EXPECT_TRUE(record.Id.empty() && record.Format.empty() && record.Tag.empty() && record.RawData.empty());
        EXPECT_EQ(record.WaterfallLatency, 0);
    }
    AdDTO timed;
    // The duration is end minus start in seconds, so 1500 ms must read as 1.5 and not be cut to
    // whole seconds.
    timed.EndLoadingTime = timed.StartLoadingTime + std::chrono::milliseconds(1500);
    EXPECT_DOUBLE_EQ(timed.LoadingDuration(), 1.5);
}

TEST_F(AdRecordsTest, TwoRunsWithTheSameSeedNameTheirRecordsDifferently) {
    struct Run {
        std::vector<int> gameRandom;
        std::string uid;
    };
    // Each run resets the engine and sets the same seed, as two launches with equal seeds would.
    // The four equal numbers prove that the seed took effect; only then does a differing UID show
    // that it does not depend on the seeded generator.
    const auto run = [] {
        Engine::Runtime::ResetForTests();
        Engine::Random::SetSeed(41);
        Run result;
        for (int i = 0; i < 4; ++i) {
            result.gameRandom.push_back(Engine::Random::Range(0, 1000000));
        }
        result.uid = AdDTO().UID;
        return result;
    };
    const Run first = run();
    const Run second = run();
    EXPECT_EQ(first.gameRandom, second.gameRandom) << "the seed makes the game's random repeat";
    EXPECT_NE(first.uid, second.uid);
}

TEST_F(AdRecordsTest, ANewErrorRecordHasNoReasonAndNoOperation) {
    const AdErrorDTO record;
    EXPECT_FALSE(record.Reason.has_value());
    EXPECT_EQ(record.OpType, AdOpError::Unspecified);
}

} // namespace
} // namespace LongshotTests::Ads
