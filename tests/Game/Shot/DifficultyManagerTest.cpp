/*
 * Checks how stored shot and hit counters turn into a player category, and how a weighted draw
 * picks a move count. The rate is shots divided by hits, so 1.0 is a perfect shooter and larger is
 * worse; the category taken is the first, in order of rising limit, whose limit the rate fits.
 * Through level 5 the default category is held instead. Settings have to be in place before
 * Initialize, which parses them, while the counters live in Preferences and can be changed at any
 * time before a recalculation.
 */
#include "Game/Shot/DifficultyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Game/Interface/GeneralSettings.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Shot/RandomRateClass.h"
#include "Support/RuntimeFixture.h"

namespace Kestrine {
namespace {

using Result = QuillmereGames::InitializationResult;

/// Three categories limited 1.5, 2.5 and 4.0, listed out of order; the default is number 1.
constexpr const char* ThreeCategories =
    R"([{"CategoryName":"Loose","PlayerCategory":3,"PlayerMaxRate":4.0,"extraWaitDuration":2.0,"animalMoveCount":[]},)"
    R"({"CategoryName":"Sharp","PlayerCategory":1,"PlayerMaxRate":1.5,"extraWaitDuration":0.0,"animalMoveCount":[]},)"
    R"({"CategoryName":"Steady","PlayerCategory":2,"PlayerMaxRate":2.5,"extraWaitDuration":1.0,"animalMoveCount":[]}])";

class DifficultyManagerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        settings = GeneralSettings::Settings();
        // A fatal failure here keeps the test body from running, so the tests can use `settings`
        // without a check of their own.
        ASSERT_NE(settings, nullptr);
        DifficultyManager::OnPlayerLevelChanged.Subscribe(
            [this](const std::int32_t& before, const std::int32_t& after) { changes.emplace_back(before, after); });
    }

    // Call this before Initialize, which reads the text once and sorts it; the test texts are
    // listed out of order so that the sorting shows.
    void UseThreeCategories() {
        settings->playerSuccessRates = ThreeCategories;
        settings->defaultDifficultyIndex = 1;
    }

    // Writes the counters past OnPlayerShoot, so the category stays as it was until
    // CalculatePlayerLevel runs. Shots(12, 4) makes the rate 3.0.
    static void Shots(int shots, int hits) {
        Engine::Preferences::SetInt(DifficultyManager::UsedBulletCountKey, shots);
        Engine::Preferences::SetInt(DifficultyManager::HittedBulletCountKey, hits);
    }

    std::shared_ptr<GeneralSettingsSO> settings;
    // Pairs of category before and after. A recalculation that ends in the same category adds
    // nothing.
    std::vector<std::pair<std::int32_t, std::int32_t>> changes;
};

TEST_F(DifficultyManagerTest, AFreshInstallStartsAtRateOneAndIsHeldInTheDefaultCategoryDuringTheFirstLevels) {
    DifficultyManager::Initialize();
    // Nothing is stored yet, and both counters read as 1, so the rate is 1 / 1.
    EXPECT_FLOAT_EQ(DifficultyManager::PlayerSuccessRate(), 1.0f);
    ASSERT_NE(DifficultyManager::CurrentLevelSuccessRates(), nullptr);
    EXPECT_EQ(DifficultyManager::CurrentLevelSuccessRates()->CategoryName, "Beginner");
    EXPECT_EQ(DifficultyManager::PlayerLevel(), 0);

    // The wrong category is saved anew in each round, because the calculation puts the default
    // back: 2 has to become 0 at each of the five levels.
    for (std::int32_t level = 1; level <= 5; ++level) {
        LevelsBrain::LevelNumber(level);
        // The rate of a perfect shooter points at the shipped best category (3, limit 1.4), away
        // from the saved one.
        Engine::Preferences::SetInt(DifficultyManager::PlayerLevelKey, 2);
        DifficultyManager::CalculatePlayerLevel();
        EXPECT_EQ(DifficultyManager::PlayerLevel(), 0) << "level " << level;
        EXPECT_EQ(DifficultyManager::CurrentLevelSuccessRates()->PlayerCategory, 0) << "level " << level;
    }
    // Putting the default back over the saved 2 is not announced as a change.
    EXPECT_TRUE(changes.empty());
}

TEST_F(DifficultyManagerTest, TwelveShotsAndFourHitsPutThePlayerInTheFourPointZeroCategoryFromLevelSix) {
    UseThreeCategories();
    DifficultyManager::Initialize();
    ASSERT_EQ(DifficultyManager::PlayerLevelSuccessRates().size(), 3u);
    EXPECT_EQ(DifficultyManager::PlayerLevelSuccessRates().front().CategoryName, "Sharp") << "sorted by limit";
    // 12 / 4 = 3.0 is over the limits 1.5 and 2.5 and fits 4.0, which belongs to category 3.
    Shots(12, 4);

    // Level 5 is the last one held, so the same counters give category 1 here and category 3 one
    // level later.
    LevelsBrain::LevelNumber(5);
    DifficultyManager::CalculatePlayerLevel();
    EXPECT_EQ(DifficultyManager::PlayerLevel(), 1) << "still held at level 5";
    EXPECT_TRUE(changes.empty());

    LevelsBrain::LevelNumber(6);
    DifficultyManager::CalculatePlayerLevel();
    EXPECT_EQ(DifficultyManager::PlayerLevel(), 3);
    EXPECT_EQ(DifficultyManager::CurrentLevelSuccessRates()->CategoryName, "Loose");
    EXPECT_FLOAT_EQ(DifficultyManager::GetExtraWaitDuration(), 2.0f);
    EXPECT_EQ(changes, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 3}}));

    // A rate above every limit keeps the category.
    Shots(50, 1);
    DifficultyManager::CalculatePlayerLevel();
    EXPECT_EQ(DifficultyManager::PlayerLevel(), 3);
    EXPECT_EQ(changes.size(), 1u);
    // The argument is the PlayerCategory number, not a place in the sorted list, where index 2
    // would be "Loose".
    EXPECT_EQ(DifficultyManager::GetCategoryName(2), "Steady");
}

TEST_F(DifficultyManagerTest, EveryShotIsCountedAndEveryHitToo) {
    UseThreeCategories();
    // Past the held levels, so that the rate is free to choose the category.
    LevelsBrain::LevelNumber(10);
    DifficultyManager::Initialize();
    for (const bool hit : {true, false, false, true, false}) {
        DifficultyManager::OnPlayerShoot(hit);
    }
    // Both counters start from 1: five shots make 6 and two hits make 3, so the rate is 6 / 3 =
    // 2.0. OnPlayerShoot recalculates by itself, as no call to CalculatePlayerLevel is made here.
    EXPECT_EQ(DifficultyManager::UsedBulletCount(), 6);
    EXPECT_EQ(DifficultyManager::HittedBulletCount(), 3);
    EXPECT_FLOAT_EQ(DifficultyManager::PlayerSuccessRate(), 2.0f);
    EXPECT_EQ(DifficultyManager::PlayerLevel(), 2) << "rate 2.0 fits the 2.5 category";
}

TEST_F(DifficultyManagerTest, AWeightedDrawTakesTheFirstEntryWhoseRunningSumReachesIt) {
    // The running sums are 50, 80 and 100, so a draw of 50 still takes the first entry and 51 the
    // second. In the other list they end at 90: draws from 91 to 99 reach no sum and fall to the
    // last entry.
    const std::vector<RandomRateClass> full{{50, 1}, {30, 2}, {20, 3}};
    const std::vector<RandomRateClass> ninety{{50, 1}, {30, 2}, {10, 3}};
    const struct {
        const std::vector<RandomRateClass>* weights;
        int draw;
        int value;
    } cases[] = {{&full, 0, 1},  {&full, 50, 1},   {&full, 51, 2},   {&full, 80, 2},   {&full, 81, 3},
                 {&full, 99, 3}, {&ninety, 90, 3}, {&ninety, 91, 3}, {&ninety, 99, 3}, {&ninety, 85, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(DifficultyManager::PickMoveCount(*c.weights, c.draw), c.value) << c.draw;
    }
    EXPECT_EQ(DifficultyManager::PickMoveCount({}, 0), 1) << "no weights: one leg";
}

TEST_F(DifficultyManagerTest, CategoriesThatDoNotParseLeaveNoneAndTheDrawsAnswerOneLegAndNoWait) {
    settings->playerSuccessRates = "[{\"CategoryName\":";
    Engine::LogCapture log;
    Result heard = Result::NotInitialized;
    // Registered before Initialize, so the callback has to be kept and answered when
    // initialization ends, even though no category could be read.
    DifficultyManager::WhenReady([&](Result result) { heard = result; });
    DifficultyManager::Initialize();
    EXPECT_EQ(heard, Result::Initialized) << "start-up goes on";
    EXPECT_TRUE(log.ContainsPart("[DifficultyManager] playerSuccessRates could not be read"));
    EXPECT_EQ(DifficultyManager::CurrentLevelSuccessRates(), nullptr);

    // Cleared so that the count below covers just the two draws, each of which logs the missing
    // category once.
    log.Clear();
    EXPECT_EQ(DifficultyManager::GetAnimalMoveCount(), 1);
    EXPECT_FLOAT_EQ(DifficultyManager::GetExtraWaitDuration(), 0.0f);
    EXPECT_EQ(log.Count("[DifficultyManager] currentLevelSuccessRates is null"), 2u);

    Result late = Result::NotInitialized;
    DifficultyManager::WhenReady([&](Result result) { late = result; });
    EXPECT_EQ(late, Result::Initialized) << "answered at once once ready";
}

TEST_F(DifficultyManagerTest, StoredCountersBelowOneReadAsOne) {
    // Without the floor, 0 hits would divide by zero, while -7 / -7 would give a plausible 1.0;
    // that is why the counters are checked as well as the rate.
    for (const int stored : {0, -7}) {
        Shots(stored, stored);
        EXPECT_EQ(DifficultyManager::UsedBulletCount(), 1) << stored;
        EXPECT_EQ(DifficultyManager::HittedBulletCount(), 1) << stored;
        EXPECT_FLOAT_EQ(DifficultyManager::PlayerSuccessRate(), 1.0f) << stored;
    }
}

} // namespace
} // namespace Kestrine
