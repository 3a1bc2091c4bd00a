#include "Analytics/Consent/ConsentPromptViewBase.h"

namespace QuillmereGames::DataUsageConsentModule {

void ConsentPromptViewBase::NotifyPromptDismissed() {
    if (OnPromptDismissed) {
        // A copy: the callback destroys the prompt, and with it this slot.
        const auto callback = OnPromptDismissed;
        callback();
    }
}

} // namespace QuillmereGames::DataUsageConsentModule
