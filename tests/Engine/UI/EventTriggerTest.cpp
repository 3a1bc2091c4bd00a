/*
 * Drives an EventTrigger with simulated taps and drags and checks which listeners hear which
 * event. The fixture lays one pad over a whole canvas, and listeners log to one shared list, so
 * order and pointer position are compared together. A listener ends either with its separate owner
 * object or through the id that AddListener returned.
 */
#include "Engine/UI/EventTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Support/RuntimeFixture.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

class EventTriggerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        pad = Testing::MakeOverlay("Pad", Testing::MakeCanvas())->GetObject();
        trigger = pad->AddComponent<EventTrigger>();
        // The owner is an object apart from the pad, so destroying it ends its listeners while the
        // trigger lives on.
        owner = Object::Create("Owner");
    }

    void Listen(EventTriggerType type, const std::string& name) {
        trigger->AddListener(
            type,
            [this, name](PointerEventData& data) {
                heard.push_back(name + "@" + std::to_string(int(data.position.x)));
            },
            owner->GetLifetime());
    }

    Object* pad = nullptr;
    EventTrigger* trigger = nullptr;
    Object* owner = nullptr;
    std::vector<std::string> heard;
};

TEST_F(EventTriggerTest, EachKindReachesItsOwnListenersWithThePointer) {
    Listen(EventTriggerType::PointerDown, "down");
    Listen(EventTriggerType::Drag, "drag");
    Listen(EventTriggerType::EndDrag, "end");
    Listen(EventTriggerType::PointerClick, "click");
    // Two steps from x 100 to 300 give drags at 200 and 300. The click is heard before the end of
    // the drag.
    EventSystem::Drag({100, 100}, {300, 100}, 2);
    // The press and the drag are the pad's, so the release on it is a click too.
    EXPECT_EQ(heard, (std::vector<std::string>{"down@100", "drag@200", "drag@300", "click@300", "end@300"}));
    heard.clear();
    EventSystem::Tap({50, 50});
    EXPECT_EQ(heard, (std::vector<std::string>{"down@50", "click@50"}));
}

TEST_F(EventTriggerTest, RemovedListenersAndGoneOwnersHearNothing) {
    const auto id =
        trigger->AddListener(EventTriggerType::PointerDown, [this](PointerEventData&) { heard.push_back("kept"); });
    Listen(EventTriggerType::PointerDown, "owned");
    EXPECT_EQ(trigger->ListenerCount(EventTriggerType::PointerDown), 2u);
    Object::Destroy(owner);
    EventSystem::Tap({50, 50});
    EXPECT_EQ(heard, std::vector<std::string>{"kept"});
    EXPECT_TRUE(trigger->RemoveListener(EventTriggerType::PointerDown, id));
    EXPECT_FALSE(trigger->RemoveListener(EventTriggerType::PointerDown, id));
    // Count is not accepted as an event kind: removing under it fails, and adding under it returns
    // the id 0.
    EXPECT_FALSE(trigger->RemoveListener(EventTriggerType::Count, id));
    EXPECT_EQ(trigger->AddListener(EventTriggerType::Count, [](PointerEventData&) {}), 0u);
    EventSystem::Tap({50, 50});
    EXPECT_EQ(heard.size(), 1u);
}

} // namespace
} // namespace Engine
