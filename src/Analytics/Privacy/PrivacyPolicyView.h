#pragma once
// The privacy popup: a view of the screen framework carried by the root of the two popup templates
// (portrait and wide). It opens as soon as it is created, owns the back key while it is shown
// (GlobalEventsManager::ActiveUI "PrivacyPolicyView"), and closes from its close button or the back
// key; closing plays the animator's "close" animation, whose end (OnClosed) destroys the popup.
// A template without an animator closes at once. Main thread only.

#include <string>
#include <string_view>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/MarkdownLabel.h"
#include "Foundation/Modules/GameEvent.h"
#include "UI/Framework/BaseView.h"

namespace QuillmereGames::PrivacyPolicyPopup {

class PrivacyPolicyView final : public RavenskCore::BaseView<> {
public:
    static constexpr std::string_view ClassName = "PrivacyPolicyView";
    /// The animator trigger that starts the closing animation.
    static constexpr std::string_view CloseTrigger = "close";
    /// Clip events the templates' animations call at their ends.
    static constexpr std::string_view OpenedEvent = "OnOpened";
    static constexpr std::string_view ClosedEvent = "OnClosed";

    /// Raised when a popup starts closing.
    static Utilities::GameEvent<>& OnClosing();

    Engine::Handle<Engine::Label> title;
    Engine::Handle<Engine::MarkdownLabel> markdownRenderer;
    Engine::Handle<Engine::Button> closeButton;
    Engine::Handle<Engine::Animator> animator;

    std::string Title() const;
    void Title(std::string value);
    /// The markdown source shown.
    std::string Text() const;
    void Text(std::string value);

    /// Gives up the back key (when it owns it), disconnects the close button, starts the closing
    /// animation and raises OnClosing.
    void Close() override;
    /// The end of the closing animation: stops listening to the back key and destroys the popup.
    void OnClosed();

protected:
    void Awake() override;
    void OnDestroy() override;

    void InitiateOpen() override;
    void InitiateClose() override;
    void InitiateReset() override;
    void AddHandlers() override;
    void RemoveHandlers() override;

private:
    void OnSystemBackButtonClicked(const std::string& activeUi);
    void ListenToBackKey(bool listen);

    Engine::Event<>::SubscriptionId closeSubscription_ = 0;
    bool listeningToBackKey_ = false;
    bool closed_ = false;
};

} // namespace QuillmereGames::PrivacyPolicyPopup
