/*
 * Tests object trees from JSON to live scene objects, and the errors given on the way.
 * ObjectTree::Read finds faults that the data alone reveals, such as a reference to a missing
 * object, and throws a TreeError. Faults that need a component reader come out only when the tree
 * is built through Prototypes::Instantiate, which logs them and returns null. A probe component
 * records at Awake what its references hold, to prove that references are resolved across the
 * whole tree first. The later tests add a route component with references nested in lists of
 * records and reuse the same level tree.
 */
#include "Engine/Prototypes/ObjectTree.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Layers.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Json/CanonicalJson.h"
#include "Engine/Json/EnumNames.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Prototypes/ComponentReaders.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Prototypes/TreeFields.h"
#include "Support/RuntimeFixture.h"
#include "Support/TreeBuilder.h"
#include "Support/VectorNear.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

/// Notes at Awake what its references hold: by then the whole tree must be built and resolved.
struct Probe : Component {
    // Stays null until the registered reader's reference is resolved, so Awake checks it before
    // use.
    Object* target = nullptr;
    std::string record;
    // Shared by all probes, because a failed build leaves no instance to ask. SetUp sets it back
    // to 0, or counts would carry over from one test to the next.
    static inline int awakes = 0;
    bool targetHadItsAgent = false;
    bool cameraFollowedTarget = false;
    void Awake() override {
        ++awakes;
        // The agent sits on an object built after the root, so this is true only if Awake waits
        // for the rest of the tree.
        targetHadItsAgent = target != nullptr && target->GetComponent<NavMeshAgent>() != nullptr;
        auto* camera = GetObject()->Root()->GetComponentInChildren<VirtualCamera>(true);
        // Two null pointers would compare equal as well, so the flag proves something only
        // together with the test's own check that target is the deer.
        cameraFollowedTarget = camera != nullptr && camera->follow.Get() == target;
    }
};

// Counts the objects in the scene, so that a test can compare the number before and after a failed
// build and notice leftovers that hang on no parent.
std::size_t LiveObjects() {
    std::size_t count = 0;
    for (std::size_t slot = 0; slot < Object::ObjectSlotCount(); ++slot) {
        const Object* object = Object::ObjectAt(slot);
        // Slots can be empty, and an object that is marked for destruction may still occupy its
        // slot. Neither counts, so a build that has been undone brings the number back at once,
        // without a frame in between.
        count += object != nullptr && !object->IsPendingDestroy() ? 1 : 0;
    }
    return count;
}

class ObjectTreeTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Must be known before a level is read, since the deer names this layer and Read refuses a
        // layer name it does not know.
        Layers::Register(8, "Animal");
        Probe::awakes = 0;
        // A reader adds the component and pulls each field by name. The reader may run before the
        // target object exists, so the reference is filled in later, through the probe's own
        // pointer.
        ComponentReaders::Register("Probe", [](Object& object, TreeFields& fields) {
            auto* probe = object.AddComponent<Probe>();
            probe->target = fields.ObjectReference("target");
            probe->record = fields.PathReference("record");
        });
        // The probe's record field points here. Without this entry each build of the level would
        // fail with a "no record at" error.
        Assets::Put("AnimalData/AnimalData_Deer", Json{{"AnimalName", "Deer"}});
    }

    /// A level-like tree: a probe on the root that points at an animal built after it, and a camera
    /// that follows the animal.
    static TreeBuilder Level() {
        // Tests edit this tree by index, so the order of the children matters: children[0] is the
        // camera, children[1] the stations, and under those [0] is the deer and [1] the spare. The
        // deer starts with two components, so one that a test appends gets index 2.
        return TreeBuilder("Level 3")
            .Component("Probe", {{"target", TreeBuilder::ObjectRef("Stations/Deer")},
                                 {"record", TreeBuilder::PathRef("AnimalData/AnimalData_Deer")}})
            .Child(TreeBuilder("Camera").Component(
                "VirtualCamera", {{"priority", 20}, {"follow", TreeBuilder::ObjectRef("Stations/Deer")}}))
            .Child(TreeBuilder("Stations")
                       .Position({0, 0, 10})
                       .Child(TreeBuilder("Deer")
                                  .Tag("Target")
                                  .Layer("Animal")
                                  .Position({1, 2, 3})
                                  .Rotation({0, 90, 0})
                                  .Scale({2, 2, 2})
                                  .Component("NavMeshAgent", {{"speed", 4.5}})
                                  .Component("CapsuleCollider", {{"radius", 0.25}, {"isTrigger", true}}))
                       .Child(TreeBuilder("Spare").Inactive()));
    }

    // Takes a tree along the full path of read, register and instantiate. A fault found by Read
    // leaves this helper as a TreeError, while one found during the build gives null and a log
    // entry. Loops call it repeatedly with the same record name, so a new registration has to take
    // the place of the former one.
    static Object* Build(const Json& json, Object* parent = nullptr, const std::string& record = "Level/Level 3") {
        Prototypes::Register(record, std::make_shared<const ObjectTree>(ObjectTree::Read(json, record)));
        return Prototypes::Instantiate(record, parent);
    }
};

TEST_F(ObjectTreeTest, ReadsATreeAsDataWithoutReadersForItsComponents) {
    Json json = Level().Json();
    // Adds a component type that has no reader in this fixture. Reading must still succeed,
    // because the type name is looked up only at build time.
    json["children"][1]["children"][0]["components"].push_back(
        {{"type", "Animal"},
         {"fields",
          {{"animalStats", TreeBuilder::PathRef("AnimalStats/Deer")},
           {"path", {TreeBuilder::ObjectRef(""), TreeBuilder::ObjectRef("Camera")}},
           {"lifeCount", 2}}}});
    const ObjectTree tree = ObjectTree::Read(json, "Level/Level 3");

    std::vector<std::string> paths;
    tree.ForEach([&](const std::string& path, const TreeObject&) { paths.push_back(path); });
    // The walk is depth first: a parent comes before its children, and siblings keep their order
    // in the JSON.
    EXPECT_EQ(paths, (std::vector<std::string>{"", "Camera", "Stations", "Stations/Deer", "Stations/Spare"}));
    const TreeObject* deer = tree.Find("Stations/Deer");
    ASSERT_NE(deer, nullptr);
    EXPECT_EQ(deer->layer, "Animal");
    ASSERT_EQ(deer->components.size(), 3U);
    EXPECT_EQ(deer->components[2].type, "Animal");
    const auto& references = deer->components[2].references;
    // One reference comes from animalStats and two from the list in path, while the plain number
    // lifeCount gives none. The references follow the fields in order, so index 2 is the second
    // list entry, named path[1].
    ASSERT_EQ(references.size(), 3U);
    EXPECT_EQ(references[0].kind, TreeReference::Kind::ResourcePath);
    EXPECT_EQ(references[0].field, "animalStats");
    EXPECT_EQ(references[2].kind, TreeReference::Kind::Object);
    EXPECT_EQ(references[2].target, "Camera");
    EXPECT_EQ(references[2].field, "path[1]");
    EXPECT_FALSE(tree.Find("Stations/Spare")->active);
    // Both sides pass through the canonical writer, so only the content is compared and not the
    // way it happens to be laid out.
    EXPECT_EQ(CanonicalJson::Write(tree.ToJson()), CanonicalJson::Write(json)) << "the data form writes back as read";
}

TEST_F(ObjectTreeTest, ResolvesATreesReferencesBeforeAnyAwakeAndActivatesItWhole) {
    // An active parent, so that the finished root can be active in the hierarchy as well.
    Object* parent = Object::Create("Levels");
    Object* root = Build(Level().Json(), parent);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), parent);
    EXPECT_EQ(root->Name(), "Level 3");
    EXPECT_TRUE(root->ActiveInHierarchy());

    Object* deer = root->FindChild("Stations/Deer");
    ASSERT_NE(deer, nullptr);
    EXPECT_EQ(deer->Tag(), "Target");
    EXPECT_EQ(deer->Layer(), 8);
    // The world position adds the parent's offset: the stations stand at z = 10 and the deer at a
    // local z of 3, which gives 13. The rotation and scale below are local and stay as authored.
    EXPECT_TRUE(VectorNear(deer->GetTransform().Position(), {1, 2, 13}));
    EXPECT_TRUE(VectorNear(deer->GetTransform().LocalEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(VectorNear(deer->GetTransform().LocalScale(), {2, 2, 2}));
    EXPECT_FLOAT_EQ(deer->GetComponent<NavMeshAgent>()->speed, 4.5f);
    EXPECT_FLOAT_EQ(deer->GetComponent<CapsuleCollider>()->Radius(), 0.25f);
    EXPECT_TRUE(deer->GetComponent<CapsuleCollider>()->IsTrigger());
    EXPECT_EQ(root->FindChild("Camera")->GetComponent<VirtualCamera>()->priority, 20);
    EXPECT_FALSE(root->FindChild("Stations/Spare")->ActiveSelf());

    const Probe* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // The level holds a single probe, so a second Awake would mean that the tree was activated
    // more than once.
    EXPECT_EQ(Probe::awakes, 1);
    EXPECT_EQ(probe->target, deer);
    EXPECT_EQ(probe->record, "AnimalData/AnimalData_Deer");
    EXPECT_TRUE(probe->targetHadItsAgent) << "a component of a later object was there at Awake";
    EXPECT_TRUE(probe->cameraFollowedTarget) << "another component's reference was set at Awake";
}

// These faults can be seen in the data alone, so Read throws before an object is created. The
// error is checked part by part, because its use lies in pointing an author to the exact place.
TEST_F(ObjectTreeTest, RefusesAFaultyTreeNamingRecordObjectAndField) {
    struct Case {
        const char* name;
        Json tree;
        const char* object;
        const char* component;
        const char* field;
    };
    auto level = [] { return Level().Json(); };
    // Takes the tree by value and appends to the deer's components, so each case starts from its
    // own copy of the level.
    auto deerComponent = [](Json tree, Json component) {
        tree["children"][1]["children"][0]["components"].push_back(std::move(component));
        return tree;
    };
    Json badLayer = level();
    badLayer["children"][0]["layer"] = "Water";
    Json ambiguous = level();
    // Renames the spare to Deer, which leaves two objects at Stations/Deer. The probe on the root
    // refers to that path, and so does the camera; the probe is the one reported.
    ambiguous["children"][1]["children"][1]["name"] = "Deer";
    Json unknownMember = level();
    unknownMember["children"][0]["colour"] = "red";
    // In the last case the faulty entry has no type that could be named, so the component part
    // stays blank and the field gives its index instead: two components precede it, hence
    // components[2].
    const Case cases[] = {
        {"dangling object",
         deerComponent(level(), {{"type", "Probe"}, {"fields", {{"target", TreeBuilder::ObjectRef("Stations/Bear")}}}}),
         "Stations/Deer", "Probe", "target"},
        {"ambiguous object", ambiguous, "", "Probe", "target"},
        {"unknown layer", badLayer, "Camera", "", "layer"},
        {"unknown member", unknownMember, "Camera", "", "colour"},
        {"component not an object", deerComponent(level(), Json::array()), "Stations/Deer", "", "components[2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ObjectTree::Read(c.tree, "Level/Level 3");
            ADD_FAILURE() << "read a faulty tree";
        } catch (const TreeError& error) {
            EXPECT_EQ(error.Record(), "Level/Level 3");
            EXPECT_EQ(error.Object(), c.object) << error.what();
            EXPECT_EQ(error.Component(), c.component) << error.what();
            EXPECT_EQ(error.Field(), c.field) << error.what();
        }
    }
}

// These trees pass Read and fail later, when a reader meets the component. The fault sits on the
// deer, which is built after the root, so there is a partly built tree to take away again.
TEST_F(ObjectTreeTest, AFaultFoundWhileBuildingLeavesNothingInTheSceneAndNoAwake) {
    struct Case {
        const char* name;
        Json component;
        const char* message;
    };
    // Messages are compared in full, as they are what a tree's author gets to see. For a fault
    // inside a list the field carries the index: in {0, "up", 0} the string is the second entry,
    // hence center[1].
    const Case cases[] = {
        {"unknown type",
         {{"type", "Animal"}},
         "Object tree \"Level/Level 3\", object \"Stations/Deer\", component \"Animal\": no component of this type is "
         "known"},
        {"unknown field",
         {{"type", "NavMeshAgent"}, {"fields", {{"sped", 3}}}},
         "Object tree \"Level/Level 3\", object \"Stations/Deer\", component \"NavMeshAgent\", field \"sped\": no such "
         "field"},
        {"bad value",
         {{"type", "SphereCollider"}, {"fields", {{"center", {0, "up", 0}}}}},
         "Object tree \"Level/Level 3\", object \"Stations/Deer\", component \"SphereCollider\", field \"center[1]\": "
         "expected a number, found a string"},
        {"dangling record",
         {{"type", "Probe"}, {"fields", {{"record", TreeBuilder::PathRef("AnimalData/AnimalData_Dodo")}}}},
         "Object tree \"Level/Level 3\", object \"Stations/Deer\", component \"Probe\", field \"record\": no record at "
         "\"AnimalData/AnimalData_Dodo\""},
        {"reference of the wrong kind",
         {{"type", "VirtualCamera"}, {"fields", {{"follow", TreeBuilder::PathRef("Camera")}}}},
         "Object tree \"Level/Level 3\", object \"Stations/Deer\", component \"VirtualCamera\", field \"follow\": "
         "expected a reference {\"object\": ...}"},
    };
    Object* parent = Object::Create("Levels");
    // Counted after the parent is created, so the parent is part of the number and only objects of
    // the failed tree could raise it.
    const std::size_t before = LiveObjects();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json tree = Level().Json();
        tree["children"][1]["children"][0]["components"].push_back(c.component);
        // A fresh capture for each case, so that a message logged by an earlier case cannot
        // satisfy this one.
        LogCapture log;
        EXPECT_EQ(Build(tree, parent), nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << ::testing::PrintToString(log.Messages());
        EXPECT_EQ(LiveObjects(), before);
        EXPECT_EQ(parent->ChildCount(), 0U);
        // The count is not reset inside the loop, so it must stay 0 over all the cases. An Awake
        // during a build that fails would show here even though its object is gone.
        EXPECT_EQ(Probe::awakes, 0);
    }
}

TEST_F(ObjectTreeTest, ComponentsCanBeAuthoredSwitchedOff) {
    Object* root = Build(TreeBuilder("Crate").Component("BoxCollider", {{"enabled", false}}).Json());
    ASSERT_NE(root, nullptr);
    // The component is still added when authored off; only its switch differs.
    EXPECT_FALSE(root->GetComponent<BoxCollider>()->Enabled());
}

// The values leave a gap at 1, which gives a later test a number that lies within the range but
// belongs to no enumerator.
enum class Gait : std::int32_t { Walk = 0, Run = 2 };

} // namespace
} // namespace Engine

// A specialization has to stand in a namespace that encloses the template, which the unnamed one
// does not, so both namespaces are closed for it and opened again. It must also come before the
// first use with this enum.
template <>
struct Engine::EnumNames<Engine::Gait> {
    // A new enumerator needs an entry here and a larger array size, since reading accepts only the
    // values that are declared.
    static constexpr std::array<Engine::EnumName<Engine::Gait>, 2> values{
        {{"Walk", Engine::Gait::Walk}, {"Run", Engine::Gait::Run}}};
};

namespace Engine {
namespace {

/// A route whose legs hold references inside lists of records: objects and components.
struct Leg {
    // Handles instead of raw pointers: the reader fills them from references in the tree, and
    // Get() gives null for a reference written as null.
    ObjectHandle target;
    std::vector<Handle<NavMeshAgent>> walkers;
    Gait gait = Gait::Walk;
    // Lists each member once, with the name used as its JSON key and in error paths such as
    // legs[0].gait. Self is a template parameter so that the same list can serve const and
    // non-const objects. A member left out here would be refused as an unknown field.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("target", self.target);
        visit("walkers", self.walkers);
        visit("gait", self.gait);
    }
};

struct Route : Component {
    std::vector<Leg> legs;
    ResourcePath record;
    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        // The visitor descends into the vector and uses the field list of Leg for its entries,
        // which is how references get resolved at any index.
        visit("legs", self.legs);
        visit("record", self.record);
    }
};

class NestedReferenceTest : public ObjectTreeTest {
protected:
    void SetUp() override {
        ObjectTreeTest::SetUp();
        // The reader is generated from the field list, so Route needs no lambda of its own like
        // the one for Probe.
        ComponentReaders::Register("Route", &ReadListedFields<Route>);
    }
    /// A route on the root whose legs name the deer (built after it) and its agent.
    static Json RouteTree(Json legs) {
        Json tree = Level().Json();
        // Appended to the root's components, so the route is read before the deer and its agent
        // have been built.
        tree["components"].push_back(
            {{"type", "Route"},
             {"fields", {{"legs", std::move(legs)}, {"record", TreeBuilder::PathRef("AnimalData/AnimalData_Deer")}}}});
        return tree;
    }
};

TEST_F(NestedReferenceTest, ResolvesReferencesInsideListsOfRecordsToTheTreesObjectsAndComponents) {
    // The first leg has a target and no walkers, the second a null target and the same deer twice.
    // The empty list is spelled Json::array() because empty braces would not make an array.
    const Json legs = {{{"target", TreeBuilder::ObjectRef("Camera")}, {"walkers", Json::array()}, {"gait", 0}},
                       {{"target", nullptr},
                        {"walkers", {TreeBuilder::ObjectRef("Stations/Deer"), TreeBuilder::ObjectRef("Stations/Deer")}},
                        {"gait", 2}}};
    Object* root = Build(RouteTree(legs));
    ASSERT_NE(root, nullptr);
    const Route* route = root->GetComponent<Route>();
    ASSERT_NE(route, nullptr);
    ASSERT_EQ(route->legs.size(), 2U);
    EXPECT_EQ(route->legs[0].target.Get(), root->FindChild("Camera"));
    EXPECT_EQ(route->legs[0].gait, Gait::Walk);
    EXPECT_EQ(route->legs[1].target.Get(), nullptr) << "null is no object";
    EXPECT_EQ(route->legs[1].gait, Gait::Run);
    // Repeated references are kept as two entries and not merged.
    ASSERT_EQ(route->legs[1].walkers.size(), 2U);
    const NavMeshAgent* agent = root->FindChild("Stations/Deer")->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // The tree names an object, but the handle's type is NavMeshAgent, so the reader looks up that
    // component on the object.
    EXPECT_EQ(route->legs[1].walkers[0].Get(), agent) << "a component of an object built later";
    EXPECT_EQ(route->legs[1].walkers[1].Get(), agent);
    EXPECT_EQ(route->record.path, "AnimalData/AnimalData_Deer");
}

TEST_F(NestedReferenceTest, RefusesANestedFaultNamingItsPlaceAndBuildsNothing) {
    struct Case {
        const char* name;
        Json legs;
        const char* message;
    };
    // In the first case walkers[0] resolves, while the camera object has no NavMeshAgent, so the
    // error must name index 1. Gait is read by number only: 1 falls into the gap between Walk = 0
    // and Run = 2, and the string "Run" is refused with the same message.
    const Case cases[] = {
        {"component missing on the object",
         {{{"walkers", {TreeBuilder::ObjectRef("Stations/Deer"), TreeBuilder::ObjectRef("Camera")}}}},
         "field \"legs[0].walkers[1]\": the object at \"Camera\" has no component of the "
         "field's type"},
        {"undeclared enumeration value", {{{"gait", 1}}}, "field \"legs[0].gait\": expected the number of a declared value"},
        {"enumeration by name", {{{"gait", "Run"}}}, "field \"legs[0].gait\": expected the number of a declared value"},
        {"unknown member of a record", {{{"speed", 3}}}, "field \"legs[0].speed\": no such field"},
        {"reference of the wrong kind",
         {{{"target", TreeBuilder::PathRef("Camera")}}},
         "field \"legs[0].target\": expected a reference {\"object\": ...} or null"},
    };
    Object* parent = Object::Create("Levels");
    const std::size_t before = LiveObjects();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(Build(RouteTree(c.legs), parent), nullptr);
        // Matches from the object part on, which leaves the record name at the start of the
        // message out of the comparison.
        EXPECT_TRUE(log.ContainsPart(std::string("object \"\", component \"Route\", ") + c.message)) << ::testing::PrintToString(log.Messages());
        EXPECT_EQ(LiveObjects(), before);
        EXPECT_EQ(Probe::awakes, 0);
    }
}

// Whether an object exists can be told from the tree itself, so this fault shows already in Read,
// unlike a component missing on an existing object, which needs the field's type. Calling Read
// directly lets the TreeError reach the test.
TEST_F(NestedReferenceTest, ADanglingNestedReferenceIsRefusedWhenTheTreeIsRead) {
    const Json legs = {{{"walkers", {TreeBuilder::ObjectRef("Stations/Bear")}}}};
    try {
        ObjectTree::Read(RouteTree(legs), "Level/Level 3");
        ADD_FAILURE() << "read a tree with a reference to nothing";
    } catch (const TreeError& error) {
        EXPECT_EQ(error.Component(), "Route");
        EXPECT_EQ(error.Field(), "legs[0].walkers[0]");
    }
}

} // namespace
} // namespace Engine
