/*
 * Runs the life of the update popup, from choosing its buttons to destroying itself. Enabling
 * copies the force flag from the configuration, shows the matching buttons and connects their
 * clicks; disabling undoes the connections. A skip, by button or back key, ends in
 * OnSkipVersionButton, which starts the closing routine, and that routine raises the static Closed
 * event that the module listens to. An update click just opens the store page and leaves the
 * popup's state untouched.
 */
#include "Engagement/Wardell/UpdateRequiredPopup.h"

#include "Engagement/Wardell/Wardell.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Web/UrlOpener.h"
#include "Foundation/Runtime/GlobalEventsManager.h"

namespace QuillmereGames::WardellModule {

Utilities::GameEvent<>& UpdateRequiredPopup::Closed() {
    // Allocated once and never deleted, so the reference stays usable while other statics are
    // being destroyed at exit.
    static auto& event = *new Utilities::GameEvent<>();
    // The static initializer runs once, so repeated calls to Closed() do not register the reset
    // action again.
    static const bool registered = [] {
        Engine::ProcessState::Register("UpdateRequiredPopup.Closed", [] { event.Clear(); });
        return true;
    }();
    (void)registered;
    return event;
}

// Collects all the problems found instead of stopping at the first, so one pass lists everything
// to repair in the template.
Engagement::AuthoringIssues UpdateRequiredPopup::Validate() const {
    using Severity = Engagement::AuthoringIssue::Severity;
    Engagement::AuthoringIssues issues;
    if (animator.Get() == nullptr) {
        issues.push_back({Severity::Error, "Animator component is missing."});
    }
    if (updateButton.Get() == nullptr) {
        issues.push_back({Severity::Error, "updateButton is null."});
    }
    if (skipVersionButton.Get() == nullptr) {
        issues.push_back({Severity::Error, "skipVersionButton is null."});
    }
    if (updateSoftButton.Get() == nullptr) {
        issues.push_back({Severity::Error, "updateSoftButton is null."});
    }
    // A missing configuration adds no issue here; the link is judged only when there is one to
    // read.
    if (const auto config = Wardell::Config(); config != nullptr && config->playStoreLink.empty()) {
        issues.push_back({Severity::Error, "playStoreLink is empty."});
    }
    return issues;
}

void UpdateRequiredPopup::Show(const Engine::Handle<Engine::Button>& button, bool shown) {
    if (Engine::Button* target = button.Get()) {
        target->GetObject()->SetActive(shown);
    }
}

void UpdateRequiredPopup::Connect(const Engine::Handle<Engine::Button>& button, std::uint64_t& subscription,
                                  bool update) {
    Engine::Button* target = button.Get();
    // Zero means not connected. A second Connect without a Disconnect between them returns here,
    // so one click cannot run its handler twice.
    if (target == nullptr || subscription != 0) {
        return;
    }
    if (update) {
        subscription = target->onClick.Subscribe([this] { OnUpdateClick(); }, GetLifetime());
    } else {
        subscription = target->onClick.Subscribe([this] { OnSkipVersionButton(); }, GetLifetime());
    }
}

void UpdateRequiredPopup::Disconnect(const Engine::Handle<Engine::Button>& button, std::uint64_t& subscription) {
    if (subscription == 0) {
        return;
    }
    if (Engine::Button* target = button.Get()) {
        target->onClick.Unsubscribe(subscription);
    }
    // Cleared even when the button is already gone; otherwise a later Connect would take the old
    // id for a live subscription.
    subscription = 0;
}

void UpdateRequiredPopup::OnEnable() {
    const auto config = Wardell::Config();
    // Without a configuration the popup falls back to the soft form, which can be skipped.
    _forceUpdate = config != nullptr && config->forceUpdate;
    Show(updateButton, _forceUpdate);
    Show(updateSoftButton, !_forceUpdate);
    Show(skipVersionButton, !_forceUpdate);
    Connect(updateButton, updateSubscription_, true);
    Connect(updateSoftButton, updateSoftSubscription_, true);
    Connect(skipVersionButton, skipSubscription_, false);
    if (!_forceUpdate) {
        ListenToBackKey(true);
        GlobalEventsManager::ActiveUI(std::string(ClassName));
    }
}

void UpdateRequiredPopup::OnDisable() {
    Disconnect(updateButton, updateSubscription_);
    Disconnect(updateSoftButton, updateSoftSubscription_);
    Disconnect(skipVersionButton, skipSubscription_);
    // For a forced popup the flag is already false, so this returns without touching the event.
    ListenToBackKey(false);
}

void UpdateRequiredPopup::ListenToBackKey(bool listen) {
    if (listen == listeningToBackKey_) {
        return;
    }
    listeningToBackKey_ = listen;
    // Built the same way for both branches, because Unsubscribe has to be given the same object
    // and method that were subscribed.
    const Utilities::GameEvent<std::string>::EventCallback callback(this,
                                                                    &UpdateRequiredPopup::OnSystemBackButtonClicked);
    if (listen) {
        GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Subscribe(callback);
    } else {
        GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Unsubscribe(callback);
    }
}

void UpdateRequiredPopup::OnSystemBackButtonClicked(const std::string& activeUi) {
    const auto config = Wardell::Config();
    // The name must equal the one OnEnable passed to ActiveUI, so a back press meant for another
    // screen is ignored.
    if (activeUi == ClassName && config != nullptr && config->_androidSystemBackButtonEnabled && !_forceUpdate) {
        OnSkipVersionButton();
    }
}

void UpdateRequiredPopup::OnUpdateClick() {
    const auto config = Wardell::Config();
    if (config == nullptr) {
        return;
    }
    // A page that cannot be opened leaves the popup up, so the player can try again.
    Engine::UrlOpener::OpenURL(config->playStoreLink);
}

void UpdateRequiredPopup::OnSkipVersionButton() {
    // The popup stays alive during the closing delay, so a second press could still arrive;
    // without this check Closed would be raised twice.
    if (closing_) {
        return;
    }
    closing_ = true;
    if (Engine::Animator* clips = animator.Get()) {
        clips->SetTrigger(CloseTrigger);
    }
    StartRoutine(CloseRoutine());
}

Engine::Routine UpdateRequiredPopup::CloseRoutine() {
    // Raised before the wait, so listeners run while the popup object still exists and start-up
    // does not wait for the animation.
    RaiseCloseEvent();
    co_await Engine::WaitSeconds{CloseDelaySeconds};
    Engine::Object::Destroy(GetObject());
}

void UpdateRequiredPopup::RaiseCloseEvent() {
    Closed().Raise();
}

} // namespace QuillmereGames::WardellModule
