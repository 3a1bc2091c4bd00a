/*
 * Carries a rating request from the first call to the caller's dismiss callback. RequestJudgement
 * picks the path: the non-biased one runs ReviewFlow as a coroutine, while the biased one shows a
 * prompt whose answer arrives in OnPromptAnswer and joins the non-biased path on WillRate. The
 * stored "DontAskAgain" preference gates both paths, so the order in which it is read and written
 * matters. The module instance holds only the handle of the prompt under way. Launch entries and
 * the diagnostics entries are set up here as well.
 */
#include "Engagement/Arbel/Arbel.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engagement/Arbel/Views/RatingPromptTemplates.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Runtime/CoroutineExtensions.h"
#include "Foundation/Startup/ModuleWaiting.h"

namespace QuillmereGames::ArbelModule {

namespace {

using Platform::Review::ReviewErrorCode;
using Views::UserResponse;

// Nothing reads this constant; its initializer does the registration during static initialization,
// before any launch phase runs.
[[maybe_unused]] const bool launchEntry =
    Arbel::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Register);
// The templates have to be registered before a biased request can instantiate one by its path.
[[maybe_unused]] const bool templatesEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, std::string(Arbel::TemplatesEntryName),
                             [] { Views::RatingPromptTemplates::Register(); });

void LogError(ReviewErrorCode error) {
    Arbel::Instance().Logger()->Error(std::string(Platform::Review::ToString(error)));
}

} // namespace

void Arbel::Inject() {
    RunLaunchEntry(RemoteConfigRegistration::Register);
}

// The result is reported only from the wait's callback. setResult is moved into that callback and
// must not be used here afterwards.
void Arbel::Initialize(SetResult setResult) {
    // A build without remote configuration has nothing to wait for.
    WaitForModule(ModuleType::Zephyrine, Logger(), RemoteConfigRequiredLine, Utilities::LifetimeGuard(alive_),
                  Utilities::Delegate<void()>(
                      [setResult = std::move(setResult)] { setResult(InitializationResult::Initialized); }));
}

bool Arbel::DontAskAgain() {
    return Engine::Preferences::GetInt(DontAskAgainKey, 0) != 0;
}

void Arbel::DontAskAgain(bool value) {
    // Committed at once: a player who left the review flow must not be asked again after a crash.
    Engine::Preferences::SetInt(DontAskAgainKey, value ? 1 : 0);
    Engine::Preferences::Save();
}

Engine::Handle<Views::RatingPromptBase> Arbel::ActivePrompt() {
    return Instance().activePrompt_;
}

// An empty callback is skipped, since calling an empty std::function throws. SafeCall keeps an
// exception from the callback inside, so the steps that callers run after Dismiss, such as storing
// the preference, still happen.
void Arbel::Dismiss(const OnDismiss& onDismiss) {
    if (onDismiss) {
        Engine::SafeCall([&onDismiss] { onDismiss(); });
    }
}

void Arbel::RequestJudgement(OnDismiss onDismiss) {
    const auto config = Config();
    // Without a configuration the request takes the non-biased path, which needs no template.
    if (config != nullptr && config->UseBiasedRequest()) {
        RequestBiasedJudgement(std::move(onDismiss));
    } else {
        RequestNonBiasedJudgement(std::move(onDismiss));
    }
}

void Arbel::RequestNonBiasedJudgement(OnDismiss onDismiss) {
    if (DontAskAgain()) {
        Dismiss(onDismiss);
        return;
    }
    // Set before anything is shown: whatever the flow's outcome, this player is not asked again.
    DontAskAgain(true);
    auto manager = Platform::Review::ReviewPlatform::Current()->CreateReviewManager();
    if (!manager) {
        Dismiss(onDismiss);
        return;
    }
    const auto routine = Coroutines::Extensions::Start(ReviewFlow(std::move(manager), onDismiss));
    (void)routine;
}

// Both parameters are taken by value so that the coroutine frame owns them: the manager and the
// callback must outlive the caller, which returns while the flow is suspended.
Engine::Routine Arbel::ReviewFlow(std::shared_ptr<Platform::Review::IReviewManager> manager, OnDismiss onDismiss) {
    const auto request = manager->RequestReviewFlow();
    co_await request;
    if (request == nullptr || !request->IsSuccessful() || !request->GetResult()) {
        // The request's own error is logged when it has one. A request that reports NoError but
        // carries no result is logged as InvalidRequest.
        LogError(request != nullptr && request->Error() != ReviewErrorCode::NoError ? request->Error()
                                                                                    : ReviewErrorCode::InvalidRequest);
        // The caller hears the end of the request here too: a request that could not even reach
        // the review flow is still over.
        Dismiss(onDismiss);
        co_return;
    }
    const auto launch = manager->LaunchReviewFlow(*request->GetResult());
    co_await launch;
    // The caller is told before the launch is examined, so a failed launch changes only the log.
    Dismiss(onDismiss);
    if (launch == nullptr) {
        LogError(ReviewErrorCode::InvalidRequest);
    } else if (launch->Error() != ReviewErrorCode::NoError) {
        LogError(launch->Error());
    }
}

void Arbel::RequestBiasedJudgement(OnDismiss onDismiss) {
    // Checked before the prompt is made; otherwise a player could answer WillRate and then be
    // turned away by the same check in RequestNonBiasedJudgement.
    if (DontAskAgain()) {
        Dismiss(onDismiss);
        return;
    }
    const auto config = Config();
    const std::string path = config != nullptr ? config->PromptPrefab() : std::string();
    auto* prompt = Engine::Prototypes::Instantiate<Views::RatingPromptBase>(path);
    if (prompt == nullptr) {
        Instance().Logger()->Error(std::string(NoPromptLine) + (path.empty() ? "no template is set" : path));
        Dismiss(onDismiss);
        return;
    }
    // Stored before AskForRating because the answer clears it; in the other order, an answer given
    // during that call would leave an old handle behind.
    Instance().activePrompt_ = Engine::Handle<Views::RatingPromptBase>(prompt);
    // The answer callback keeps a handle, not a pointer, so it can tell whether the prompt's
    // object still exists when the answer comes.
    const Engine::ObjectHandle object(prompt->GetObject());
    prompt->AskForRating([object, onDismiss = std::move(onDismiss)](UserResponse response) {
        OnPromptAnswer(object, response, onDismiss);
    });
}

void Arbel::OnPromptAnswer(Engine::ObjectHandle prompt, UserResponse response, const OnDismiss& onDismiss) {
    if (Engine::Object* object = prompt.Get()) {
        Engine::Object::Destroy(object);
    }
    // Cleared before the switch: a dismiss callback may start another biased request, and clearing
    // later would wipe the handle of that new prompt.
    Instance().activePrompt_ = {};
    switch (response) {
    case UserResponse::WillRate:
        // The request must come before the write. With the preference already 1,
        // RequestNonBiasedJudgement would dismiss at once and the review flow would never open.
        RequestNonBiasedJudgement(onDismiss);
        DontAskAgain(true);
        break;
    case UserResponse::WontRate:
        Dismiss(onDismiss);
        break;
    case UserResponse::DontAskMeAgain:
        Dismiss(onDismiss);
        DontAskAgain(true);
        break;
    }
}

void ArbelDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    AddRequiredView("DontAskAgain", [] { return Arbel::DontAskAgain(); });
}

void ArbelDebugger::InitializeOptionalParameters() {
    AddOptionalButton("RequestJudgement", [] {
        Arbel::RequestJudgement([] { Arbel::Instance().Logger()->Debug("Judgement Dismissed"); });
    });
    AddOptionalView("UseBiasedRequest", [] {
        const auto config = Arbel::Config();
        return config != nullptr && config->UseBiasedRequestAndroid;
    });
    AddOptionalView("MinimumStarsRequired", [] {
        const auto config = Arbel::Config();
        // With no configuration the panel shows the built-in default, 4, taken from a fresh
        // ArbelConfig.
        return config != nullptr ? config->MinimumStarsRequired : ArbelConfig{}.MinimumStarsRequired;
    });
}

} // namespace QuillmereGames::ArbelModule
