#pragma once
// The rating module: asks the player to rate the game, either by opening the store's in-app
// review flow at once (the non-biased request) or by first showing the game's own prompt (the
// biased request, ArbelConfig::UseBiasedRequest) and opening the review flow only for a player who
// says they will rate. Once the review flow has been started, or the player asked not to be asked
// again (or rated below the minimum), the preference "DontAskAgain" holds 1 and no request asks
// again on this device; the ask-later answer keeps asking.
//
//     Arbel::RequestJudgement([] { /* the request is over, whatever happened */ });
//
// Requests do not depend on the module's state: they work before, and without, its start-up.
// onDismiss (which may be empty) is called exactly once on every path: at once when the player is
// not asked, after the review flow ends (also when it fails, and also when the store could not
// even give a review information), or after the prompt's answer. What onDismiss throws is logged
// and stays with it. The start-up waits for remote configuration (whatever its outcome) and then
// reports Initialized. Main thread only.

#include <functional>
#include <memory>
#include <string_view>

#include "Engagement/Arbel/ArbelConfig.h"
#include "Engagement/Arbel/ArbelDebugger.h"
#include "Engagement/Arbel/Views/RatingPromptBase.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Module.h"
#include "Platform/Review/IReviewManager.h"

namespace QuillmereGames::ArbelModule {

class Arbel final : public Module<Arbel, ArbelConfig, ArbelDebugger> {
    using Base = Module<Arbel, ArbelConfig, ArbelDebugger>;
    friend Base;

public:
    using OnDismiss = std::function<void()>;

    static constexpr std::string_view ClassName = "Arbel";
    /// The launch entry that registers the prompt templates.
    static constexpr std::string_view TemplatesEntryName = "RatingPromptTemplates.Register";
    /// The preference that ends the asking: 1 never ask again, 0 (or absent) may ask.
    static constexpr std::string_view DontAskAgainKey = "DontAskAgain";
    static constexpr std::string_view RemoteConfigRequiredLine =
        "Zephyrine is required for Arbel. Will continue after Zephyrine initialization";
    /// Written when the configured prompt template cannot be made.
    static constexpr std::string_view NoPromptLine = "The rating prompt cannot be created: ";

    static inline const Logging::AddToLoggerConfigAttribute LoggerConfig{
        std::string(ClassName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using Base::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override { return Logging::LogManager::GetLogger(ClassName); }

    /// The biased request when the configuration asks for it, else the non-biased one.
    static void RequestJudgement(OnDismiss onDismiss = {});
    /// The game's prompt first; the review flow only after WillRate.
    static void RequestBiasedJudgement(OnDismiss onDismiss);
    /// The store's review flow at once.
    static void RequestNonBiasedJudgement(OnDismiss onDismiss);

    static bool DontAskAgain();
    /// Writes "DontAskAgain" (1 or 0), committed at once.
    static void DontAskAgain(bool value);

    /// The prompt of the biased request under way; reads empty once it is gone.
    static Engine::Handle<Views::RatingPromptBase> ActivePrompt();

    /// What the launch entry does: the debugger, the registration with remote configuration, then
    /// "Auto Initializing" and Initialize() when the configuration asks for it.
    static void Inject();

protected:
    void Initialize(SetResult setResult) override;

private:
    Arbel() = default;

    static Engine::Routine ReviewFlow(std::shared_ptr<Platform::Review::IReviewManager> manager, OnDismiss onDismiss);
    static void Dismiss(const OnDismiss& onDismiss);
    static void OnPromptAnswer(Engine::ObjectHandle prompt, Views::UserResponse response, const OnDismiss& onDismiss);

    Engine::Handle<Views::RatingPromptBase> activePrompt_;
    // Waiters on other modules check it: a module gone by a process reset is never called.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::ArbelModule
