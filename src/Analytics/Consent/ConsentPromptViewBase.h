#pragma once
// The component every consent prompt template carries at its root. The consent module creates the
// template, calls Initialize(), then sets OnPromptDismissed; the prompt records the player's
// answer (DataUsageConsentManager::SetUserConsent) and reports its dismissal through
// NotifyPromptDismissed, after which the module destroys the prompt. Main thread only.

#include <functional>

#include "Engine/Core/Component.h"

namespace QuillmereGames::DataUsageConsentModule {

class ConsentPromptViewBase : public Engine::Component {
public:
    /// Prepares the prompt after it was created.
    virtual void Initialize() = 0;

    /// One callback slot: assigning replaces the previous callback.
    std::function<void()> OnPromptDismissed;

protected:
    /// Calls OnPromptDismissed when it is set.
    void NotifyPromptDismissed();
};

} // namespace QuillmereGames::DataUsageConsentModule
