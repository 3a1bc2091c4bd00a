#pragma once
// The level system: the player's level number ("MYLevel" in the preferences), the level records
// of the current, next and end-of-terrain level, and the life of the one loaded level. Loads put
// the block's terrain in place, create the level object by address, mount the gameplay screen and
// raise OnLevelStarted; the endings (success, failure, skip, restart) raise their events in a
// fixed order and route to the end-of-level screens. The first completed load reports the system
// ready (the last link of the game's start-up); a first load that cannot complete answers
// FailedToInitialize. Each load carries a generation: one overtaken by a newer load releases what
// it made and raises nothing. Static members only; main thread only; the process reset forgets
// everything but the stored level number.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Addressables.h"
#include "Engine/Core/Handle.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/InitializationResult.h"

namespace Kestrine {

struct LevelDataSO;
struct SafariLevelDataSO;
class LevelManager;
class LevelLoadingController;
class GameplayUIController;

class LevelsBrain {
public:
    using InitializationResult = QuillmereGames::InitializationResult;
    using ReadyCallback = QuillmereGames::Utilities::Delegate<void(InitializationResult)>;
    using Event = QuillmereGames::Utilities::GameEvent<>;

    static constexpr std::string_view ClassName = "LevelsBrain";
    static constexpr std::int32_t TotalLevelCount = 110;
    static constexpr std::string_view LevelNumberKey = "MYLevel";
    static constexpr std::string_view LevelDataPrefix = "LevelDatas/Level ";
    static constexpr std::string_view SafariLevelDataPrefix = "SafariLevelDatas/SafariLevel ";
    static constexpr std::string_view CompleteLevelMission = "complete-level";

    // Events (see the level system's event table).
    static Event OnLevelStarted;
    static Event OnLevelCompleted;
    static Event OnLevelDestroyed;
    static Event OnLevelRestarted;
    static Event OnLevelFinished;
    static Event OnLevelSkipped;
    static QuillmereGames::Utilities::GameEvent<std::int32_t, std::string> OnLevelFailed;
    static QuillmereGames::Utilities::GameEvent<bool> OnLevelTextEnable;
    static QuillmereGames::Utilities::GameEvent<bool, std::int32_t> OnUpdateDistance;

    // State.
    static bool isGamePlay;
    static bool isLevelLoaded;
    static bool isLevelFailed;
    static std::int32_t completedLevelCount;
    /// Written by the level manager of the level object being created.
    static Engine::Handle<LevelManager> currentLevelManager;
    static std::shared_ptr<LevelDataSO> CurrentLevelData;
    static std::shared_ptr<LevelDataSO> NextLevelData;
    static std::shared_ptr<LevelDataSO> EndOfTerrainLevelData;
    static std::shared_ptr<SafariLevelDataSO> CurrentSafariLevelData;
    static Engine::InstanceHandle opHandle;
    static Engine::Handle<GameplayUIController> gameplayUIController;
    static Engine::Handle<LevelLoadingController> _levelLoadingController;

    /// The stored level number; below 1 reads as 1.
    static std::int32_t LevelNumber();
    static void LevelNumber(std::int32_t value);

    // Readiness.
    static bool IsInitialized();
    static InitializationResult InitializeResult();
    /// Starts the first load of the stored level; nothing while it is under way or once ready.
    static void Initialize();
    static void WhenReady(ReadyCallback whenReady);

    // Loads.
    static void SetNextLevel();
    static void SetCustomLevel(std::int32_t targetLevel);
    static void SetSafariLevel(std::shared_ptr<SafariLevelDataSO> safariData);
    static void UnloadCurrentLevel(std::function<void()> onUnloaded);

    // Endings.
    static void SuccessLevel();
    static void FailLevel(std::int32_t failStage, const std::string& failReason);
    static void SkipLevel();
    static void RestartLevel();

    // Records.
    /// r(n): n mod 110, 110 for 0.
    static std::int32_t GetClampedLevelIndex(std::int64_t levelNumber);
    /// The end-of-terrain record of the level: the next multiple of ten above r(n) in the cycle.
    static std::int32_t EndOfTerrainLevelIndex(std::int64_t levelNumber);
    /// "LevelDatas/Level " + r(index) by address; `onComplete` gets the record or null (logged).
    static void GetLevelData(std::int32_t index, std::function<void(std::shared_ptr<LevelDataSO>)> onComplete);
    /// "SafariLevelDatas/SafariLevel " + index by resource path; null with "[LevelsBrain] <path>
    /// doesn't exist." logged when missing.
    static std::shared_ptr<SafariLevelDataSO> GetSafariLevelData(std::int32_t index);
    static void SetLevelDatas(std::int32_t levelIndex, std::function<void()> onCompleted);
    static void SetEndOfTerrainLevelData();

    /// The main animals still alive at the current station.
    static std::int32_t GetAnimalCount();

    static void InstantiateGameplayCanvas();
    static void RemoveGameplayCanvas();

private:
    static void SetLevel(std::int32_t targetLevelId);
    static void LoadLevelObject(std::uint64_t generation);
    /// Creates the level object; its end, unless overtaken, starts the level.
    static void CreateLevelObject(std::uint64_t generation, const std::string& address, bool safari);
    /// The steps of a completed creation that differ between normal and safari levels.
    static void OnLevelLoadOpHandleOnCompleted();
    static void OnSafariLevelLoadCompleted();
    static void FailFirstLoad(const std::string& why);
    static void BeginLoad(const std::function<void(std::uint64_t generation)>& afterUnload);
    static bool IsCurrent(std::uint64_t generation);
    static void DismissLoadingScreen();
};

} // namespace Kestrine
