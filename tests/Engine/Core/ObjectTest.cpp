/*
 * Drives an object tree through whole frames and checks which hooks run, in what order, and what
 * lookups return afterwards. Many tests attach a Recorder, which appends to the fixture's hooks
 * list, run frames with Step, and compare the list with the exact sequence expected. Tests of
 * refused calls open a LogCapture first and then look for the logged message. Destruction is
 * followed through handles, because a raw pointer says nothing about whether its object is still
 * there.
 */
#include "Engine/Core/Object.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Writes every hook it sees as "<name>.<hook>" into a shared list.
struct Recorder : Component {
    // Borrowed, not owned: the list has to stay alive until this component's OnDestroy has run,
    // since that hook still writes to it.
    std::vector<std::string>* out;
    std::string label;
    Recorder(std::vector<std::string>* list, std::string name) : out(list), label(std::move(name)) {}
    void Note(const char* hook) { out->push_back(label + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Marker and OtherMarker are both empty and differ only in type, so a lookup for one must not
// return the other.
struct Marker : Component {};
struct OtherMarker : Component {};

// Not a Component itself, so it shows that GetComponent also accepts an interface which a
// component merely implements.
struct IProbe {
    virtual ~IProbe() = default;
    virtual int Value() const = 0;
};

struct Probe : Component, IProbe {
    int Value() const override { return 7; }
};

// Never finishes on its own, so a test knows it was stopped when steps stands still. The first
// increment happens inside StartRoutine, before any frame; each later one needs a frame. The
// counter is held by reference and must outlive the routine.
Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

} // namespace

class ObjectTest : public RuntimeFixture {
protected:
    std::vector<std::string> hooks;
};

TEST_F(ObjectTest, AddComponentAwakesAndEnablesAtOnceStartsBeforeTheFirstUpdate) {
    auto* object = Object::Create("a");
    object->AddComponent<Recorder>(&hooks, "a");
    // No frame has run yet, so both entries come from within AddComponent.
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step();
    Step();
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(ObjectTest, InactiveObjectsWaitForTheirFirstActivationToAwake) {
    auto* object = Object::Create("a");
    // Deactivated before the component is added; otherwise AddComponent would run Awake and
    // OnEnable at once.
    object->SetActive(false);
    object->AddComponent<Recorder>(&hooks, "a");
    Step();
    EXPECT_TRUE(hooks.empty());
    object->SetActive(true);
    Step();
    // No frame runs between these two calls, so OnDisable and OnEnable come from SetActive itself.
    // Awake and Start belong to the first activation and are not repeated.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(hooks,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsTheParents) {
    auto* root = Object::Create("root");
    auto* child = Object::Create("child", root);
    auto* grandchild = Object::Create("grandchild", child);
    grandchild->AddComponent<Recorder>(&hooks, "g");
    // Drops the Awake and OnEnable written by AddComponent, so that the final list holds only what
    // the toggles below cause.
    hooks.clear();

    root->SetActive(false);
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_TRUE(grandchild->ActiveSelf());
    // The child's own flag goes off while the root is already off, so switching the root back on
    // does not reach the grandchild. Four flag changes therefore give it just one OnDisable and
    // one OnEnable: hooks follow the effective state, not each call.
    child->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    child->SetActive(true);
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
    EXPECT_EQ(hooks, (std::vector<std::string>{"g.OnDisable", "g.OnEnable"}));
}

TEST_F(ObjectTest, DisablingAComponentSkipsItsUpdates) {
    auto* recorder = Object::Create("a")->AddComponent<Recorder>(&hooks, "a");
    Step();
    recorder->SetEnabled(false);
    Step();
    // Enabling again brings OnEnable and further updates, but no second Start.
    recorder->SetEnabled(true);
    Step();
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable",
                                               "a.OnEnable", "a.Update"}));
}

TEST_F(ObjectTest, ChildrenKeepTheirOrderAndSiblingIndex) {
    auto* root = Object::Create("root");
    auto* a = Object::Create("a", root);
    auto* b = Object::Create("b", root);
    auto* c = Object::Create("c", root);
    // The order a, b, c becomes c, a, b.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), a);
    EXPECT_EQ(root->GetChild(2), b);
    EXPECT_EQ(root->GetChild(3), nullptr);
    // An index past the end means the last place: c, a, b becomes c, b, a, which puts a at 2 and b
    // at 1.
    a->SetSiblingIndex(99);
    EXPECT_EQ(a->SiblingIndex(), 2u);
    EXPECT_EQ(b->SiblingIndex(), 1u);
    b->SetParent(nullptr);
    EXPECT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(Object::Create("d", a)->Root(), root);
    // The path starts below the object it is called on, so root is not named in it.
    EXPECT_EQ(root->FindChild("a/d"), a->GetChild(0));
    EXPECT_EQ(root->FindChild("a/x"), nullptr);
}

TEST_F(ObjectTest, ParentingThatWouldMakeACycleIsRefused) {
    LogCapture log;
    auto* root = Object::Create("root");
    auto* child = Object::Create("child", root);
    // Both forms of cycle are tried, a move under a descendant and a move under itself. A refused
    // move leaves the old parent in place.
    EXPECT_FALSE(root->SetParent(child));
    EXPECT_FALSE(root->SetParent(root));
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_TRUE(log.Contains("Object 'root' cannot be moved under 'child': that would make a cycle."));
}

TEST_F(ObjectTest, ComponentsAreFoundByTypeOnTheObjectItsChildrenAndParents) {
    auto* root = Object::Create("root");
    auto* child = Object::Create("child", root);
    auto* hidden = Object::Create("hidden", root);
    auto* near = child->AddComponent<Marker>();
    auto* far = hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    auto* probe = root->AddComponent<Probe>();

    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), near);
    // Without the flag the inactive object's Marker is left out, which gives 1. With true both are
    // returned, in child order.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{near, far}));
    EXPECT_EQ(child->GetComponentInParent<Probe>(), probe);
    // Asks the child object through its component. The only IProbe sits on the root, and this
    // lookup does not climb to parents.
    EXPECT_EQ(near->GetComponent<IProbe>(), nullptr);
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_NE(root->GetComponent<IProbe>(), nullptr);
    EXPECT_EQ(root->GetComponent<IProbe>()->Value(), 7);
    EXPECT_EQ(root->GetComponent<OtherMarker>(), nullptr);
}

TEST_F(ObjectTest, WorldQueriesSeeActiveObjectsOnlyUnlessAsked) {
    auto* first = Object::Create("one");
    auto* second = Object::Create("two");
    first->AddComponent<Marker>();
    auto* visible = second->AddComponent<Marker>();
    first->SetActive(false);
    second->SetTag("Player");

    // The Marker on the first object was added earlier but is passed over, as its object is
    // inactive.
    EXPECT_EQ(Object::FindFirstObjectOfType<Marker>(), visible);
    EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(Object::Find("one"), nullptr);
    EXPECT_EQ(Object::Find("two"), second);
    EXPECT_EQ(Object::FindWithTag("Player"), second);
    EXPECT_TRUE(second->CompareTag("Player"));
    EXPECT_TRUE(first->CompareTag(Object::Untagged));
    auto* leaf = Object::Create("leaf", Object::Create("branch", second));
    EXPECT_EQ(Object::Find("two/branch/leaf"), leaf);
    // No frame runs before the checks, so an object waiting to be destroyed is already hidden from
    // the queries.
    Object::Destroy(second);
    EXPECT_EQ(Object::FindFirstObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(Object::Find("two"), nullptr);
}

TEST_F(ObjectTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
    auto* root = Object::Create("root");
    auto* child = Object::Create("child", root);
    root->AddComponent<Recorder>(&hooks, "root");
    auto* childRecorder = child->AddComponent<Recorder>(&hooks, "child");
    ObjectHandle rootHandle(root);
    Handle<Recorder> childHandle(childRecorder);
    Step();
    hooks.clear();

    Object::Destroy(root);
    // The object stays in memory until the end of the frame, so its handle still holds. Its
    // lifetime, however, has already ended, and the whole tree below it is marked as pending.
    EXPECT_TRUE(rootHandle);
    EXPECT_TRUE(root->IsPendingDestroy());
    EXPECT_TRUE(childRecorder->IsPendingDestroy());
    EXPECT_FALSE(root->GetLifetime().IsAlive());
    // Asking again, or asking for a child that goes with its parent anyway, must not run hooks
    // twice: the final list has each one once.
    Object::Destroy(root);
    Object::Destroy(child);
    EXPECT_TRUE(hooks.empty());
    Step();
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(rootHandle.Get(), nullptr);
    // The whole tree is disabled before any part of it is destroyed, and parents come before
    // children in both passes.
    EXPECT_EQ(hooks,
              (std::vector<std::string>{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    // The handle is empty by now, so this passes nullptr, which Destroy must accept without
    // effect.
    Object::Destroy(rootHandle.Get());
    EXPECT_NO_THROW(Step());
    EXPECT_EQ(hooks.size(), 4u);
}

TEST_F(ObjectTest, DestroyingAComponentLeavesTheObject) {
    auto* object = Object::Create("a");
    auto* recorder = object->AddComponent<Recorder>(&hooks, "a");
    object->AddComponent<Marker>();
    Step();
    Object::Destroy(recorder);
    // The lookup skips the component as soon as its destruction is asked for; OnDestroy follows in
    // the next frame.
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    Step();
    EXPECT_EQ(object->ComponentCount(), 1u);
    EXPECT_NE(object->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(hooks.back(), "a.OnDestroy");
}

TEST_F(ObjectTest, DestroyImmediateTearsDownAtOnce) {
    auto* object = Object::Create("a");
    object->AddComponent<Recorder>(&hooks, "a");
    ObjectHandle handle(object);
    Object::DestroyImmediate(object);
    EXPECT_FALSE(handle);
    EXPECT_EQ(hooks.back(), "a.OnDestroy");
    // The emptied handle gives nullptr here, which is accepted as well.
    Object::DestroyImmediate(handle.Get());
    Step();
}

TEST_F(ObjectTest, DestroyWithADelayWaitsForGameTime) {
    ObjectHandle handle(Object::Create("a"));
    Object::Destroy(handle.Get(), 0.5);
    // 29 frames make about 0.483 s and 31 make about 0.517 s. The 30th frame is not checked, since
    // rounding decides on which side of 0.5 its sum falls.
    Frames(29, 1.0 / 60.0);
    EXPECT_TRUE(handle);
    Frames(2, 1.0 / 60.0);
    EXPECT_FALSE(handle);
}

TEST_F(ObjectTest, DestroyingAnObjectStopsItsRoutinesDelayedCallsAndSubscriptions) {
    auto* object = Object::Create("owner");
    auto* marker = object->AddComponent<Marker>();
    int steps = 0;
    int calls = 0;
    int heard = 0;
    Event<> ping;
    const auto routine = marker->StartRoutine(Forever(steps));
    // One entry is tied to the object's lifetime and the next to the component's; destroying the
    // object has to end both.
    DelayedCall::After(object->GetLifetime(), 0.1, [&] { ++calls; });
    DelayedCall::Every(marker->GetLifetime(), 0.0, [&] { ++calls; });
    ping.Subscribe([&] { ++heard; }, marker->GetLifetime());
    Step();
    ping.Raise();
    // One step ran at the start and one in the frame. The single call is the repeating one, as 0.1
    // s has not passed yet.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, 1);

    Object::Destroy(object);
    // Checked before any frame runs: the routine ends when destruction is asked for, not when the
    // object goes.
    EXPECT_FALSE(routine.IsRunning());
    ping.Raise();
    // Long enough for the 0.1 s call to have fired if it were still waiting.
    Frames(10);
    ping.Raise();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, 1);
    // The entries must be gone, not just silent, or they would pile up.
    EXPECT_EQ(ping.Count(), 0u);
    EXPECT_EQ(DelayedCall::PendingCount(), 0u);
}

TEST_F(ObjectTest, DeactivatingStopsRoutinesButNotDelayedCalls) {
    auto* object = Object::Create("owner");
    auto* marker = object->AddComponent<Marker>();
    int steps = 0;
    int calls = 0;
    const auto routine = marker->StartRoutine(Forever(steps));
    DelayedCall::After(marker->GetLifetime(), 0.05, [&] { ++calls; });
    // Deactivation ends the routine at once, so steps keeps the 1 from its start. The lifetime
    // goes on, so the 0.05 s call still fires within the five frames.
    object->SetActive(false);
    EXPECT_FALSE(routine.IsRunning());
    Frames(5);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ObjectTest, NothingIsAddedToAnObjectBeingDestroyed) {
    LogCapture log;
    auto* object = Object::Create("a");
    Object::Destroy(object);
    EXPECT_EQ(object->AddComponent<Marker>(), nullptr);
    // Only the parenting is refused: the new object is still created, at the top level.
    auto* orphan = Object::Create("b", object);
    EXPECT_EQ(orphan->Parent(), nullptr);
    EXPECT_TRUE(log.Contains("No component added to object 'a': it is being destroyed."));
    EXPECT_TRUE(log.Contains("Object 'b' cannot be moved under 'a': the parent is being destroyed."));
}

TEST_F(ObjectTest, LayersOutsideTheRangeAreRefused) {
    LogCapture log;
    auto* object = Object::Create("a");
    object->SetLayer(5);
    // 32 and -1 lie just outside the two ends of the range. Each logs one error and leaves layer 5
    // in place.
    object->SetLayer(32);
    object->SetLayer(-1);
    EXPECT_EQ(object->Layer(), 5);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
}

TEST_F(ObjectTest, NewObjectsGoToTheActiveSceneAndChildrenFollowTheirRoot) {
    SceneManager::Register(1, "Game", [] {});
    Runtime::Boot(1);
    auto* root = Object::Create("root");
    auto* child = Object::Create("child", root);
    EXPECT_EQ(root->GetScene(), SceneManager::GetActiveScene());
    // Asked for on the child, yet the root moves too: a tree stays together in one scene.
    Object::DontDestroyOnLoad(child);
    EXPECT_EQ(root->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(child->GetScene(), root->GetScene());
}

namespace {

// Hands a borrowed object back out of the tree when the tree's destruction is asked for.
struct Lender : Component {
    ObjectHandle borrowed;
    int told = 0;
    // Runs inside Object::Destroy, before the tree is taken down. Moving the object to the top
    // level takes it out of that tree, so the destruction no longer reaches it.
    void OnDestroyRequested() override {
        ++told;
        if (Object* object = borrowed.Get()) {
            object->SetParent(nullptr);
        }
    }
};

} // namespace

// Guest and Stays share the seat, while the Lender sits in a separate branch that comes after it.
// The guest must survive even though its own branch comes first, and Stays shows that only the
// object moved out is spared.
TEST_F(ObjectTest, AnObjectMovedOutWhenDestructionIsAskedForLivesOn) {
    Object* root = Object::Create("Root");
    Object* seat = Object::Create("Seat", root);
    auto* lender = Object::Create("Jeep", root)->AddComponent<Lender>();
    Object* guest = Object::Create("Guest", seat);
    Object* stays = Object::Create("Stays", seat);
    lender->borrowed = guest;
    const ObjectHandle guestHandle(guest);
    const ObjectHandle staysHandle(stays);

    Object::Destroy(root);
    EXPECT_EQ(lender->told, 1);
    Object::Destroy(root); // asked again: nothing more
    EXPECT_EQ(lender->told, 1);
    Step();
    ASSERT_NE(guestHandle.Get(), nullptr);
    EXPECT_EQ(guestHandle->Parent(), nullptr);
    EXPECT_EQ(staysHandle.Get(), nullptr);
}
