/*
 * Raises OnCloseClick for clicks on the close button, remembering which button was subscribed so
 * that removal reaches that one even if _closeButton has since been pointed elsewhere.
 */
#include "UI/Demo/DemoWinView.h"

namespace QuillmereGames::RavenskCore::Demo {

void DemoWinView::AddHandlers() {
    RemoveHandlers();
    if (Engine::Button* button = _closeButton.Get()) {
        closeClick_ = button->onClick.Subscribe([this] { OnCloseClick.Raise(); }, GetLifetime());
        subscribedButton_ = button;
    }
}

void DemoWinView::RemoveHandlers() {
    if (Engine::Button* button = subscribedButton_.Get()) {
        button->onClick.Unsubscribe(closeClick_);
    }
    subscribedButton_.Reset();
    closeClick_ = 0;
}

} // namespace QuillmereGames::RavenskCore::Demo
