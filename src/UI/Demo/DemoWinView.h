#pragma once
// The demo win screen's view: an animated view (open and close states of its animator) with a
// close button, the gold and title labels the controller writes, and sub-views that follow the
// screen (closed as it begins closing, reset as it begins opening, opened once it is open). While
// bound, a click on the close button raises OnCloseClick. Main thread only.

#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Foundation/Modules/GameEvent.h"
#include "UI/Demo/DemoWinModel.h"
#include "UI/Framework/AnimatedView.h"

namespace QuillmereGames::RavenskCore::Demo {

class DemoWinView : public AnimatedView<DemoWinModel> {
public:
    Engine::Handle<Engine::Button> _closeButton;
    Engine::Handle<Engine::Label> CurrentGoldText;
    Engine::Handle<Engine::Label> TitleText;
    /// Views that follow this one.
    std::vector<Engine::Handle<View<>>> subviews;

    Utilities::GameEvent<> OnCloseClick;

protected:
    void AddHandlers() override;
    void RemoveHandlers() override;

private:
    Engine::Event<>::SubscriptionId closeClick_ = 0;
    Engine::Handle<Engine::Button> subscribedButton_;
};

} // namespace QuillmereGames::RavenskCore::Demo
