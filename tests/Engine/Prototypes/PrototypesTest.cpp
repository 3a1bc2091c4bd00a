/*
 * Tests the registry that turns a record path into a new object tree by running a builder
 * function. The fixture registers one UI prototype and counts how often its builder runs; tests
 * then instantiate it directly, by component type, or asynchronously. Failures are expected to
 * come back as null with a log entry and to leave nothing behind under the parent. Asynchronous
 * instances arrive through a callback once the runtime has been stepped, and depend on the
 * lifetimes of their owner and parent.
 */
#include "Engine/Prototypes/Prototypes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Device/DeviceLog.h"
#include "Engine/UI/RectTransform.h"
#include "Support/RuntimeFixture.h"

namespace Engine {
namespace {

// Notes in Awake how many children its object has, to show that the tree is whole by then.
struct Screenish : Component {
    std::size_t childrenAtAwake = 0;
    void Awake() override { childrenAtAwake = GetObject()->ChildCount(); }
};

// Is put on no object, so asking a prototype for it has to fail.
struct Other : Component {};

class PrototypesTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The type argument declares which component the root will carry, and Provides answers
        // from it. The builder captures the fixture to count its runs, so it must not be called
        // after the fixture is gone.
        Prototypes::Register<Screenish>("Ravensk/WinController", [this](Object& root) {
            ++builds;
            RectTransform* rect = root.AddComponent<RectTransform>();
            rect->anchoredPosition = {10.0f, 20.0f};
            // Added before the two children on purpose: if Awake ran right here, it would count 0
            // children instead of 2.
            root.AddComponent<Screenish>();
            CreateUIObject("Root", &root);
            CreateUIObject("LockOverlay", &root);
        });
        parent = CreateUIObject("UIRoot");
    }

    Object* parent = nullptr;
    int builds = 0;
};

TEST_F(PrototypesTest, InstantiatingRunsTheBuilderUnderTheParent) {
    Object* root = Prototypes::Instantiate("Ravensk/WinController", parent);
    ASSERT_NE(root, nullptr);
    // The instance is named after the last part of its path.
    EXPECT_EQ(root->Name(), "WinController");
    EXPECT_EQ(root->Parent(), parent);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(root->GetComponent<Screenish>()->childrenAtAwake, 2u) << "Awake runs once the tree is built";
    // Attaching the root to the parent must leave the placement set by the builder alone.
    EXPECT_FLOAT_EQ(RectTransform::Of(root)->anchoredPosition.y, 20.0f) << "local placement as built";
    EXPECT_NE(root->FindChild("LockOverlay"), nullptr);

    Object* second = Prototypes::Instantiate("Ravensk/WinController", parent);
    EXPECT_NE(second, root);
    EXPECT_EQ(builds, 2) << "every instance is built anew";
    EXPECT_EQ(parent->ChildCount(), 2u);
}

TEST_F(PrototypesTest, TypedInstancesAndInactivePrototypes) {
    EXPECT_TRUE(Prototypes::Provides<Screenish>("Ravensk/WinController"));
    EXPECT_FALSE(Prototypes::Provides<Other>("Ravensk/WinController"));
    EXPECT_NE(Prototypes::Instantiate<Screenish>("Ravensk/WinController", parent), nullptr);

    LogCapture log;
    EXPECT_EQ(Prototypes::Instantiate<Other>("Ravensk/WinController", parent), nullptr);
    EXPECT_TRUE(log.Contains("Prototype \"Ravensk/WinController\" has no root component of the asked type"));
    // The one child left is the typed instance made above. The failed request did not add to it.
    EXPECT_EQ(parent->ChildCount(), 1u) << "the instance without the asked root is gone again";

    // The last argument makes instances start inactive. No parent is passed to Instantiate either,
    // so the level becomes a root object.
    Prototypes::Register(
        "Level/Level 7", [](Object& root) { root.AddComponent<Screenish>(); }, false);
    Object* level = Prototypes::Instantiate("Level/Level 7");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "Level 7");
    EXPECT_FALSE(level->ActiveSelf());
    EXPECT_EQ(level->Parent(), nullptr);
}

TEST_F(PrototypesTest, FailuresGiveNothing) {
    LogCapture log;
    EXPECT_EQ(Prototypes::Instantiate("Ravensk/Missing", parent), nullptr);
    EXPECT_TRUE(log.Contains("No prototype is registered at \"Ravensk/Missing\""));

    // Throws after creating a child, so there is a half-built tree to clear away. The exception
    // must not reach the caller; its text goes to the log.
    Prototypes::Register("Broken", [](Object& root) {
        CreateUIObject("Half", &root);
        throw std::runtime_error("builder failed");
    });
    EXPECT_EQ(Prototypes::Instantiate("Broken", parent), nullptr);
    EXPECT_TRUE(log.Contains("builder failed"));
    EXPECT_TRUE(log.Contains("Prototype \"Broken\" could not be built"));
    EXPECT_EQ(parent->ChildCount(), 0u);
    // Searches by name as well, since a leftover child could survive without being attached to the
    // parent.
    EXPECT_EQ(Object::Find("Half"), nullptr);

    EXPECT_TRUE(Prototypes::Unregister("Broken"));
    EXPECT_FALSE(Prototypes::Has("Broken"));
}

TEST_F(PrototypesTest, AsyncInstancesArriveInALaterFrame) {
    std::vector<Object*> arrived;
    Prototypes::InstantiateAsync("Ravensk/WinController", parent, [&](Object* root) { arrived.push_back(root); });
    // The callback must not run inside the call itself, even though the prototype is already
    // registered.
    EXPECT_TRUE(arrived.empty());
    Step();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0]->Parent(), parent);

    // A request tied to an owner's lifetime is dropped with the owner: its callback is not called
    // at all.
    Object* owner = Object::Create("Owner");
    Prototypes::InstantiateAsync(
        "Ravensk/WinController", parent, [&](Object* root) { arrived.push_back(root); }, owner->GetLifetime());
    Object::Destroy(owner);
    // Losing the parent is different from losing the owner: someone still waits for the answer, so
    // the callback runs and receives null.
    Object* doomed = CreateUIObject("Doomed");
    Prototypes::InstantiateAsync("Ravensk/WinController", doomed, [&](Object* root) { arrived.push_back(root); });
    Object::Destroy(doomed);
    Step();
    Step();
    // One arrival from the first request and one null for the doomed parent make 2. Two steps
    // leave time for a stray third call to show up.
    ASSERT_EQ(arrived.size(), 2u) << "nothing for the owner that went";
    EXPECT_EQ(arrived[1], nullptr) << "the parent went: nothing is built";
}

} // namespace
} // namespace Engine
