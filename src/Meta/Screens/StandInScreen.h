#pragma once
// The base of the stand-in screens of the meta game not built yet: an empty template at
// "Ravensk/" + the screen's class name, opening and closing as the screen framework does, each
// recorded as "<Screen>.Open" / "<Screen>.Close" (see StandInCalls). Their issues replace them in
// place.

#include <string>

#include "Engine/Prototypes/Prototypes.h"
#include "Meta/StandInCalls.h"
#include "UI/Framework/Controller.h"

namespace Kestrine {

template <class TScreen>
class StandInScreen : public QuillmereGames::RavenskCore::Controller<> {
public:
    void Open() override {
        StandInCalls::Record(std::string(TScreen::ClassName) + ".Open");
        Controller<>::Open();
    }
    void Close() override {
        StandInCalls::Record(std::string(TScreen::ClassName) + ".Close");
        Controller<>::Close();
    }

    static void RegisterTemplate() {
        Engine::Prototypes::Register<TScreen>(
            "Ravensk/" + std::string(TScreen::ClassName), [](Engine::Object& root) { root.AddComponent<TScreen>(); },
            false);
    }

protected:
    void Initialize() override { SetToUnmountOnClose = true; }
    void AddHandlers() override {}
};

} // namespace Kestrine
