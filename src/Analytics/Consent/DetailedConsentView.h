#pragma once
// The game's own consent prompt, the template the consent module opens in its default flow
// ("Ravensk/DetailedConsentView"). It greets the player with the product name, shows the consent
// paragraph whose "privacy" and "terms" links open the privacy module's documents, and offers one
// answer: its button records Yes and plays the closing animation, at whose end the template calls
// OnClose and the module's dismissal callback runs. Tapping a link never changes the answer. Main
// thread only.

#include <cstdint>
#include <string_view>

#include "Analytics/Consent/ConsentPromptViewBase.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RichLabel.h"

namespace QuillmereGames::DataUsageConsentModule {

class DetailedConsentView final : public ConsentPromptViewBase, public Engine::IPointerClickHandler {
public:
    /// The prompt's template.
    static constexpr std::string_view PrototypePath = "Ravensk/DetailedConsentView";
    /// The animator parameter that starts the closing animation, and the clip event at its end.
    static constexpr std::string_view close = "close";
    static constexpr std::string_view ClosedEvent = "OnClose";
    /// Seconds of the closing animation.
    static constexpr float CloseSeconds = 0.3f;

    /// Registers the template at PrototypePath (again after a reset).
    static void RegisterPrototype();

    Engine::Handle<Engine::Animator> popupAnimator;
    /// Consent Page.
    Engine::Handle<Engine::Label> thanksForDownloadingText;
    Engine::Handle<Engine::RichLabel> consentText;
    /// Button.
    Engine::Handle<Engine::Button> okButton;

    void Initialize() override;
    void OnOkClick();
    /// The template calls it once the prompt has closed.
    void OnClose();
    void OnPointerClick(Engine::PointerEventData& pointer) override;
    static void OpenPrivacyPolicy();
    static void OpenTermsAndConditions();
    void DisposeConsentPage();

    /// The template's authoring check: logs what is missing through the engine's log.
    void OnValidate() const;

protected:
    void OnDisable() override;

private:
    std::uint64_t okSubscription_ = 0;
};

} // namespace QuillmereGames::DataUsageConsentModule
