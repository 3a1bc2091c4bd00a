// A whole screen on the framework: a template with a button and a label, mounted, opened, driven
// by taps, closed and unmounted, with the label following the model.

#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/Event.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Foundation/Modules/GameEvent.h"
#include "Support/RuntimeFixture.h"
#include "UI/Framework/Controller.h"
#include "UI/Framework/EmptyView.h"
#include "UI/Framework/Extensions.h"
#include "UI/Framework/Ravensk.h"

namespace {

using Engine::Object;
using namespace QuillmereGames::RavenskCore;
using QuillmereGames::Utilities::Delegate;

class CounterModel : public BaseModel {
protected:
    void Initialize() override { Set("Count", 0); }
};

class CounterView : public EmptyView<CounterModel> {
public:
    Engine::Handle<Engine::Button> addButton;
    Engine::Handle<Engine::Label> countLabel;
    QuillmereGames::Utilities::GameEvent<> OnAdd;

    void Initialize() override {
        Model()->Subscribe("Count", Delegate<void(bool, const ModelValue&)>(this, &CounterView::ShowCount));
    }

protected:
    void AddHandlers() override {
        addClick_ = addButton->onClick.Subscribe([this] { OnAdd.Raise(); }, GetLifetime());
    }
    void RemoveHandlers() override { addButton->onClick.Unsubscribe(addClick_); }

private:
    void ShowCount(bool, const ModelValue& value) { countLabel->text = std::to_string(value.As<int>()); }

    Engine::Event<>::SubscriptionId addClick_ = 0;
};

class CounterController : public Controller<CounterView, CounterModel> {
public:
    static constexpr std::string_view ClassName = "CounterController";

    void Open() override {
        GetObject()->SetActive(true);
        Controller::Open();
    }

protected:
    void AddHandlers() override { View()->OnAdd.Subscribe(Delegate<void()>(this, &CounterController::Add)); }

private:
    void Add() { Model()->Set("Count", Model()->Get<int>("Count") + 1); }
};

Object* Box(const std::string& name, Object* parent, glm::vec2 min, glm::vec2 size) {
    Object* object = Engine::CreateUIObject(name, parent);
    auto* rect = Engine::RectTransform::Of(object);
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = min;
    rect->sizeDelta = size;
    return object;
}

void RegisterCounterTemplate() {
    Engine::Prototypes::Register<CounterController>("Ravensk/CounterController", [](Object& root) {
        root.AddComponent<Engine::RectTransform>()->Stretch();
        auto* controller = root.AddComponent<CounterController>();
        auto* view = Extensions::AddOnTemplate<CounterView>(root);
        controller->view = view;
        Object* content = view->ContentRoot.Get();
        Engine::RectTransform::Of(content)->Stretch();
        Object* button = Box("AddButton", content, {100.0f, 100.0f}, {200.0f, 100.0f});
        button->AddComponent<Engine::Image>();
        view->addButton = button->AddComponent<Engine::Button>();
        view->countLabel = Box("Count", content, {100.0f, 300.0f}, {200.0f, 100.0f})->AddComponent<Engine::Label>();
        view->countLabel->raycastTarget = false;
    });
}

class ScreenEndToEndTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Object* canvas = Engine::CreateUIObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->SetTag("UIRoot");
        RegisterCounterTemplate();
    }

    static constexpr glm::vec2 OnAddButton{150.0f, 150.0f};
};

TEST_F(ScreenEndToEndTest, TheLabelFollowsTheModelWhileTheScreenIsOpen) {
    CounterController* screen = Ravensk::Instance()->Mount<CounterController>();
    ASSERT_NE(screen, nullptr);
    const Engine::Handle<CounterController> handle(screen);
    Engine::Label* label = screen->View()->countLabel.Get();
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
    EXPECT_EQ(label->text, "") << "nothing is shown before the screen opens";

    screen->Open();
    EXPECT_TRUE(screen->View()->IsOpen());
    EXPECT_EQ(label->text, "0");
    EXPECT_TRUE(Engine::EventSystem::Tap(OnAddButton));
    EXPECT_TRUE(Engine::EventSystem::Tap(OnAddButton));
    EXPECT_EQ(screen->Model()->Get<int>("Count"), 2);
    EXPECT_EQ(label->text, "2");

    // Closed, the screen takes no taps and its label waits for the next opening.
    screen->Close();
    EXPECT_FALSE(screen->View()->ContentRoot->ActiveSelf());
    EXPECT_FALSE(Engine::EventSystem::Tap(OnAddButton));
    screen->Model()->Set("Count", 7);
    EXPECT_EQ(label->text, "2");
    screen->Open();
    EXPECT_EQ(label->text, "7");
    screen->View()->addButton->Click();
    EXPECT_EQ(label->text, "8");

    screen->SetToUnmountOnClose = true;
    screen->Close();
    EXPECT_EQ(Ravensk::Instance()->FindFirst<CounterController>(), nullptr);
    Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(Engine::EventSystem::Tap(OnAddButton));
}

} // namespace
