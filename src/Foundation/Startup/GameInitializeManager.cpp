/*
 * Drives start-up as a chain of callbacks running beside a polling coroutine. Initialize builds
 * the list of outstanding step names and starts the coroutine that loads the game scene, then each
 * On...Ready handler starts the next modules through StartModule. Outcomes pass through
 * CompleteStep, which sends analytics, strikes the name from modules_ and raises the process-wide
 * counter. The coroutine watches that counter together with the scene's load progress and lets the
 * scene activate once both are complete. The step list and total must be in place before the
 * coroutine starts, because it compares and divides by them.
 */
#include "Foundation/Startup/GameInitializeManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Core/Application.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/QZUtility.h"
#include "Foundation/Runtime/AdIdUtility.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Foundation/Startup/BuildScenes.h"
#include "Foundation/Startup/PlayerData.h"
#include "Foundation/Startup/PlayerDataManager.h"
#include "Foundation/Startup/StartupLinks.h"

namespace QuillmereGames {

namespace {

// Kept outside the object so that the static getters can answer without an instance.
struct ProcessWide {
    bool isAdTestUser = false;
    std::int32_t initializationProgress = 0;
    float sceneLoadingProgress = 0.0f;
};

ProcessWide& Shared() {
    // Allocated once and not deleted, so the reference stays valid even while other statics are
    // being destroyed at exit.
    static ProcessWide& state = *new ProcessWide;
    // The static initializer makes the registration happen once. The registered callback assigns a
    // fresh ProcessWide in place, so references already held, such as the one in
    // LoadingSceneRoutine, see the reset values.
    static const bool registered = [] {
        Engine::ProcessState::Register("Foundation.GameInitializeManager", [] { Shared() = ProcessWide{}; });
        return true;
    }();
    (void)registered;
    return state;
}

double SecondsSince(std::chrono::system_clock::time_point start) {
    return std::chrono::duration<double>(Engine::Device::UtcNow() - start).count();
}

// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfToEven(float value) {
    const double floor = std::floor(static_cast<double>(value));
    const double fraction = static_cast<double>(value) - floor;
    double rounded = floor;
    // A fraction of exactly one half rounds up only from an odd floor: 60.5 stays 60, while 61.5
    // becomes 62. A rate of 59.94 has a fraction above one half and becomes 60.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        rounded = floor + 1.0;
    }
    return static_cast<int>(rounded);
}

// Turns a module type into the key used in modules_. The text must match the spelling in
// ModuleStepNames, or RemoveStep finds nothing and the step is never counted.
std::string StepName(ModuleType type) {
    return std::string(ModuleTypeName(type));
}

} // namespace

const std::vector<std::string>& GameInitializeManager::ModuleStepNames() {
    // These 13 names only fill the list of outstanding steps; the order in which modules start is
    // set by the On...Ready handlers. A name added here without a matching outcome would keep the
    // game scene from activating.
    static const std::vector<std::string> names{
        "PlayerDataManager",       "Zephyrine", "PrivacyPolicy", "Belvin", "Tuckery",  "Tradwell", "Arbel", "Wardell",
        "DataUsageConsentManager", "Heraldine", "Pellworth",     "Lumara", "Vibrator",
    };
    return names;
}

std::shared_ptr<Logging::ILog> GameInitializeManager::Logger() {
    return Logging::LogManager::GetLogger(ClassName);
}

std::shared_ptr<GameConfig> GameInitializeManager::Config() {
    // Only a successful load is kept. While the result is null, each call tries to load again.
    if (!config_) {
        config_ = QZUtility::LoadConfig<GameConfig>();
    }
    return config_;
}

bool GameInitializeManager::IsAdTestUser() {
    return Shared().isAdTestUser;
}

std::int32_t GameInitializeManager::InitializationProgress() {
    return Shared().initializationProgress;
}

float GameInitializeManager::SceneLoadingProgress() {
    return Shared().sceneLoadingProgress;
}

void GameInitializeManager::WhenFirstSessionDecided(FirstSessionCallback callback) {
    // The result is ignored because the session values are read from PlayerData, which also tells
    // through SessionDecided whether they can be relied on.
    PlayerDataManager::Instance().WhenReady([callback = std::move(callback)](InitializationResult) {
        if (!callback) {
            return;
        }
        const bool updated = PlayerData::IsGameUpdated();
        // An update also sets the first argument, so a caller that needs to tell a new player from
        // an updated one must look at the second.
        callback(PlayerData::FirstSession() || updated, updated, PlayerData::PreviousVersion(),
                 PlayerData::SessionDecided());
    });
}

void GameInitializeManager::Awake() {
    Engine::Object::DontDestroyOnLoad(GetObject());
}

void GameInitializeManager::Start() {
    StartRoutine(LaunchRoutine());
}

Engine::Routine GameInitializeManager::LaunchRoutine() {
    // Pacing is applied before the wait, so it is already in force during the start delay.
    ApplyFramePacing();
    co_await Engine::WaitRealSeconds{StartDelaySeconds};
    Initialize();
}

void GameInitializeManager::ApplyFramePacing() {
    const float refreshRate = static_cast<float>(Engine::Device::DisplayRefreshRate().Value());
    // A display that reports no usable rate keeps the platform's default pacing.
    if (std::isfinite(refreshRate) && refreshRate > 0.0f) {
        Engine::Application::SetTargetFrameRate(RoundHalfToEven(refreshRate));
    }
    if (Engine::Device::IsMobilePlatform()) {
        Engine::Application::SetVSyncCount(0);
    }
}

void GameInitializeManager::OnApplicationQuit() {
    PlayerData::EndFirstSession();
    AsyncSingletonBehaviour::OnApplicationQuit();
}

void GameInitializeManager::Initialize(SetResult setResult) {
    // Stored ahead of the configuration checks because both of their failure paths report through
    // it.
    setResult_ = std::move(setResult);
    if (chainStarted_) {
        // A second run would list and count every step again.
        Logger()->Error("The start-up chain has already started.");
        return;
    }
    const auto config = Config();
    if (!config) {
        Logger()->Error(MissingConfigLine);
        setResult_(InitializationResult::FailedToInitialize);
        return;
    }
    if (!BuildScenes::IsGameScene(config->sceneId)) {
        Logger()->ErrorFormat("GameConfig.sceneId {0} does not name a game scene; the start-up chain cannot run.",
                              config->sceneId);
        setResult_(InitializationResult::FailedToInitialize);
        return;
    }
    // Set only after the configuration has passed, so an attempt that failed above does not block
    // a later one.
    chainStarted_ = true;
    initializationStarted_.RaiseEach([] { Engine::LogCurrentException(); });

    // Copies the names, leaving the configured list whole while modules_ shrinks. OnPellworthReady
    // compares the two, and the completion handler takes its failure index from the configured
    // list.
    modules_ = config->CustomProcesses;
    const auto& stepNames = ModuleStepNames();
    modules_.insert(modules_.end(), stepNames.begin(), stepNames.end());
    // The extra one stands for the scene load. With two custom processes this is 2 + 13 + 1 = 16,
    // and it stays fixed as steps are removed.
    totalSteps_ = static_cast<std::int32_t>(modules_.size()) + 1;

    loadingRoutine_ = StartRoutine(LoadingSceneRoutine());

    // Taken before the player data starts, since OnPlayerDataManagerReady measures that step from
    // here and may be called at once.
    chainStart_ = Engine::Device::UtcNow();
    auto& playerData = PlayerDataManager::Instance();
    playerData.Initialize();
    playerData.WhenReady(Next(this, &GameInitializeManager::OnPlayerDataManagerReady));
}

Engine::Routine GameInitializeManager::LoadingSceneRoutine() {
    const auto loadingStart = Engine::Device::UtcNow();
    gameSceneIndex_ = Config()->sceneId;
    loadingSceneOperation_ = Engine::SceneManager::LoadSceneAsync(gameSceneIndex_, Engine::LoadSceneMode::Single);
    if (!loadingSceneOperation_) {
        Logger()->ErrorFormat("The game scene {0} could not be loaded.", gameSceneIndex_);
        co_return;
    }
    // Must precede the first wait; otherwise the scene could take over before the essential steps
    // have outcomes.
    loadingSceneOperation_->allowSceneActivation = false;
    bool sceneLoadFinished = false;
    auto& shared = Shared();
    while (true) {
        const auto& operation = *loadingSceneOperation_;
        // Can only succeed on a pass after LoadGame has allowed activation. The scene then still
        // has to finish loading before it is made active.
        if (operation.IsDone() && operation.allowSceneActivation && shared.initializationProgress >= totalSteps_ - 1) {
            Engine::SceneManager::SetActiveScene(Engine::SceneManager::GetSceneByBuildIndex(gameSceneIndex_));
            co_return;
        }
        shared.sceneLoadingProgress = operation.Progress();
        RaiseProgress();
        // Rounding up lets a partly complete scene load stand for its whole step. With 14 steps in
        // total and a load progress of 0.9, 13 completed steps give ceil(13.9) = 14 and pass,
        // while 12 give 13 and keep waiting. The flag makes the block run once, though polling
        // goes on until the scene is active.
        if (!sceneLoadFinished && shared.sceneLoadingProgress >= Engine::SceneManager::ActivationProgress &&
            std::ceil(shared.sceneLoadingProgress + static_cast<float>(shared.initializationProgress)) >=
                static_cast<float>(totalSteps_)) {
            // Subscribers are told before activation is allowed, so they run while the game scene
            // is still held back.
            initializationFinished_.RaiseEach([] { Engine::LogCurrentException(); });
            LoadGame();
            sceneLoadFinished = true;
            gameInitializationEventData_.Duration = SecondsSince(loadingStart);
            // Takes the failures known at this moment. A module that is not essential may still
            // fail later, which extends failures_ but not this record.
            gameInitializationEventData_.Result = failures_.empty() ? "Initialized" : failures_;
            SendInitializationAnalytics(gameInitializationEventData_);
        }
        co_await Engine::WaitRealSeconds{LoadingPollSeconds};
    }
}

void GameInitializeManager::LoadGame() {
    if (loadingSceneOperation_) {
        loadingSceneOperation_->allowSceneActivation = true;
    }
    if (setResult_) {
        setResult_(InitializationResult::Initialized);
    }
}

void GameInitializeManager::StartModule(ModuleType type, Next next) {
    const StartupModule module = StartupModules::Get(type);
    if (!module) {
        // A step without a module would hold the game scene back for good.
        Logger()->ErrorFormat("No module is set for {0}; its step counts as failed.", type);
        ReportModule(type, InitializationResult::FailedToInitialize, 0.0, IsEssential(type));
        if (next) {
            next(InitializationResult::FailedToInitialize);
        }
        return;
    }
    module.handler->Initialize();
    // The callback keeps the handler pointer so that the duration is read when the outcome
    // arrives, not when the module starts.
    IInitializeHandler* handler = module.handler;
    // The lambda captures a raw this pointer, so it is bound to the object's lifetime. The step is
    // reported before next runs, so it is already counted when the following module starts.
    module.waiter->WhenReady(Next([this, type, handler, next](InitializationResult result) {
                                 ReportModule(type, result, handler->InitializationDuration(), IsEssential(type));
                                 if (next) {
                                     next(result);
                                 }
                             }).BoundTo(Utilities::LifetimeGuard(GetLifetime())));
}

bool GameInitializeManager::IsEssential(ModuleType type) {
    // Only Lumara can be optional; without a configuration it is treated as optional.
    if (type != ModuleType::Lumara) {
        return true;
    }
    const auto config = Config();
    return config != nullptr && config->IsLumaraInitializationEssential;
}

void GameInitializeManager::OnPlayerDataManagerReady(InitializationResult result) {
    ReportModule(ModuleType::PlayerDataManager, result, SecondsSince(chainStart_));
    // A side branch with no follower here; OnWardellReady waits for its outcome before starting
    // Tradwell. The main chain goes on through PrivacyPolicy.
    StartModule(ModuleType::Tuckery);
    StartModule(ModuleType::PrivacyPolicy, Next(this, &GameInitializeManager::OnPrivacyPolicyReady));
}

void GameInitializeManager::OnPrivacyPolicyReady(InitializationResult) {
    StartModule(ModuleType::DataUsageConsentManager,
                Next(this, &GameInitializeManager::OnDataUsageConsentManagerReady));
}

void GameInitializeManager::OnDataUsageConsentManagerReady(InitializationResult) {
    // The shared configuration is registered before Zephyrine starts, and OnZephyrineReady reads
    // its switches only after that start has an outcome.
    StartupLinks::RegisterRemotely(Config());
    StartModule(ModuleType::Zephyrine, Next(this, &GameInitializeManager::OnZephyrineReady));
}

void GameInitializeManager::OnZephyrineReady(InitializationResult) {
    CheckAdIdAndOpenDebugMenu();
    const auto config = Config();
    // An optional Lumara is counted now, long before it starts, so the total can still be reached
    // without it. Its real outcome is later sent to analytics but cannot count twice, because its
    // name has left the list.
    if (config && !config->IsLumaraInitializationEssential && RemoveStep(StepName(ModuleType::Lumara))) {
        CountStep();
    }
    StartModule(ModuleType::Vibrator);
    StartModule(ModuleType::Wardell, Next(this, &GameInitializeManager::OnWardellReady));
}

void GameInitializeManager::OnWardellReady(InitializationResult) {
    if (const StartupModule tuckery = StartupModules::Get(ModuleType::Tuckery)) {
        // Waits on the module's waiter directly instead of calling StartModule, which would
        // initialize Tuckery and report its step a second time.
        tuckery.waiter->WhenReady(Next([this](InitializationResult) {
                                      StartModule(ModuleType::Tradwell);
                                  }).BoundTo(Utilities::LifetimeGuard(GetLifetime())));
    } else {
        StartModule(ModuleType::Tradwell);
    }
    StartModule(ModuleType::Arbel);
    const auto config = Config();
    const bool belvinNeedsInternet = config && config->IsInternetRequiredForBelvin;
    if (!belvinNeedsInternet ||
        InternetConnectionManager::IsReachable(InternetConnectionManager::NetworkReachability())) {
        StartModule(ModuleType::Belvin);
    } else {
        // A skipped module still needs an outcome, or its step would stay outstanding. It is
        // recorded as failed with a duration of zero.
        ReportModule(ModuleType::Belvin, InitializationResult::FailedToInitialize, 0.0);
    }
    StartModule(ModuleType::Heraldine);
    StartModule(ModuleType::Pellworth, Next(this, &GameInitializeManager::OnPellworthReady));
}

void GameInitializeManager::OnPellworthReady(InitializationResult) {
    StartModule(ModuleType::Lumara);
    const auto config = Config();
    if (!config || config->CustomProcesses.empty()) {
        return;
    }
    startedWaitingForCustomProcesses_.RaiseEach([] { Engine::LogCurrentException(); });
    std::string status(CustomProcessStatusLine);
    for (const auto& name : config->CustomProcesses) {
        // A process may report before this point, in which case its name has already left modules_
        // and it is listed as completed.
        const bool waiting = std::find(modules_.begin(), modules_.end(), name) != modules_.end();
        status += "\n" + name + "-" + (waiting ? "Waiting" : "Completed");
    }
    Engine::DeviceLog::Warning(status);
}

void GameInitializeManager::OnCustomProcessInitializationCompleted(const std::string& moduleName,
                                                                   InitializationResult initializationResult,
                                                                   double initializationDuration) {
    // Position in the configured list, used in the failure string: a failure of the second process
    // adds "C1|". A name that is not configured keeps -1 and adds "C-1|".
    std::int64_t index = -1;
    if (const auto config = Config()) {
        const auto& processes = config->CustomProcesses;
        if (const auto found = std::find(processes.begin(), processes.end(), moduleName); found != processes.end()) {
            index = found - processes.begin();
        }
    }
    CompleteStep(moduleName, initializationResult, initializationDuration, true);
    if (initializationResult != InitializationResult::Initialized) {
        failures_ += "C" + std::to_string(index) + "|";
    }
}

void GameInitializeManager::CheckAdIdAndOpenDebugMenu() {
    const auto config = Config();
    if (!config || !config->OpenDebugMenuOnTestDevices || config->TestDeviceIds.empty()) {
        return;
    }
    AdIdUtility::FetchAndDo(AdIdUtility::Callback(this, &GameInitializeManager::OnAdIdFetched));
}

void GameInitializeManager::OnAdIdFetched(const std::string& adId) {
    const auto config = Config();
    if (adId.empty()) {
        Logger()->Debug("Ad ID is invalid.");
        return;
    }
    // The conditional yields a temporary vector in either case, a copy of the configured ids or an
    // empty one, and the reference keeps it alive to the end of the function.
    const auto& ids = config ? config->TestDeviceIds : std::vector<std::string>{};
    if (std::find(ids.begin(), ids.end(), adId) == ids.end()) {
        Logger()->Debug("Ad Id isn't in the testers list.");
        return;
    }
    Logger()->Debug("Ad Id is in the testers list. Opening mediation debug panel.");
    // A match does no more here than set the flag returned by IsAdTestUser.
    Shared().isAdTestUser = true;
}

void GameInitializeManager::ReportModule(ModuleType type, InitializationResult result, double duration,
                                         bool essential) {
    CompleteStep(StepName(type), result, duration, essential);
    if (result != InitializationResult::Initialized) {
        // Records the numeric value of the type, so renumbering ModuleType changes the meaning of
        // failure strings. Optional modules are recorded too.
        failures_ += std::to_string(static_cast<std::int32_t>(type)) + "|";
    }
}

void GameInitializeManager::CompleteStep(const std::string& name, InitializationResult result, double duration,
                                         bool essential) {
    SendInitializationAnalytics(name, result, duration);
    // Counting depends on the removal, so a repeated report of a step that was listed once sends
    // analytics again but does not advance the progress.
    if (essential && RemoveStep(name)) {
        CountStep();
    }
}

bool GameInitializeManager::RemoveStep(const std::string& name) {
    const auto found = std::find(modules_.begin(), modules_.end(), name);
    if (found == modules_.end()) {
        return false;
    }
    modules_.erase(found);
    return true;
}

void GameInitializeManager::CountStep() {
    // Each caller has just removed a name from modules_, so the list shrinks by one for every step
    // counted.
    Shared().initializationProgress += 1;
    RaiseProgress();
}

void GameInitializeManager::RaiseProgress() {
    // The total is zero until Initialize has built the list, and dividing by it would give no
    // usable progress.
    if (totalSteps_ <= 0) {
        return;
    }
    const auto& shared = Shared();
    // With 14 steps, 7 completed and the scene half loaded, this gives 7.5 / 14, about 0.54.
    const float progress = (shared.sceneLoadingProgress + static_cast<float>(shared.initializationProgress)) /
                           static_cast<float>(totalSteps_);
    initializationProgressChanged_.RaiseEach([] { Engine::LogCurrentException(); }, progress);
}

void GameInitializeManager::SendInitializationAnalytics(const std::string& moduleName,
                                                        InitializationResult initializationResult, double duration) {
    SendInitializationAnalytics(
        ModuleInitializationData{moduleName, Utilities::EnumName(initializationResult), duration});
}

void GameInitializeManager::SendInitializationAnalytics(const ModuleInitializationData& data) {
    // The log line is written for every record; the sampling draw below decides only whether
    // analytics are sent.
    Logger()->InfoFormat(StepLine, data.Name, data.Duration, data.Result);
    const auto config = Config();
    if (config && config->SendGameInitializationAnalytics()) {
        StartupLinks::SendCustom(data);
    }
}

} // namespace QuillmereGames
