#pragma once
// The popup that asks (soft) or forces (forced) an outdated version to update, on the root of the
// popup template. Forced, it shows only the update button, ignores the back key and never closes;
// soft, it shows the update and skip buttons, owns the back key (GlobalEventsManager::ActiveUI
// "UpdateRequiredPopup") while it is active, and a skip (its button, or the back key when the
// configuration allows it and the popup owns the back key) plays the "close" animation, raises
// Closed at once and destroys the popup 0.15 seconds of game time later. The update buttons open
// the configured store page; the popup stays either way. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engagement/AuthoringIssue.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Button.h"
#include "Foundation/Modules/GameEvent.h"

namespace QuillmereGames::WardellModule {

class UpdateRequiredPopup : public Engine::Component {
public:
    static constexpr std::string_view ClassName = "UpdateRequiredPopup";
    /// The animator trigger of the closing animation.
    static constexpr std::string_view CloseTrigger = "close";
    /// Game seconds from a skip to the popup's end.
    static constexpr double CloseDelaySeconds = 0.15;

    /// Raised when a popup starts closing; shared by all popups.
    static Utilities::GameEvent<>& Closed();

    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<Engine::Button> updateButton;
    Engine::Handle<Engine::Button> skipVersionButton;
    Engine::Handle<Engine::Button> updateSoftButton;

    /// Copied from the configuration when the popup becomes active.
    bool ForceUpdate() const { return _forceUpdate; }
    bool IsClosing() const { return closing_; }

    /// The template's authoring check (see the source for the messages).
    virtual Engagement::AuthoringIssues Validate() const;

    virtual void OnUpdateClick();
    virtual void OnSkipVersionButton();

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual Engine::Routine CloseRoutine();
    virtual void RaiseCloseEvent();

    bool _forceUpdate = false;

private:
    void OnSystemBackButtonClicked(const std::string& activeUi);
    void ListenToBackKey(bool listen);
    void Connect(const Engine::Handle<Engine::Button>& button, std::uint64_t& subscription, bool update);
    static void Disconnect(const Engine::Handle<Engine::Button>& button, std::uint64_t& subscription);
    static void Show(const Engine::Handle<Engine::Button>& button, bool shown);

    std::uint64_t updateSubscription_ = 0;
    std::uint64_t skipSubscription_ = 0;
    std::uint64_t updateSoftSubscription_ = 0;
    bool listeningToBackKey_ = false;
    bool closing_ = false;
};

} // namespace QuillmereGames::WardellModule
