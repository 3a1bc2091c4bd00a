/*
 * Runs the one loaded level from load to ending. A normal load goes from SetLevel through
 * BeginLoad, the records and the terrain check to CreateLevelObject; a safari load joins the same
 * path with a record handed in by the caller. The steps wait on callbacks, so each carries the
 * generation it was started with and compares it before touching the shared static state. The
 * completion handler in CreateLevelObject switches play on, and the ending methods test isGamePlay
 * or isLevelFailed to decide whether they may act and which events are still owed.
 */
#include "Game/Levels/LevelsBrain.h"

#include <algorithm>
#include <utility>

#include "Analytics/MyAnalyticController.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tween/Tweens.h"
#include "Foundation/Levels/LevelUtility.h"
#include "Game/Interface/GameplayUIController.h"
#include "Game/Interface/MountScreen.h"
#include "Game/Interface/UIBrain.h"
#include "Game/Levels/LevelDataSO.h"
#include "Game/Levels/LevelLoadingController.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/TerrainLoader.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Game/Startup/StaticReadiness.h"
#include "Meta/Missions/GameMissionsBrain.h"
#include "Meta/Screens/MainMenuController.h"
#include "Meta/Screens/OfferController.h"
#include "Meta/Screens/iosSubsController.h"
#include "Meta/Screens/iosSubsEnableHelper.h"

namespace Kestrine {

using QuillmereGames::LevelUtility;

LevelsBrain::Event LevelsBrain::OnLevelStarted;
LevelsBrain::Event LevelsBrain::OnLevelCompleted;
LevelsBrain::Event LevelsBrain::OnLevelDestroyed;
LevelsBrain::Event LevelsBrain::OnLevelRestarted;
LevelsBrain::Event LevelsBrain::OnLevelFinished;
LevelsBrain::Event LevelsBrain::OnLevelSkipped;
QuillmereGames::Utilities::GameEvent<std::int32_t, std::string> LevelsBrain::OnLevelFailed;
QuillmereGames::Utilities::GameEvent<bool> LevelsBrain::OnLevelTextEnable;
QuillmereGames::Utilities::GameEvent<bool, std::int32_t> LevelsBrain::OnUpdateDistance;

// Set as the last step of a completed creation; cleared by BeginLoad, SuccessLevel and FailLevel.
// Success and failure act only while it is set, a skip only while it is clear.
bool LevelsBrain::isGamePlay = false;
bool LevelsBrain::isLevelLoaded = false;
// Outlives the reload that follows a failure: the next normal level to complete reads it to report
// a restart instead of a start, then clears it.
bool LevelsBrain::isLevelFailed = false;
// Counts skips and successes other than jeep levels. It is held in memory only, unlike the level
// number.
std::int32_t LevelsBrain::completedLevelCount = 0;
Engine::Handle<LevelManager> LevelsBrain::currentLevelManager;
std::shared_ptr<LevelDataSO> LevelsBrain::CurrentLevelData;
std::shared_ptr<LevelDataSO> LevelsBrain::NextLevelData;
std::shared_ptr<LevelDataSO> LevelsBrain::EndOfTerrainLevelData;
std::shared_ptr<SafariLevelDataSO> LevelsBrain::CurrentSafariLevelData;
// The creation of the newest load. The completion handler compares its own handle with this one to
// learn whether it still owns the level.
Engine::InstanceHandle LevelsBrain::opHandle;
Engine::Handle<GameplayUIController> LevelsBrain::gameplayUIController;
Engine::Handle<LevelLoadingController> LevelsBrain::_levelLoadingController;

namespace {

// Built on first use, so it exists even if another static initialiser asks for it early.
StaticReadiness& Ready() {
    static StaticReadiness readiness;
    return readiness;
}

// Every load takes the next generation; a step of an older load finds itself overtaken and stops.
std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

// The % operator keeps the sign of the dividend, so a negative rest is moved up by one divisor: -3
// with 110 gives -3, then 107. The divisor must be positive.
std::int64_t PositiveMod(std::int64_t value, std::int64_t divisor) {
    const std::int64_t rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

void Reset() {
    // These six share one type and can be cleared in a loop; the three events with arguments have
    // types of their own and follow singly.
    for (auto* event : {&LevelsBrain::OnLevelStarted, &LevelsBrain::OnLevelCompleted, &LevelsBrain::OnLevelDestroyed,
                        &LevelsBrain::OnLevelRestarted, &LevelsBrain::OnLevelFinished, &LevelsBrain::OnLevelSkipped}) {
        event->Clear();
    }
    LevelsBrain::OnLevelFailed.Clear();
    LevelsBrain::OnLevelTextEnable.Clear();
    LevelsBrain::OnUpdateDistance.Clear();
    LevelsBrain::isGamePlay = false;
    LevelsBrain::isLevelLoaded = false;
    LevelsBrain::isLevelFailed = false;
    LevelsBrain::completedLevelCount = 0;
    LevelsBrain::currentLevelManager = {};
    LevelsBrain::CurrentLevelData.reset();
    LevelsBrain::NextLevelData.reset();
    LevelsBrain::EndOfTerrainLevelData.reset();
    LevelsBrain::CurrentSafariLevelData.reset();
    LevelsBrain::opHandle = {};
    LevelsBrain::gameplayUIController = {};
    LevelsBrain::_levelLoadingController = {};
    Ready().Reset();
    Generation() = 0;
}

// The constant exists to run the lambda during static initialisation, which registers Reset
// without a call from elsewhere.
const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::LevelsBrain", &Reset);
    return true;
}();

void LogError(const std::string& message) {
    Engine::DeviceLog::Error("[LevelsBrain] " + message);
}

// The timed steps of an ending run in game time, so a pause holds them.
void AfterGameTime(double seconds, std::function<void()> onStart, std::function<void()> action) {
    auto sequence = Engine::Tweens::NewSequence();
    // SkipLevel passes an empty function, so the start hook is set only when there is something to
    // run.
    if (onStart) {
        sequence.OnStart(std::move(onStart));
    }
    sequence.AppendInterval(seconds);
    sequence.AppendCallback(std::move(action));
}

void OpenSuccessScreens() {
    // The interface is looked up when the delay ends, not when it is scheduled, so one that is
    // gone by then is simply passed over.
    if (auto* ui = UIBrain::Instance()) {
        ui->OnSuccessLevel();
    }
}

} // namespace

std::int32_t LevelsBrain::LevelNumber() {
    return std::max<std::int32_t>(1, Engine::Preferences::GetInt(LevelNumberKey, 1));
}

// The value is stored as given; the lower bound is applied on reading, so storing 0 reads back as
// 1.
void LevelsBrain::LevelNumber(std::int32_t value) {
    Engine::Preferences::SetInt(LevelNumberKey, value);
    // The number is progress: a crash before the next save must not lose it.
    Engine::Preferences::Save();
}

bool LevelsBrain::IsInitialized() {
    return Ready().IsInitialized();
}

LevelsBrain::InitializationResult LevelsBrain::InitializeResult() {
    return Ready().Current();
}

void LevelsBrain::Initialize() {
    // A second call while the first load is under way would only start a load that overtakes it.
    if (Ready().IsInitialized() || Ready().Current() == InitializationResult::Initializing) {
        return;
    }
    // Begin comes before the load because a step inside SetLevel may already answer with Complete.
    Ready().Begin();
    SetLevel(LevelNumber());
}

void LevelsBrain::WhenReady(ReadyCallback whenReady) {
    Ready().WhenReady(std::move(whenReady));
}

void LevelsBrain::FailFirstLoad(const std::string& why) {
    LogError(why);
    // Once the system is ready, a failing later load is only logged and the readiness answer stays
    // as it was.
    if (!IsInitialized()) {
        Ready().Complete(InitializationResult::FailedToInitialize);
    }
}

bool LevelsBrain::IsCurrent(std::uint64_t generation) {
    // Example: load 4 waits for its record, BeginLoad starts load 5, and the late callback of load
    // 4 compares 4 with 5 and stops.
    return generation == Generation();
}

// Records ---------------------------------------------------------------------------------------

std::int32_t LevelsBrain::GetClampedLevelIndex(std::int64_t levelNumber) {
    // The result lies in 1 to 110, matching records numbered from 1: 37 stays 37, 110 leaves rest
    // 0 and becomes 110, 111 becomes 1.
    const auto record = static_cast<std::int32_t>(PositiveMod(levelNumber, TotalLevelCount));
    return record == 0 ? TotalLevelCount : record;
}

// Level 37 gives 37 - 7 + 10 = 40. A multiple of ten moves on to the next one, so 40 gives 50. 105
// reaches 110, whose rest 0 is turned back into 110, and 110 itself wraps through 120 to 10.
std::int32_t LevelsBrain::EndOfTerrainLevelIndex(std::int64_t levelNumber) {
    const std::int32_t a = GetClampedLevelIndex(levelNumber);
    const auto e = static_cast<std::int32_t>(PositiveMod(a - (a % 10) + 10, TotalLevelCount));
    return e == 0 ? TotalLevelCount : e;
}

void LevelsBrain::GetLevelData(std::int32_t index, std::function<void(std::shared_ptr<LevelDataSO>)> onComplete) {
    // The index enters the address unchanged; SetLevelDatas and SetEndOfTerrainLevelData bring it
    // into 1 to 110 first.
    const std::string address = std::string(LevelDataPrefix) + std::to_string(index);
    Engine::Assets::LoadByAddressAsync<LevelDataSO>(address)->OnCompleted(
        [address, onComplete = std::move(onComplete)](Engine::AsyncOperation& operation) {
            // The cast is unchecked, so its record type must stay the same as the one requested
            // from LoadByAddressAsync.
            auto record = static_cast<Engine::AsyncResult<std::shared_ptr<LevelDataSO>>&>(operation).Result();
            if (!record) {
                LogError("Level record " + address + " cannot be loaded.");
            }
            // A failed load still calls back, with null. That lets the chain reach
            // LoadLevelObject, which turns the missing record into a start-up answer.
            if (onComplete) {
                onComplete(std::move(record));
            }
        });
}

std::shared_ptr<SafariLevelDataSO> LevelsBrain::GetSafariLevelData(std::int32_t index) {
    const std::string path = std::string(SafariLevelDataPrefix) + std::to_string(index);
    // Unlike GetLevelData this returns the record directly, so the caller has it, or null, without
    // a callback.
    auto record = Engine::Assets::Load<SafariLevelDataSO>(path);
    if (!record) {
        LogError(path + " doesn't exist.");
    }
    return record;
}

void LevelsBrain::SetLevelDatas(std::int32_t levelIndex, std::function<void()> onCompleted) {
    // The three record requests are independent and only the current level's record continues the
    // load through onCompleted. The next and end-of-terrain records may therefore arrive after the
    // level object's creation has begun, so readers must not count on them being there.
    const std::uint64_t generation = Generation();
    GetLevelData(GetClampedLevelIndex(levelIndex),
                 [generation, onCompleted = std::move(onCompleted)](std::shared_ptr<LevelDataSO> record) {
                     if (!IsCurrent(generation)) {
                         return;
                     }
                     CurrentLevelData = std::move(record);
                     if (onCompleted) {
                         onCompleted();
                     }
                 });
    // Widening before the addition keeps the largest 32-bit index from overflowing. The clamp
    // wraps the cycle: after level 110, which SetLevel passes as 0, the next record is 1.
    GetLevelData(GetClampedLevelIndex(static_cast<std::int64_t>(levelIndex) + 1),
                 [generation](std::shared_ptr<LevelDataSO> record) {
                     if (IsCurrent(generation)) {
                         NextLevelData = std::move(record);
                     }
                 });
    SetEndOfTerrainLevelData();
}

void LevelsBrain::SetEndOfTerrainLevelData() {
    // Works from the stored number rather than an argument; the loads started by SetLevel agree
    // with it, since its callers pass LevelNumber().
    const std::int32_t end = EndOfTerrainLevelIndex(LevelNumber());
    // The held record is compared with the number after the end, as the game always has: in
    // practice the end-of-terrain record is requested again on every load.
    if (EndOfTerrainLevelData && EndOfTerrainLevelData->LevelId == static_cast<std::uint64_t>(end) + 1) {
        return;
    }
    const std::uint64_t generation = Generation();
    GetLevelData(end, [generation](std::shared_ptr<LevelDataSO> record) {
        if (IsCurrent(generation)) {
            EndOfTerrainLevelData = std::move(record);
        }
    });
}

std::int32_t LevelsBrain::GetAnimalCount() {
    LevelManager* manager = currentLevelManager.Get();
    StationAndTarget* station = manager != nullptr ? manager->CurrentStation() : nullptr;
    if (station == nullptr) {
        return 0;
    }
    // The handle is tested before it is followed, so animals whose handle is empty are left out of
    // the count.
    return static_cast<std::int32_t>(std::count_if(
        station->animalMoves.begin(), station->animalMoves.end(),
        [](const Engine::Handle<Animal>& animal) { return animal && animal->animalType == AnimalType::MainAnimal; }));
}

// Screens ---------------------------------------------------------------------------------------

void LevelsBrain::InstantiateGameplayCanvas() {
    if (gameplayUIController) {
        return;
    }
    if (auto* controller = MountScreen<GameplayUIController>()) {
        gameplayUIController = Engine::Handle<GameplayUIController>(controller);
        controller->Open();
    }
}

void LevelsBrain::RemoveGameplayCanvas() {
    if (auto* controller = gameplayUIController.Get()) {
        controller->Close();
    }
}

void LevelsBrain::DismissLoadingScreen() {
    if (auto* loading = _levelLoadingController.Get()) {
        UnmountScreen(loading);
    }
    // An empty handle is what lets the next BeginLoad mount a fresh loading screen.
    _levelLoadingController = {};
}

// Loads -----------------------------------------------------------------------------------------

void LevelsBrain::UnloadCurrentLevel(std::function<void()> onUnloaded) {
    RemoveGameplayCanvas();
    // SuccessLevel treats a held safari record as the level being played, so it must go before a
    // normal level follows a safari one.
    CurrentSafariLevelData.reset();
    // The creation under way or done of the previous load, and the level object that registered
    // itself (it may come from elsewhere), both go.
    if (opHandle.IsValid()) {
        opHandle.Release();
    }
    if (LevelManager* manager = currentLevelManager.Get()) {
        Engine::Addressables::ReleaseInstance(manager->GetObject());
    }
    if (onUnloaded) {
        onUnloaded();
    }
}

void LevelsBrain::BeginLoad(const std::function<void(std::uint64_t generation)>& afterUnload) {
    isLevelLoaded = false;
    isGamePlay = false;
    // The first load runs without this screen, as the system is not ready yet. A screen left up by
    // an overtaken load is kept and serves the new one.
    if (IsInitialized() && !_levelLoadingController) {
        if (auto* loading = MountScreen<LevelLoadingController>()) {
            _levelLoadingController = Engine::Handle<LevelLoadingController>(loading);
            loading->Open();
        }
    }
    // The generation moves on before the unload, so a callback of the previous load that runs
    // while its object is released already counts as overtaken.
    const std::uint64_t generation = ++Generation();
    UnloadCurrentLevel([generation, afterUnload] {
        OnLevelDestroyed.Raise();
        // A handler of OnLevelDestroyed may itself start a load; this one then ends here and
        // leaves the state to the newer one.
        if (IsCurrent(generation)) {
            afterUnload(generation);
        }
    });
}

void LevelsBrain::SetLevel(std::int32_t targetLevelId) {
    BeginLoad([targetLevelId](std::uint64_t) {
        // Level 110 becomes 0 here and GetClampedLevelIndex turns it back into 110. Reading
        // Generation() inside the callback is enough, because SetLevelDatas runs it only while its
        // own generation is still the newest.
        SetLevelDatas(targetLevelId % TotalLevelCount, [] { LoadLevelObject(Generation()); });
    });
}

void LevelsBrain::SetNextLevel() {
    SetLevel(LevelNumber());
}

void LevelsBrain::SetCustomLevel(std::int32_t targetLevel) {
    // Raised before the number changes, so handlers still read the level being left.
    OnLevelFinished.Raise();
    LevelNumber(targetLevel);
    SetLevel(LevelNumber());
}

void LevelsBrain::LoadLevelObject(std::uint64_t generation) {
    if (!CurrentLevelData) {
        FailFirstLoad("The level cannot start without its record.");
        return;
    }
    TerrainLoader::CheckTerrain(
        [generation] {
            // The terrain check answers through a callback, and a newer load may have begun or a
            // reset may have dropped the record in the meantime.
            if (!IsCurrent(generation) || !CurrentLevelData) {
                return;
            }
            CreateLevelObject(generation, CurrentLevelData->LevelAddress(), false);
        },
        [generation] {
            if (IsCurrent(generation)) {
                FailFirstLoad("The level cannot start without its terrain.");
            }
        });
}

void LevelsBrain::CreateLevelObject(std::uint64_t generation, const std::string& address, bool safari) {
    // The handle is stored before the handler is attached, because the handler compares itself
    // with opHandle and may be called as soon as it is attached.
    opHandle = Engine::Addressables::InstantiateAsync(address);
    if (auto* loading = _levelLoadingController.Get()) {
        loading->SetOperation(opHandle);
    }
    opHandle.OnCompleted([generation, safari](const Engine::InstanceHandle& handle) {
        if (!IsCurrent(generation) || !(handle == opHandle)) {
            handle.Release(); // overtaken by a newer load
            return;
        }
        // A failed creation leaves isLevelLoaded and isGamePlay false and raises no
        // OnLevelStarted, so neither SuccessLevel nor FailLevel can act on it.
        if (handle.Status() != Engine::AsyncOperationStatus::Succeeded) {
            const std::string why = std::string(safari ? "Safari level object " : "Level object ") + handle.Address() +
                                    " cannot be created: " + handle.Error();
            if (safari) {
                LogError(why); // safari loads never complete start-up
            } else {
                FailFirstLoad(why);
            }
            return;
        }
        isLevelLoaded = true;
        // The gameplay screen is mounted before OnLevelStarted is raised, so it can already be
        // listening.
        InstantiateGameplayCanvas();
        if (safari) {
            OnSafariLevelLoadCompleted();
        } else {
            OnLevelLoadOpHandleOnCompleted();
        }
        OnLevelStarted.Raise();
        LevelUtility::StartLevelTimer();
        // Set last: a handler of OnLevelStarted that calls SuccessLevel or FailLevel has no
        // effect, as play has not begun yet.
        isGamePlay = true;
    });
}

void LevelsBrain::OnLevelLoadOpHandleOnCompleted() {
    // Completing the readiness makes this test false from then on, so the paywall and the offer
    // belong to the first completed load alone. The offer also needs a session count of at least
    // 2.
    if (!IsInitialized()) {
        Ready().Complete(InitializationResult::Initialized);
        if (iosSubsController::CanShowSubs() && iosSubsEnableHelper::isIOSSubsPageAvailable()) {
            if (auto* paywall = MountScreen<iosSubsController>()) {
                paywall->Open();
            }
        }
        if (MyAnalyticController::SessionCount() > 1) {
            if (auto* offer = MountScreen<OfferController>()) {
                offer->PrepareOffer(false, false, true, false);
                offer->Open();
            }
        }
    }
    DismissLoadingScreen();
    if (isLevelFailed) {
        isLevelFailed = false;
        MyAnalyticController::OnLevelRestarted();
    } else {
        MyAnalyticController::OnLevelStarted();
    }
}

void LevelsBrain::SetSafariLevel(std::shared_ptr<SafariLevelDataSO> safariData) {
    if (!safariData) {
        LogError("A safari level needs its record.");
        return;
    }
    BeginLoad([safariData](std::uint64_t generation) {
        // Code that reads CurrentLevelData sees the safari record through its base type.
        // CurrentSafariLevelData follows only once the terrain is in place and the load is still
        // current.
        CurrentLevelData = safariData;
        TerrainLoader::CheckSafariTerrain(
            [generation, safariData] {
                if (!IsCurrent(generation)) {
                    return;
                }
                CurrentSafariLevelData = safariData;
                CreateLevelObject(generation, safariData->LevelAddress(), true);
            },
            safariData->targetTerrainName);
    });
}

void LevelsBrain::OnSafariLevelLoadCompleted() {
    DismissLoadingScreen();
    MyAnalyticController::OnSafariLevelStart();
    if (auto* registry = QuillmereGames::RavenskCore::Ravensk::Instance()) {
        if (auto* menu = registry->FindFirst<MainMenuController>()) {
            menu->SafariLevelStarted();
        }
    }
}

// Endings ---------------------------------------------------------------------------------------

void LevelsBrain::SuccessLevel() {
    if (!isGamePlay) {
        return;
    }
    LevelManager* manager = currentLevelManager.Get();
    // A jeep level raises the same events and steps the same mission, but neither counts as
    // completed nor advances the level number. Without a manager the level is treated as an
    // ordinary one.
    const bool jeep = manager != nullptr && manager->isJeepLevel;
    if (!jeep) {
        ++completedLevelCount;
    }
    if (CurrentSafariLevelData) {
        CurrentSafariLevelData->IsPlayed(true);
        // This runs before the number is advanced, hence the + 1: with 12 stored the record
        // receives 13, the number an ordinary level stores further down.
        CurrentSafariLevelData->CompletedLevel(LevelNumber() + 1);
    }
    // Cleared before the events, so a handler that reports success or failure again is ignored and
    // the level ends once.
    isGamePlay = false;
    OnLevelFinished.Raise();
    OnLevelCompleted.Raise();
    MyAnalyticController::SendPlayerDifficulty();
    if (!jeep) {
        // Advanced after the events, so their handlers still read the number of the level just
        // played.
        LevelNumber(LevelNumber() + 1);
    }
    GameMissionsBrain::StepUpCustomMission(std::string(CompleteLevelMission), 1);

    // The camera's handle is copied out because the delayed step may run after the manager is
    // gone; it then looks the object up again.
    const Engine::ObjectHandle ragdollCamera = manager != nullptr ? manager->ragdollCamera : Engine::ObjectHandle();
    // The extra times add up: 0.2 seconds normally, 2.2 with a ragdoll animal, 1.2 when saving the
    // girl, 3.2 with both.
    double wait = 0.2;
    if (manager != nullptr && manager->isRagdollAnimalLevel) {
        wait += 2.0;
    }
    if (manager != nullptr && manager->isSaveTheGirlLevel) {
        wait += 1.0;
    }
    AfterGameTime(
        wait,
        [ragdollCamera] {
            if (Engine::Object* camera = ragdollCamera.Get()) {
                camera->SetActive(true);
            }
        },
        &OpenSuccessScreens);
}

void LevelsBrain::FailLevel(std::int32_t failStage, const std::string& failReason) {
    if (!isGamePlay) {
        return;
    }
    isGamePlay = false;
    // Set before the events, so a handler that calls RestartLevel finds the failure recorded and
    // does not raise OnLevelFinished for it again.
    isLevelFailed = true;
    if (auto* ui = UIBrain::Instance()) {
        ui->OnFailedLevel();
    }
    LevelUtility::StopLevelTimer();
    OnLevelFailed.Raise(failStage, failReason);
    OnLevelFinished.Raise();
    MyAnalyticController::SendPlayerDifficulty();
}

void LevelsBrain::SkipLevel() {
    // The reverse of the other endings: a skip is accepted only while no level is in play, for
    // example after a failure.
    if (isGamePlay) {
        return;
    }
    ++completedLevelCount;
    OnLevelSkipped.Raise();
    OnLevelFinished.Raise();
    LevelNumber(LevelNumber() + 1);
    GameMissionsBrain::StepUpCustomMission(std::string(CompleteLevelMission), 1);
    AfterGameTime(0.2, {}, &OpenSuccessScreens);
}

void LevelsBrain::RestartLevel() {
    // After a failure FailLevel has already raised OnLevelFinished and sent the difficulty; only a
    // restart without one still owes them.
    if (!isLevelFailed) {
        OnLevelRestarted.Raise();
        OnLevelFinished.Raise();
        MyAnalyticController::SendPlayerDifficulty();
    }
    LevelUtility::StopLevelTimer();
    SetLevel(LevelNumber());
}

} // namespace Kestrine
