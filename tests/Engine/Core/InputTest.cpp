/*
 * Checks that key changes made between frames become visible as held, down and up states inside
 * the next frame. Readings are therefore taken by a component or ticker while the frame runs.
 */
#include "Engine/Core/Input.h"

#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

namespace {
// Polls in Update because a back key press can no longer be read once the frame is over.
struct BackWatcher : Component {
    int presses = 0;
    void Update() override {
        if (Input::BackKeyPressed()) {
            ++presses;
        }
    }
};
} // namespace

class InputTest : public RuntimeFixture {};

TEST_F(InputTest, ABackKeyTapHoldsForExactlyOneFrameAndIsConsumedAfterIt) {
    auto* watcher = Object::Create("watcher")->AddComponent<BackWatcher>();
    Step();
    Input::PressBackKey();
    EXPECT_FALSE(Input::BackKeyPressed());
    Step();
    EXPECT_EQ(watcher->presses, 1);
    EXPECT_FALSE(Input::BackKeyPressed());
    Frames(3);
    EXPECT_EQ(watcher->presses, 1);
}

TEST_F(InputTest, KeyEdgesFollowHeldState) {
    struct Seen {
        bool held;
        bool down;
        bool up;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    auto record = [&] {
        seen.push_back(
            {Input::GetKey(KeyCode::Space), Input::GetKeyDown(KeyCode::Space), Input::GetKeyUp(KeyCode::Space)});
    };
    // Records once per frame, so each entry in the list stands for one Step.
    Runtime::AddTicker(TickPhase::Tweens, "record", record);
    Input::SetKey(KeyCode::Space, true);
    Step();
    Step();
    Input::SetKey(KeyCode::Space, false);
    Step();
    // A tap needs no release: it is held and down for one frame and up in the next, which gives
    // the last two expected entries.
    Input::PressKey(KeyCode::Space);
    Step();
    Step();
    const std::vector<Seen> expected{
        {true, true, false}, {true, false, false}, {false, false, true}, {true, true, false}, {false, false, true}};
    EXPECT_EQ(seen, expected);
}
