/*
 * Checks asynchronous creation of object trees, from in-memory records or from registered builder
 * functions. A request gives back a handle at once; later frames read the source, build the
 * objects and complete the handle as succeeded or failed. Tests drive this by letting the worker
 * tasks finish and then stepping one frame, repeating until the handle is done. They also cover
 * how an instance is released and what happens when the request or its parent goes away before the
 * build.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Addressables.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Rendering/PostProcessing.h"
#include "Support/RuntimeFixture.h"

namespace {

using Engine::Addressables;
using Engine::AsyncOperationStatus;
using Engine::InstanceHandle;

// Records and builders are put in by the test itself, under addresses beginning with "Things/", so
// no content files are needed.
class AddressablesTest : public RuntimeFixture {
protected:
    // Waits for the workers before stepping, so that results they have ready can be picked up in
    // this frame and the number of frames needed does not hang on thread timing.
    static void Frame() {
        Engine::Tasks::WaitIdle(std::chrono::seconds(5));
        Step();
    }
    // Stops after 20 frames, so a handle that does not complete leads to failed expectations
    // rather than an endless loop.
    static void RunUntilDone(const InstanceHandle& handle) {
        for (int frame = 0; frame < 20 && !handle.IsDone(); ++frame) {
            Frame();
        }
    }
    // The extra braces matter: they make "children" and "components" arrays holding one object
    // each, where one pair fewer would give a plain object. The component sits on the child, so
    // finding it from the root proves that the children were built too.
    static void PutTree() {
        Engine::Assets::PutAddress(
            "Things/Tree", nlohmann::json{
                               {"name", "Tree"},
                               {"children", {{{"name", "Leaf"}, {"components", {{{"type", "PostProcessing"}}}}}}},
                           });
    }
};

TEST_F(AddressablesTest, CreatesATreeRecordInALaterFrame) {
    PutTree();
    const InstanceHandle handle = Addressables::InstantiateAsync("Things/Tree");
    std::vector<AsyncOperationStatus> completed;
    handle.OnCompleted([&](const InstanceHandle& done) { completed.push_back(done.Status()); });
    // Nothing may have happened yet: the request alone does not build, even though the record is
    // already in memory.
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(handle.PercentComplete(), 0.0f);
    EXPECT_EQ(handle.Result(), nullptr);
    RunUntilDone(handle);
    // Comparing the whole list checks the callback's status and also that it ran exactly once.
    EXPECT_EQ(completed, std::vector<AsyncOperationStatus>{AsyncOperationStatus::Succeeded});
    EXPECT_EQ(handle.PercentComplete(), 1.0f);
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(handle.Result()->Name(), "Tree");
    EXPECT_TRUE(handle.Result()->ActiveInHierarchy());
    EXPECT_NE(handle.Result()->GetComponentInChildren<Engine::PostProcessing>(), nullptr);
    // A late subscriber hears at once.
    bool late = false;
    handle.OnCompleted([&](const InstanceHandle&) { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(AddressablesTest, PassesHalfWayOnceTheRecordIsRead) {
    PutTree();
    const InstanceHandle handle = Addressables::InstantiateAsync("Things/Tree");
    std::vector<float> seen;
    // Progress is sampled after each frame, because 0.5 is seen only between reading the record
    // and building the objects. The handle starts out not done, so the loop runs at least once and
    // the list has a last element.
    for (int frame = 0; frame < 20 && !handle.IsDone(); ++frame) {
        Frame();
        seen.push_back(handle.PercentComplete());
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0.5f), seen.end());
    EXPECT_EQ(seen.back(), 1.0f);
}

// Each case breaks a different stage: no record at the address, a layer name that is not known, a
// component type that is not known, and a builder that throws. All must end in the same way, with
// one callback, a failed status, no result and an error text containing the reason.
TEST_F(AddressablesTest, FailuresCompleteWithTheirReason) {
    struct Case {
        const char* address;
        std::function<void()> prepare;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"Things/Missing", [] {}, "no object-tree record"},
        {"Things/Bad",
         [] {
             Engine::Assets::PutAddress("Things/Bad", nlohmann::json{{"name", "X"}, {"layer", "NoSuchLayer"}});
         },
         "NoSuchLayer"},
        {"Things/Unknown",
         [] {
             Engine::Assets::PutAddress("Things/Unknown",
                                        nlohmann::json{{"name", "X"}, {"components", {{{"type", "NoSuchReader"}}}}});
         },
         "NoSuchReader"},
        {"Things/Throws",
         [] { Engine::Prototypes::Register("Things/Throws", [](Engine::Object&) { throw std::runtime_error("no"); }); },
         "could not be built"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Runs just before the request, so each case's record or builder is in place when it is
        // looked up.
        c.prepare();
        const InstanceHandle handle = Addressables::InstantiateAsync(c.address);
        int calls = 0;
        handle.OnCompleted([&](const InstanceHandle&) { ++calls; });
        RunUntilDone(handle);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(handle.Error().find(c.reason), std::string::npos) << handle.Error();
        EXPECT_EQ(handle.Result(), nullptr);
        EXPECT_EQ(Engine::Object::Find(Engine::Prototypes::RootName(c.address)), nullptr);
    }
}

TEST_F(AddressablesTest, ReleaseDestroysTheInstance) {
    Engine::Prototypes::Register("Things/Built", [](Engine::Object&) {});
    const InstanceHandle first = Addressables::InstantiateAsync("Things/Built");
    const InstanceHandle second = Addressables::InstantiateAsync("Things/Built");
    RunUntilDone(first);
    RunUntilDone(second);
    // Taken while the objects are alive, because raw result pointers could not be examined after
    // the release. These handles read as null once their object is gone.
    Engine::ObjectHandle firstObject(first.Result());
    Engine::ObjectHandle secondObject(second.Result());
    // The two instances go by different routes, one through its handle and one through the object
    // itself. Both are checked only after a further frame.
    first.Release();
    EXPECT_TRUE(Addressables::ReleaseInstance(secondObject.Get()));
    Step();
    EXPECT_EQ(firstObject.Get(), nullptr);
    EXPECT_EQ(secondObject.Get(), nullptr);
    // Only what was created here is released.
    Engine::Object* other = Engine::Object::Create("Other");
    EXPECT_FALSE(Addressables::ReleaseInstance(other));
    EXPECT_FALSE(Addressables::ReleaseInstance(nullptr));
}

TEST_F(AddressablesTest, ReleasedWhileUnderWayLeavesNothing) {
    PutTree();
    const InstanceHandle handle = Addressables::InstantiateAsync("Things/Tree");
    handle.Release();
    RunUntilDone(handle);
    // One more frame after the handle is done, to catch a tree that would still be built late.
    Frame();
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(Engine::Object::Find("Tree"), nullptr);
}

TEST_F(AddressablesTest, CreatesUnderAParentAndFailsWhenItWent) {
    Engine::Prototypes::Register("Things/Child", [](Engine::Object&) {});
    Engine::Object* parent = Engine::Object::Create("Parent");
    const InstanceHandle kept = Addressables::InstantiateAsync("Things/Child", parent);
    RunUntilDone(kept);
    ASSERT_NE(kept.Result(), nullptr);
    EXPECT_EQ(kept.Result()->Parent(), parent);

    const InstanceHandle orphan = Addressables::InstantiateAsync("Things/Child", parent);
    // The parent goes after the request but before any frame has run. The request then fails
    // instead of creating the child without a parent.
    Engine::Object::Destroy(parent);
    RunUntilDone(orphan);
    EXPECT_EQ(orphan.Status(), AsyncOperationStatus::Failed);
}

} // namespace
