#pragma once
// The start-up chain: the one object of the start-up scene that takes the application from launch
// to the game scene. A quarter of a second (real time) after it starts it sets the frame pacing,
// then starts every service module in a fixed dependency chain, each after the outcome of the one
// it needs (player data; inventory and privacy popup; consent; remote configuration; haptics and
// forced update; rating, notifications, cross-promotion, analytics and, once the inventory has an
// outcome, purchases; after analytics, advertising). Meanwhile it loads the game scene in the
// background with activation held back, reports the progress (0 to 1) for the loading bar, and
// writes one outcome line and one analytics record per step. The chain does not judge outcomes: a
// failed step counts like a successful one and is recorded in the failure string ("4|7|C0|").
// Once every essential step has an outcome and the scene data is read, it raises
// InitializationFinished, allows the game scene to activate and reports itself Initialized; the
// loading routine then makes the game scene the active scene.
//
// Without the GameConfig asset, or with a sceneId that names no game scene, the chain does not
// run: it logs an error and reports FailedToInitialize. A module that never reports holds the game
// scene back for good. The chain's modules come from StartupModules; start-up analytics leave
// through StartupLinks. Main thread only (events may be subscribed from any thread).

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/Routine.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/AsyncSingletonBehaviour.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Startup/GameConfig.h"
#include "Foundation/Startup/ModuleInitializationData.h"
#include "Foundation/Startup/ModuleType.h"
#include "Foundation/Startup/StartupModules.h"

namespace QuillmereGames {

class GameInitializeManager : public Utilities::AsyncSingletonBehaviour<GameInitializeManager> {
public:
    static constexpr std::string_view ClassName = "GameInitializeManager";
    /// Real seconds between the start of the object and the start of the chain.
    static constexpr double StartDelaySeconds = 0.25;
    /// Real seconds between two looks at the scene load.
    static constexpr double LoadingPollSeconds = 0.1;
    /// The outcome line of a step: name, duration in seconds, result.
    static constexpr std::string_view StepLine = "{0} initialized in {1} seconds: {2}";
    static constexpr std::string_view GameInitializationName = "GameInitialization";
    static constexpr std::string_view CustomProcessStatusLine = "Custom Process Status:";
    static constexpr std::string_view MissingConfigLine =
        "GameConfig is missing (Config/GameConfig); the start-up chain cannot run.";
    /// The step names of the modules, in the order they enter the list of outstanding steps.
    static const std::vector<std::string>& ModuleStepNames();

    /// (first session or updated, updated, previous version, decided).
    using FirstSessionCallback = Utilities::Delegate<void(bool, bool, const std::string&, bool)>;

    GameInitializeManager() = default;

    using AsyncSingletonBehaviour::Initialize;

    /// The logger "GameInitializeManager".
    static std::shared_ptr<Logging::ILog> Logger();
    /// The configuration, loaded on first read and held; null while there is no asset.
    std::shared_ptr<GameConfig> Config();

    Utilities::GameEvent<>& InitializationStarted() { return initializationStarted_; }
    /// The progress from 0 to 1: (scene load progress + completed essential steps) / TotalSteps().
    Utilities::GameEvent<float>& InitializationProgressChanged() { return initializationProgressChanged_; }
    Utilities::GameEvent<>& InitializationFinished() { return initializationFinished_; }
    Utilities::GameEvent<>& StartedWaitingForCustomProcesses() { return startedWaitingForCustomProcesses_; }

    /// Once the player data is ready, calls back (when not empty) with: first session or updated;
    /// updated; the previous version (empty unless updated); whether the session was decided. When
    /// the player data could not be read the last is false and the others are false and empty:
    /// the player is neither new nor known to return. At once when it is ready already.
    static void WhenFirstSessionDecided(FirstSessionCallback callback);

    /// The game reports the end of one of GameConfig.CustomProcesses here.
    void OnCustomProcessInitializationCompleted(const std::string& moduleName,
                                                InitializationResult initializationResult,
                                                double initializationDuration);
    /// Allows the game scene to activate and reports the chain Initialized.
    void LoadGame();

    /// True when this device's advertising id is one of GameConfig.TestDeviceIds. It only opens
    /// diagnostics; it never grants anything.
    static bool IsAdTestUser();
    /// Essential steps completed.
    static std::int32_t InitializationProgress();
    /// The last progress read from the scene load.
    static float SceneLoadingProgress();

    /// Essential steps plus one for the scene load; 0 before the chain started.
    std::int32_t TotalSteps() const { return totalSteps_; }
    /// The essential steps still outstanding, in list order.
    const std::vector<std::string>& Modules() const { return modules_; }
    /// The record of the whole start-up; its Result is set when the game scene is allowed to activate.
    const ModuleInitializationData& GameInitializationEventData() const { return gameInitializationEventData_; }
    /// The failures recorded so far ("4|7|C0|"); empty when none.
    const std::string& FailureString() const { return failures_; }
    /// Build index of the game scene, read once when its load starts; -1 before.
    int GameSceneIndex() const { return gameSceneIndex_; }
    /// The background load of the game scene; null before it starts.
    const std::shared_ptr<Engine::AsyncOperation>& LoadingSceneOperation() const { return loadingSceneOperation_; }
    /// True while the loading routine runs (until the game scene is active).
    bool IsLoading() const { return loadingRoutine_.IsRunning(); }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

    void Initialize(SetResult setResult) override;

    virtual void SendInitializationAnalytics(const std::string& moduleName, InitializationResult initializationResult,
                                             double duration);
    virtual void SendInitializationAnalytics(const ModuleInitializationData& data);
    virtual Engine::Routine LoadingSceneRoutine();
    virtual void CheckAdIdAndOpenDebugMenu();

private:
    using Next = Utilities::Delegate<void(InitializationResult)>;

    Engine::Routine LaunchRoutine();
    void ApplyFramePacing();

    /// Starts the module of `type` and waits for it: its step is reported, then `next` runs.
    void StartModule(ModuleType type, Next next = {});
    bool IsEssential(ModuleType type);

    void OnPlayerDataManagerReady(InitializationResult result);
    void OnPrivacyPolicyReady(InitializationResult result);
    void OnDataUsageConsentManagerReady(InitializationResult result);
    void OnZephyrineReady(InitializationResult result);
    void OnWardellReady(InitializationResult result);
    void OnPellworthReady(InitializationResult result);
    void OnAdIdFetched(const std::string& adId);

    void ReportModule(ModuleType type, InitializationResult result, double duration, bool essential = true);
    void CompleteStep(const std::string& name, InitializationResult result, double duration, bool essential);
    /// Removes an outstanding step; false when it was not outstanding.
    bool RemoveStep(const std::string& name);
    void CountStep();
    void RaiseProgress();

    Utilities::GameEvent<> initializationStarted_;
    Utilities::GameEvent<float> initializationProgressChanged_;
    Utilities::GameEvent<> initializationFinished_;
    Utilities::GameEvent<> startedWaitingForCustomProcesses_;

    std::shared_ptr<Engine::AsyncOperation> loadingSceneOperation_;
    SetResult setResult_;
    std::int32_t totalSteps_ = 0;
    std::shared_ptr<GameConfig> config_;
    std::vector<std::string> modules_;
    ModuleInitializationData gameInitializationEventData_{std::string(GameInitializationName), {}, 0.0};
    std::string failures_;
    bool chainStarted_ = false;
    int gameSceneIndex_ = -1;
    std::chrono::system_clock::time_point chainStart_{};
    Engine::RoutineHandle loadingRoutine_;
};

} // namespace QuillmereGames
