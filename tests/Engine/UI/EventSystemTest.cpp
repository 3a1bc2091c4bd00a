/*
 * Sends pointer presses, moves and releases to a small canvas and checks which component reacts. A
 * position is first turned into the topmost graphic that takes hits, and the handler is then
 * looked for on that object and up its parents. A press remembers its handler, so a release
 * elsewhere gives no click, and a drag past the threshold takes the press away. Every test starts
 * from one button on one canvas; recorders and subscriptions note what arrives.
 */
#include "Engine/UI/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Support/RuntimeFixture.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

using Testing::MakeBox;
using Testing::MakeCanvas;
using Testing::MakeOverlay;

// Writes every pointer event it gets as "<label>.<event>".
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    // The list is borrowed and must outlive the component; several recorders may share one, with
    // the label telling them apart.
    Recorder(std::vector<std::string>* list, std::string name) : out(list), label(std::move(name)) {}
    void Note(const char* what) { out->push_back(label + "." + what); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    std::vector<std::string>* out;
    std::string label;
};

// Takes drags only, like a scrolling list.
struct DragOnly : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    // Having no press or click handler, it leaves presses to whatever else is found and competes
    // for drags alone.
    explicit DragOnly(std::vector<std::string>* list) : out(list) {}
    void OnBeginDrag(PointerEventData&) override { out->push_back("list.begin"); }
    void OnDrag(PointerEventData&) override { out->push_back("list.drag"); }
    void OnEndDrag(PointerEventData&) override { out->push_back("list.end"); }
    std::vector<std::string>* out;
};

class EventSystemTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        canvas = MakeCanvas();
        // Covers x from 100 to 300 and y from 100 to 200, so OnButton lies inside with room to
        // move 20 px to the right.
        Object* buttonObject = MakeBox("Button", canvas, {100.0f, 100.0f}, {200.0f, 100.0f});
        // The graphic is what a raycast hits; the button receives the event through it.
        buttonObject->AddComponent<Image>();
        button = buttonObject->AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
    }

    static constexpr glm::vec2 OnButton{150.0f, 150.0f};

    Object* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<std::string> events;
};

TEST_F(EventSystemTest, ATapOnAButtonClicksIt) {
    // The result says whether the interface took the tap, not whether something was clicked.
    EXPECT_TRUE(EventSystem::Tap(OnButton));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::Tap({600.0f, 600.0f})) << "nothing there: the tap is the game's";
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WhatLiesAboveTheButtonDecidesWhetherTheTapReachesIt) {
    struct Case {
        const char* name;
        bool raycastTarget;
        bool active;
        bool groupBlocks;       // a canvas group on the overlay's holder
        bool innerIgnoresGroup; // the overlay has its own group that ignores the holder's
        bool reachesButton;
    };
    const Case cases[] = {
        {"full-size raycast image swallows the tap", true, true, true, false, false},
        {"image that is no raycast target lets it through", false, true, true, false, true},
        {"inactive overlay lets it through", true, false, true, false, true},
        {"group that does not block raycasts lets it through", true, true, false, false, true},
        {"a group that ignores its parents blocks again", true, true, false, true, false},
    };
    for (const auto& c : cases) {
        Object* holder = CreateUIObject("Holder", canvas);
        RectTransform::Of(holder)->Stretch();
        holder->AddComponent<CanvasGroup>()->blocksRaycasts = c.groupBlocks;
        // Lies over the button, so with nothing set otherwise it takes the tap first.
        Image* overlay = MakeOverlay("Overlay", holder);
        overlay->raycastTarget = c.raycastTarget;
        // Nearly transparent, yet the first case expects it to swallow the tap: being hard to see
        // does not let a tap through.
        overlay->color = Color(0.0f, 0.0f, 0.0f, 1.0f / 256.0f);
        if (c.innerIgnoresGroup) {
            auto* inner = overlay->GetObject()->AddComponent<CanvasGroup>();
            inner->ignoreParentGroups = true;
        }
        overlay->GetObject()->SetActive(c.active);

        const int before = clicks;
        // True in each case, because the tap ends on either the overlay or the button.
        EXPECT_TRUE(EventSystem::Tap(OnButton)) << c.name << ": the interface takes the tap either way";
        EXPECT_EQ(clicks - before, c.reachesButton ? 1 : 0) << c.name;
        // Removed at once because no frame runs between the cases; a holder left behind would
        // still cover the button in the next one.
        Object::DestroyImmediate(holder);
    }
}

TEST_F(EventSystemTest, LaterSiblingsAndHigherCanvasesAreHitFirst) {
    Image* below = MakeBox("Below", canvas, {0.0f, 0.0f}, {500.0f, 500.0f})->AddComponent<Image>();
    Image* above = MakeBox("Above", canvas, {0.0f, 0.0f}, {500.0f, 500.0f})->AddComponent<Image>();
    EXPECT_EQ(EventSystem::Raycast({50.0f, 50.0f}), above);
    // Siblings are drawn in order, so moving this one to the front of the list puts it underneath
    // the other.
    above->GetObject()->SetAsFirstSibling();
    EXPECT_EQ(EventSystem::Raycast({50.0f, 50.0f}), below);

    Object* child = MakeBox("Child", below->GetObject(), {0.0f, 0.0f}, {10.0f, 10.0f});
    Image* childImage = child->AddComponent<Image>();
    EXPECT_EQ(EventSystem::Raycast({5.0f, 5.0f}), childImage) << "children are drawn over their parent";

    // The higher sorting order places the popup over everything on the first canvas, whatever the
    // depth there; -1 further down puts it beneath.
    Object* popup = MakeCanvas("Popup", 5);
    Image* popupImage = MakeOverlay("Dim", popup);
    EXPECT_EQ(EventSystem::Raycast({5.0f, 5.0f}), popupImage);
    popup->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(EventSystem::Raycast({5.0f, 5.0f}), childImage);
    popup->SetActive(false);
    canvas->SetActive(false);
    // With both canvases inactive there is nothing left to hit.
    EXPECT_EQ(EventSystem::Raycast({5.0f, 5.0f}), nullptr);
}

TEST_F(EventSystemTest, ClickFromCodeNeedsAButtonThatTakesInput) {
    struct Case {
        const char* name;
        bool objectActive;
        bool enabled;
        bool interactable;
        bool groupInteractable;
        bool clicks;
    };
    const Case cases[] = {
        {"active, interactable", true, true, true, true, true},
        {"inactive object", false, true, true, true, false},
        {"disabled component", true, false, true, true, false},
        {"not interactable", true, true, false, true, false},
        {"under a group that is not interactable", true, true, true, false, false},
    };
    // Sits on the canvas, above the button, so its interactable flag reaches the button by
    // inheritance.
    auto* group = canvas->AddComponent<CanvasGroup>();
    for (const auto& c : cases) {
        // Each case sets all four switches, so nothing carries over from the one before.
        button->GetObject()->SetActive(c.objectActive);
        button->SetEnabled(c.enabled);
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        const int before = clicks;
        EXPECT_EQ(button->Click(), c.clicks) << c.name;
        EXPECT_EQ(clicks - before, c.clicks ? 1 : 0) << c.name;
        EventSystem::Tap(OnButton);
        // The tap must agree with the call from code: two more clicks when the button takes input,
        // none when it does not.
        EXPECT_EQ(clicks - before, c.clicks ? 2 : 0) << c.name << " (tapped)";
    }
}

TEST_F(EventSystemTest, PressAndReleaseMustMeetOnTheSameHandler) {
    Object* other = MakeBox("Other", canvas, {500.0f, 500.0f}, {100.0f, 100.0f});
    other->AddComponent<Image>();
    // Records all pointer events, so a release or click sent here by mistake would show in the
    // list.
    other->AddComponent<Recorder>(&events, "other");
    EventSystem::PointerDown(OnButton);
    EventSystem::PointerMove({550.0f, 550.0f});
    EventSystem::PointerUp({550.0f, 550.0f});
    EXPECT_EQ(clicks, 0) << "pressed on the button, released on the other";
    // The enter comes from the move, and the exit follows because the release ends the pointer's
    // hover.
    EXPECT_EQ(events, (std::vector<std::string>{"other.enter", "other.exit"}))
        << "the other one only saw the pointer pass; the release belongs to the press";
}

TEST_F(EventSystemTest, HandlersAreFoundUpTheHierarchy) {
    // Has no graphic of its own. The tap at (420, 420) hits the icon, which covers 410 to 460, and
    // climbs from there to the card's recorder.
    Object* card = MakeBox("Card", canvas, {400.0f, 400.0f}, {300.0f, 300.0f});
    card->AddComponent<Recorder>(&events, "card");
    Object* icon = MakeBox("Icon", card, {10.0f, 10.0f}, {50.0f, 50.0f});
    icon->AddComponent<Image>();
    EventSystem::Tap({420.0f, 420.0f});
    EXPECT_EQ(events, (std::vector<std::string>{"card.enter", "card.down", "card.up", "card.click", "card.exit"}));
}

TEST_F(EventSystemTest, DragsStartPastTheThresholdAndTakeThePressAway) {
    Object* list = MakeBox("List", canvas, {0.0f, 0.0f}, {800.0f, 800.0f});
    list->AddComponent<DragOnly>(&events);
    // Under the list, the button still takes the press, while a drag finds no handler on it and
    // goes up to the list.
    button->GetObject()->SetParent(list);

    EventSystem::PointerDown(OnButton);
    EventSystem::PointerMove(OnButton + glm::vec2(5.0f, 0.0f));
    EXPECT_TRUE(events.empty()) << "5 px is below the 10 px threshold";
    EventSystem::PointerMove(OnButton + glm::vec2(12.0f, 0.0f));
    EventSystem::PointerMove(OnButton + glm::vec2(20.0f, 0.0f));
    EventSystem::PointerUp(OnButton + glm::vec2(20.0f, 0.0f));
    // Two moves lie past the threshold and give two drags, with the begin ahead of the first. The
    // 5 px move left no trace.
    EXPECT_EQ(events, (std::vector<std::string>{"list.begin", "list.drag", "list.drag", "list.end"}));
    EXPECT_EQ(clicks, 0) << "a drag cancels the button's click";

    events.clear();
    EventSystem::SetDragThreshold(50.0f);
    // The 20 px that started a drag before now stay under the 50 px limit, so press and release
    // meet on the button.
    EventSystem::Drag(OnButton, OnButton + glm::vec2(20.0f, 0.0f));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(clicks, 1) << "below the raised threshold the tap is still a click";
}

TEST_F(EventSystemTest, SliderFollowsTheDragAndAnnouncesEveryValue) {
    Object* track = MakeBox("Track", canvas, {100.0f, 1000.0f}, {400.0f, 40.0f});
    track->AddComponent<Image>();
    Slider* slider = track->AddComponent<Slider>();
    slider->SetMinValue(0.25f);
    slider->SetMaxValue(1.75f);
    std::vector<float> values;
    // Subscribed after the range is set, so any change made by setting it is not in the list.
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });

    // Four moves of 100 px over a 400 px track raise the value by a quarter of 1.5 each: 0.25 +
    // 0.375 = 0.625 first.
    EventSystem::Drag({100.0f, 1020.0f}, {500.0f, 1020.0f}, 4);
    EXPECT_EQ(values, (std::vector<float>{0.625f, 1.0f, 1.375f, 1.75f}))
        << "the press at the left end finds the value at its minimum already";

    values.clear();
    // The drag left the value at its maximum. Moving it quietly to 1 makes the clamped 9 a real
    // change, which is then announced.
    slider->SetValueWithoutNotify(1.0f);
    slider->SetValue(9.0f);
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(values, (std::vector<float>{1.75f})) << "clamped; NaN refused";
    slider->SetWholeNumbers(true);
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(10.0f);
    // 0.34 of the range 0 to 10 is 3.4, which whole numbers turn into 3.
    slider->SetNormalizedValue(0.34f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);

    slider->interactable = false;
    values.clear();
    // A tap at the right end would move the value from 3 to 10 if the slider took input.
    EventSystem::Tap({500.0f, 1020.0f});
    EXPECT_TRUE(values.empty());
}

TEST_F(EventSystemTest, ToggleFlipsOnTapAndSetsQuietly) {
    Object* object = MakeBox("Toggle", canvas, {600.0f, 100.0f}, {100.0f, 100.0f});
    object->AddComponent<Image>();
    Toggle* toggle = object->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    // The toggle starts on, so this tap turns it off and gives the first false.
    EventSystem::Tap({650.0f, 150.0f});
    toggle->SetIsOnWithoutNotify(true);
    // Already on after the quiet call, so nothing is announced; the click then turns it off and
    // gives the second false.
    toggle->SetIsOn(true);
    toggle->Click();
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(EventSystemTest, PointerZeroHoldsTheMouseKeyForFrameCode) {
    EXPECT_FALSE(EventSystem::PointerDown({600.0f, 600.0f})) << "the press is the game's";
    // The pointer counts as held even though the interface did not take the press.
    EXPECT_TRUE(EventSystem::IsPointerDown());
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    // A frame has to pass before the key state follows the pointer, both here and after the
    // release.
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EventSystem::PointerMove(OnButton);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    EventSystem::PointerUp(OnButton);
    EXPECT_EQ(clicks, 0) << "the press did not start on the button";
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
    // Pointers are numbered from 0, so MaxPointers is the first number out of range.
    EXPECT_FALSE(EventSystem::PointerDown({1.0f, 1.0f}, EventSystem::MaxPointers)) << "unknown pointer";
}

TEST_F(EventSystemTest, ADestroyedPressTargetIsNotCalled) {
    Object* card = MakeBox("Card", canvas, {400.0f, 400.0f}, {100.0f, 100.0f});
    card->AddComponent<Image>();
    card->AddComponent<Recorder>(&events, "card");
    EventSystem::PointerDown({450.0f, 450.0f});
    Object::Destroy(card);
    // Lets the requested destruction take effect while the pointer is still held.
    Step();
    // Discards what the press itself recorded, leaving the list to show the release alone.
    events.clear();
    EventSystem::PointerUp({450.0f, 450.0f});
    EXPECT_TRUE(events.empty());
}

TEST_F(EventSystemTest, TheCastOfEveryGraphicGivesTheTopmostFirstAndSkipsWhatTakesNoHits) {
    Image* below = MakeBox("Below", canvas, {0.0f, 0.0f}, {500.0f, 500.0f})->AddComponent<Image>();
    Image* child = MakeBox("Child", below->GetObject(), {0.0f, 0.0f}, {10.0f, 10.0f})->AddComponent<Image>();
    Image* silent = MakeBox("Silent", canvas, {0.0f, 0.0f}, {500.0f, 500.0f})->AddComponent<Image>();
    // Lies over the box and its child as a later sibling, yet must be missing from every result.
    silent->raycastTarget = false;
    Image* popup = MakeOverlay("Dim", MakeCanvas("Popup", 5));

    const Graphic* buttonImage = button->GetObject()->GetComponent<Image>();
    // The higher canvas comes first, then the child, then its parent.
    EXPECT_EQ(EventSystem::RaycastAll({5.0f, 5.0f}), (std::vector<Graphic*>{popup, child, below}));
    EXPECT_EQ(EventSystem::RaycastAll({5.0f, 5.0f}).front(), EventSystem::Raycast({5.0f, 5.0f}));
    const auto onButton = EventSystem::RaycastAll(OnButton);
    // At (150, 150) the popup, the large box and the button are hit. The child ends at 10 px, and
    // the button, created first, lies lowest.
    ASSERT_EQ(onButton.size(), 3u);
    EXPECT_EQ(onButton[2], buttonImage) << "the button lies below both";
    popup->GetObject()->SetActive(false);
    // Outside the 500 px boxes and with the popup inactive, the result is an empty list.
    EXPECT_EQ(EventSystem::RaycastAll({600.0f, 600.0f}), std::vector<Graphic*>{});
}

TEST_F(EventSystemTest, WithMultiTouchOffOnlyTheFirstPointerCounts) {
    Input::SetMultiTouchEnabled(false);
    // Refused over the button itself, so it is the pointer number that decides; the release that
    // follows finds no press to end.
    EXPECT_FALSE(EventSystem::PointerDown(OnButton, 1));
    EventSystem::PointerUp(OnButton, 1);
    EXPECT_FALSE(EventSystem::IsPointerDown(1));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::Tap(OnButton, 0));
    EXPECT_EQ(clicks, 1);

    Input::SetMultiTouchEnabled(true);
    // The same pointer clicks as soon as multi-touch is back on.
    EXPECT_TRUE(EventSystem::Tap(OnButton, 1));
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace Engine
