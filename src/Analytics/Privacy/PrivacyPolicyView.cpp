/*
 * Runs the privacy popup from creation to destruction. Awake hooks the animator's clip events,
 * starts listening to the back key, claims the active UI name and opens the view. The back key and
 * the close button both lead to Close, and closing ends in OnClosed, called by the clip event or
 * directly when there is no animator. The flags and the subscription id keep repeated calls from
 * acting twice.
 */
#include "Analytics/Privacy/PrivacyPolicyView.h"

#include "Analytics/Privacy/PrivacyPolicy.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Foundation/Runtime/GlobalEventsManager.h"

namespace QuillmereGames::PrivacyPolicyPopup {

Utilities::GameEvent<>& PrivacyPolicyView::OnClosing() {
    // Allocated once and not deleted, so a view that closes during shutdown still finds it. The
    // registered handler empties the subscriber list instead.
    static auto& event = *new Utilities::GameEvent<>();
    static const bool registered = [] {
        Engine::ProcessState::Register("PrivacyPolicyView.OnClosing", [] { event.Clear(); });
        return true;
    }();
    (void)registered;
    return event;
}

std::string PrivacyPolicyView::Title() const {
    const Engine::Label* label = title.Get();
    return label != nullptr ? label->text : std::string();
}

// With no label assigned the text is dropped, and the getter then returns an empty string.
void PrivacyPolicyView::Title(std::string value) {
    if (Engine::Label* label = title.Get()) {
        label->text = std::move(value);
    }
}

std::string PrivacyPolicyView::Text() const {
    const Engine::MarkdownLabel* renderer = markdownRenderer.Get();
    return renderer != nullptr ? renderer->Text() : std::string();
}

void PrivacyPolicyView::Text(std::string value) {
    if (Engine::MarkdownLabel* renderer = markdownRenderer.Get()) {
        renderer->SetText(std::move(value));
    }
}

void PrivacyPolicyView::Awake() {
    BaseView::Awake();
    if (Engine::Animator* clips = animator.Get()) {
        clips->AddEventHandler(
            std::string(OpenedEvent), [this](const Engine::AnimationEvent&) { OnOpenComplete(); }, GetLifetime());
        clips->AddEventHandler(
            std::string(ClosedEvent), [this](const Engine::AnimationEvent&) { OnClosed(); }, GetLifetime());
    }
    ListenToBackKey(true);
    GlobalEventsManager::ActiveUI(std::string(ClassName));
    Open();
}

void PrivacyPolicyView::OnDestroy() {
    ListenToBackKey(false);
    RemoveHandlers();
}

void PrivacyPolicyView::ListenToBackKey(bool listen) {
    // Repeated requests stop here, so a view holds at most one subscription and OnDestroy can
    // follow OnClosed.
    if (listen == listeningToBackKey_) {
        return;
    }
    listeningToBackKey_ = listen;
    // Both branches build this from the same object and method, which is what lets Unsubscribe
    // match the earlier Subscribe.
    const Utilities::GameEvent<std::string>::EventCallback callback(this,
                                                                    &PrivacyPolicyView::OnSystemBackButtonClicked);
    if (listen) {
        GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Subscribe(callback);
    } else {
        GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Unsubscribe(callback);
    }
}

void PrivacyPolicyView::OnSystemBackButtonClicked(const std::string& activeUi) {
    const auto config = PrivacyPolicy::Config();
    if (activeUi == ClassName && config != nullptr && config->_androidSystemBackButtonEnabled) {
        Close();
    }
}

void PrivacyPolicyView::Close() {
    // Another view may have claimed the name since; clearing it then would take the back key from
    // that view.
    if (GlobalEventsManager::ActiveUI() == ClassName) {
        GlobalEventsManager::ActiveUI(std::string());
    }
    BaseView::Close();
}

void PrivacyPolicyView::InitiateOpen() {
    if (!ContentRoot) {
        ReportMissing("ContentRoot");
        return;
    }
    OnOpenBegin.Raise();
    ContentEnabled(true);
    BgLock(true);
    // Without an animator no clip event reports the end of opening, so it is reported here.
    if (animator.Get() == nullptr) {
        OnOpenComplete();
    }
}

void PrivacyPolicyView::InitiateClose() {
    OnCloseBegin.Raise();
    Engine::Animator* clips = animator.Get();
    if (clips != nullptr) {
        clips->SetTrigger(CloseTrigger);
    }
    OnClosing().Raise();
    // Comes last because OnClosed destroys the popup.
    if (clips == nullptr) {
        OnClosed();
    }
}

void PrivacyPolicyView::InitiateReset() {
    ContentEnabled(false);
    BgLock(false);
}

void PrivacyPolicyView::AddHandlers() {
    if (Engine::Button* button = closeButton.Get(); button != nullptr && closeSubscription_ == 0) {
        closeSubscription_ = button->onClick.Subscribe([this] { Close(); }, GetLifetime());
    }
}

void PrivacyPolicyView::RemoveHandlers() {
    if (closeSubscription_ != 0) {
        if (Engine::Button* button = closeButton.Get()) {
            button->onClick.Unsubscribe(closeSubscription_);
        }
        // Reset even when the button is gone, so that AddHandlers can subscribe again.
        closeSubscription_ = 0;
    }
}

void PrivacyPolicyView::OnClosed() {
    // A clip event can arrive twice; the flag limits completion and Destroy to one run.
    if (closed_) {
        return;
    }
    closed_ = true;
    ListenToBackKey(false);
    OnCloseComplete();
    Engine::Object::Destroy(GetObject());
}

} // namespace QuillmereGames::PrivacyPolicyPopup
