/*
 * Awake sets the frame pacing, migrates an old level number and starts a chain of services; each
 * ready handler advances the bar through StepUp and then starts the next service with the
 * following handler as its callback. The steps are counted in currentStep against totalStepCount,
 * and reaching the total destroys the object. Migration runs before the chain, so the level number
 * is settled before LevelsBrain is initialised in the fourth handler.
 */
#include "Game/Startup/GameInitializer.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "Analytics/MyAnalyticController.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Image.h"
#include "Foundation/Startup/DottedVersion.h"
#include "Foundation/Startup/PlayerData.h"
#include "Foundation/Startup/PlayerDataManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/TerrainLoader.h"
#include "Game/Shot/DifficultyManager.h"
#include "Meta/Missions/GameMissionsBrain.h"
#include "Meta/Missions/HomeScreenMissionsBrain.h"
#include "Meta/Money/MoneyBrain.h"

namespace Kestrine {

QuillmereGames::Utilities::GameEvent<std::int32_t, std::int32_t> GameInitializer::OnStepped;

namespace {

// Registers a reset that drops the subscribers of the static event, which would otherwise outlive
// the objects that subscribed.
const bool registered = [] {
    Engine::ProcessState::Register("Game.GameInitializer", [] { GameInitializer::OnStepped.Clear(); });
    return true;
}();

using QuillmereGames::InitializationResult;
using Ready = QuillmereGames::Utilities::Delegate<void(InitializationResult)>;

/// The level number to carry over, or none (with a warning) when it is outside what the level
/// number can hold.
std::optional<std::int32_t> Carried(std::int64_t level, std::string_view from) {
    // Both ends are inclusive: 1 and 2147483646 pass, while 0 and 2147483647 are refused. The
    // check comes before the cast, so the narrowing to 32 bits cannot change the value.
    if (level < 1 || level > GameInitializer::HighestMigratedLevel) {
        Engine::DeviceLog::Warning(
            fmt::format("[GameInitializer] The level {} of {} is outside 1 to {}; not carried over.", level, from,
                        GameInitializer::HighestMigratedLevel));
        return std::nullopt;
    }
    return static_cast<std::int32_t>(level);
}

/// The player data's "Level" above 1 becomes the level number and is set back to 1; true when it
/// was carried over.
bool CarryStoredLevel() {
    const std::uint64_t stored = QuillmereGames::PlayerData::Level();
    // The value is unsigned, so this covers 0 as well as 1, the value left behind by an earlier
    // carry-over.
    if (stored <= 1) {
        return false;
    }
    // Above the signed range it is surely out of range; clamped only to be reported.
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    const auto level = Carried(
        stored > static_cast<std::uint64_t>(highest) ? highest : static_cast<std::int64_t>(stored), "the player data");
    // A refused level stays in the player data untouched.
    if (!level) {
        return false;
    }
    LevelsBrain::LevelNumber(*level);
    // Setting it back to 1 makes a second call return false, so an old level cannot overwrite
    // later progress.
    QuillmereGames::PlayerData::Level(1);
    return true;
}

} // namespace

void GameInitializer::Awake() {
    if (Engine::Object* cover = GetObject()->GetChild(0)) {
        cover->SetActive(true);
    }
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
    Engine::Input::SetMultiTouchEnabled(false);
    // Has to precede the first StepUp, which compares against the total. An editor value of 0
    // gives 5, so the chain alone fills the bar; a value of 2 gives 7 and needs two more StepUp
    // calls from elsewhere.
    totalStepCount += ChainStepCount;
    MyAnalyticController::SessionCount(MyAnalyticController::SessionCount() + 1);
    MigrateLevelNumber(QuillmereGames::PlayerData::IsGameUpdated(), QuillmereGames::PlayerData::PreviousVersion());

    // Money and analytics are started without a ready callback; the missions are the first service
    // the chain waits for.
    MoneyBrain::Initialize();
    MyAnalyticController::Initialize();
    GameMissionsBrain::Initialize();
    GameMissionsBrain::WhenReady(Ready(this, &GameInitializer::OnGameMissionsReady));
}

void GameInitializer::MigrateLevelNumber(bool isGameUpdated, const std::string& previousVersion) {
    if (!isGameUpdated) {
        return;
    }
    const auto threshold = QuillmereGames::DottedVersion::Parse(PreferenceLevelVersion);
    const auto previous = QuillmereGames::DottedVersion::Parse(previousVersion);
    // If either version fails to parse, the two cannot be ordered and no saved value is touched.
    if (!threshold || !previous) {
        return;
    }
    bool migrated = false;
    // The comparison is strict: an update from 4.3.5 reads the player data, while one from 4.3.6
    // itself takes the preference branch.
    if (*previous < *threshold) {
        migrated = CarryStoredLevel();
    } else {
        if (Engine::Preferences::HasKey(OldLevelKey)) {
            if (const auto level = Carried(Engine::Preferences::GetInt(OldLevelKey, 1), "the preference")) {
                LevelsBrain::LevelNumber(*level);
            }
            // The key goes even when its level was refused, and migrated is set so that the
            // deletion is saved too.
            Engine::Preferences::DeleteKey(OldLevelKey);
            migrated = true;
        }
        // Both may hold a level; the store's is the one that stays.
        if (QuillmereGames::PlayerDataManager::Has(OldLevelKey)) {
            // CarryStoredLevel stands on the left so that it runs even when migrated is already
            // true. With 12 in the preference and 20 in the player data the level ends as 20; with
            // 1 in the player data it stays 12.
            migrated = CarryStoredLevel() || migrated;
        }
    }
    if (migrated) {
        QuillmereGames::PlayerDataManager::Save();
        Engine::Preferences::Save();
    }
}

void GameInitializer::StepUp() {
    currentStep += 1;
    if (Engine::Image* image = fillImage.Get()) {
        // The cast to float avoids integer division: step 2 of 5 fills 0.4 of the bar, where
        // integers would give 0.
        image->SetFillAmount(static_cast<float>(currentStep) / static_cast<float>(totalStepCount));
    }
    // Subscribers are told before the object is destroyed, so they also receive the last step; the
    // callback logs an exception thrown while raising.
    OnStepped.RaiseEach([] { Engine::LogCurrentException(); }, currentStep, totalStepCount);
    if (currentStep >= totalStepCount) {
        Engine::Object::Destroy(GetObject());
    }
}

// Pattern of the chain: any result but Initialized returns before StepUp, so neither the bar nor
// the next service moves on.
void GameInitializer::OnGameMissionsReady(InitializationResult result) {
    if (result != InitializationResult::Initialized) {
        return;
    }
    StepUp();
    HomeScreenMissionsBrain::Initialize();
    HomeScreenMissionsBrain::WhenReady(Ready(this, &GameInitializer::OnHomeScreenMissionsReady));
}

void GameInitializer::OnHomeScreenMissionsReady(InitializationResult result) {
    if (result != InitializationResult::Initialized) {
        return;
    }
    StepUp();
    TerrainLoader::Initialize();
    TerrainLoader::WhenReady(Ready(this, &GameInitializer::OnTerrainLoaderReady));
}

void GameInitializer::OnTerrainLoaderReady(InitializationResult result) {
    if (result != InitializationResult::Initialized) {
        return;
    }
    StepUp();
    DifficultyManager::Initialize();
    DifficultyManager::WhenReady(Ready(this, &GameInitializer::OnDifficultyReady));
}

void GameInitializer::OnDifficultyReady(InitializationResult result) {
    if (result != InitializationResult::Initialized) {
        return;
    }
    StepUp();
    LevelsBrain::Initialize();
    LevelsBrain::WhenReady(Ready(this, &GameInitializer::OnLevelsReady));
}

// The last link starts nothing further; with an editor value of 0 its StepUp is the fifth and
// destroys this object, so nothing here may use members after it.
void GameInitializer::OnLevelsReady(InitializationResult result) {
    if (result != InitializationResult::Initialized) {
        return;
    }
    StepUp();
}

} // namespace Kestrine
