#pragma once
// The visible half of the stand-in consent prompt: a screen-framework view with the question and
// the accept and decline buttons. While it is open (bound), a tap on either button raises
// OnAnswer with true for accept and false for decline. It opens and closes at once. Main thread only.

#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Foundation/Modules/GameEvent.h"
#include "UI/Framework/EmptyView.h"

namespace QuillmereGames::DataUsageConsentModule {

class ConsentAnswerView final : public RavenskCore::EmptyView<> {
public:
    Engine::Handle<Engine::Label> questionText;
    Engine::Handle<Engine::Button> acceptButton;
    Engine::Handle<Engine::Button> declineButton;

    Utilities::GameEvent<bool> OnAnswer;

protected:
    void AddHandlers() override;
    void RemoveHandlers() override;

private:
    struct Subscription {
        Engine::Handle<Engine::Button> button;
        Engine::Event<>::SubscriptionId id = 0;
    };
    Subscription Listen(const Engine::Handle<Engine::Button>& button, bool accepted);
    static void Forget(Subscription& subscription);

    Subscription accept_;
    Subscription decline_;
};

} // namespace QuillmereGames::DataUsageConsentModule
