/*
 * Places interface boxes on a canvas, presses the pointer at chosen points and asks whether it is
 * over the interface. The answer depends on the layer of what lies under the pointer, not on its
 * being a picture or a button.
 */
#include "Game/Startup/GameUtilities.h"

#include <gtest/gtest.h>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Support/RuntimeFixture.h"

namespace Kestrine {
namespace {

class GameUtilitiesTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        canvas = Engine::CreateUIObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }

    // Anchors and pivot at 0 make `min` the box's corner nearest the origin, so a box at (300, 0)
    // of size 100 covers x from 300 to 400. The Image gives the pointer something to meet.
    Engine::Object* Box(const char* name, glm::vec2 min, glm::vec2 size) {
        Engine::Object* object = Engine::CreateUIObject(name, canvas);
        auto* rect = Engine::RectTransform::Of(object);
        rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
        rect->anchoredPosition = min;
        rect->sizeDelta = size;
        object->AddComponent<Engine::Image>();
        return object;
    }

    Engine::Object* canvas = nullptr;
};

TEST_F(GameUtilitiesTest, ATouchOnAButtonOfTheUiLayerIsOverTheInterfaceAndOnAPictureOfAnotherLayerIsNot) {
    Engine::Object* button = Box("Button", {0.0f, 0.0f}, {100.0f, 100.0f});
    button->AddComponent<Engine::Button>();
    Engine::Object* picture = Box("Picture", {300.0f, 0.0f}, {100.0f, 100.0f});
    picture->SetLayer(Engine::Layers::Default);
    ASSERT_EQ(button->Layer(), Engine::Layers::UI) << "new interface objects are on the UI layer";

    const struct {
        const char* where;
        glm::vec2 at;
        bool over;
    } cases[] = {
        {"button", {50.0f, 50.0f}, true}, {"picture", {350.0f, 50.0f}, false}, {"nothing", {700.0f, 50.0f}, false}};
    for (const auto& c : cases) {
        // The question is asked while the pointer is held down, and the release ends the touch
        // before the next case begins.
        Engine::EventSystem::PointerDown(c.at);
        EXPECT_EQ(GameUtilities::IsPointerOverUIObject(), c.over) << c.where;
        Engine::EventSystem::PointerUp(c.at);
    }
}

TEST_F(GameUtilitiesTest, AUiElementBelowAPictureOfAnotherLayerStillCounts) {
    Box("Panel", {0.0f, 0.0f}, {200.0f, 200.0f});
    // Both boxes cover the same area and the picture, made later, lies on top. Looking at the
    // topmost element alone would answer false, so the panel beneath must be found as well.
    Box("Picture", {0.0f, 0.0f}, {200.0f, 200.0f})->SetLayer(Engine::Layers::Default);
    Engine::EventSystem::PointerDown({100.0f, 100.0f});
    EXPECT_TRUE(GameUtilities::IsPointerOverUIObject());
}

} // namespace
} // namespace Kestrine
