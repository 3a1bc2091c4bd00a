/*
 * Feeds JSON object trees through the engine's component readers and checks the values that end up
 * on the live components. A tree goes from TreeBuilder to ObjectTree::Read and is then built,
 * either by Prototypes::Instantiate or by a direct call of Build. Trees refer to shared state by
 * name, so layers and asset records are set up before the tree that needs them. The reader
 * registry is shared too: a reader added by a game lasts until the runtime is reset, while the
 * engine's readers outlast it.
 */
#include "Engine/Prototypes/ComponentReaders.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Core/Layers.h"
#include "Engine/Effects/ParticleSystem.h"
#include "Engine/Navigation/NavMeshLink.h"
#include "Engine/Paths/PathFollower.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Prototypes/ObjectTree.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Outline.h"
#include "Engine/Rendering/PostProcessing.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Terrain/Terrain.h"
#include "Engine/Terrain/TerrainData.h"
#include "Engine/Timeline/PlayableDirector.h"
#include "Engine/Timeline/Timeline.h"
#include "Support/RuntimeFixture.h"
#include "Support/TreeBuilder.h"
#include "Support/VectorNear.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

class ComponentReadersTest : public RuntimeFixture {};

// Covers many readers with one tree, so that they also have to work side by side on the same
// object. Numbers are chosen to differ from each other, which makes a value that lands in the
// wrong field show up.
TEST_F(ComponentReadersTest, TheEnginesComponentsReadTheirFieldsFromATree) {
    Layers::Register(8, "Animal");
    // A resolution of 2 goes with 2 x 2 = 4 heights. The last of them, 3, belongs to grid point
    // (1, 1), which is what HeightAt(1, 1) is checked against below.
    Assets::Put("Heightfields/Hill", Json{{"resolution", 2}, {"sizeX", 10}, {"sizeZ", 20}, {"heights", {0, 1, 2, 3}}});
    const Json tree =
        TreeBuilder("Scenery")
            .Component("Terrain", {{"data", TreeBuilder::PathRef("Heightfields/Hill")}})
            .Component("TerrainCollider", {{"data", TreeBuilder::PathRef("Heightfields/Hill")}})
            .Component("PostProcessing", {{"floats", {{"bloom", 0.5}}}, {"colors", {{"tint", {1, 0.5, 0, 1}}}}})
            .Child(TreeBuilder("Deer")
                       .Component("BoxCollider", {{"center", {0, 1, 0}}, {"size", {1, 2, 3}}})
                       .Component("Rigidbody", {{"isKinematic", true}, {"useGravity", false}, {"mass", 70}})
                       .Component("AnimationPlayer",
                                  {{"clips",
                                    {{{"name", "Walk"}, {"length", 1.25}, {"loop", true}},
                                     {{"name", "Death"},
                                      {"length", 2},
                                      {"events", {{{"time", 1.5}, {"functionName", "Fall"}, {"intParameter", 3}}}}}}}})
                       .Component("AudioSource", {{"clip", {{"name", "Deer"}, {"length", 0.75}}}, {"loop", true}})
                       .Component("ParticleSystem", {{"particleCount", 12}, {"startColor", {1, 0, 0, 1}}})
                       .Component("Renderer", {{"materials", {"Fur", "Eyes"}}})
                       .Component("Outline", {{"outlineWidth", 4}}))
            .Child(
                TreeBuilder("Rig")
                    .Component("Camera", {{"fieldOfView", 30}, {"cullingMask", {"Default", "Animal"}}})
                    .Component("PathFollower", {{"points", {{0, 0, 0}, {0, 0, 5}}}, {"speed", 2}})
                    .Component("PlayableDirector",
                               {{"duration", 4}, {"signals", {{{"time", 1}, {"name", "Jump"}}}}, {"playOnAwake", true}})
                    .Component("NavMeshLink", {{"startPoint", {0, 0, 0}}, {"endPoint", {0, 3, 2}}, {"width", 1}}))
            .Json();
    // The registry takes the parsed tree as a shared pointer to const, so instances are built from
    // it without changing it. The name given to Read is the one its errors report.
    Prototypes::Register("Scenery", std::make_shared<const ObjectTree>(ObjectTree::Read(tree, "Scenery")));
    Object* root = Prototypes::Instantiate("Scenery");
    ASSERT_NE(root, nullptr);

    // Data() is checked for null first because the next two lines dereference it; an ASSERT ends
    // the test there instead of crashing the whole run.
    ASSERT_NE(root->GetComponent<Terrain>()->Data(), nullptr);
    EXPECT_FLOAT_EQ(root->GetComponent<Terrain>()->Data()->SizeZ(), 20.0f);
    EXPECT_FLOAT_EQ(root->GetComponent<Terrain>()->Data()->HeightAt(1, 1), 3.0f);
    EXPECT_FLOAT_EQ(root->GetComponent<PostProcessing>()->values.GetFloat("bloom"), 0.5f);
    EXPECT_FLOAT_EQ(root->GetComponent<PostProcessing>()->values.GetColor("tint").g, 0.5f);

    Object* deer = root->FindChild("Deer");
    EXPECT_TRUE(VectorNear(deer->GetComponent<BoxCollider>()->Size(), {1, 2, 3}));
    EXPECT_TRUE(deer->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(deer->GetComponent<Rigidbody>()->UseGravity());
    // The clips keep the order of the JSON list: index 0 is Walk, which loops, and index 1 is
    // Death, which carries the one event.
    const auto& clips = deer->GetComponent<AnimationPlayer>()->clips;
    ASSERT_EQ(clips.size(), 2U);
    EXPECT_TRUE(clips[0]->IsLooping());
    EXPECT_FLOAT_EQ(clips[1]->Length(), 2.0f);
    ASSERT_EQ(clips[1]->Events().size(), 1U);
    EXPECT_EQ(clips[1]->Events()[0].functionName, "Fall");
    EXPECT_EQ(clips[1]->Events()[0].intParameter, 3);
    EXPECT_FLOAT_EQ(deer->GetComponent<AudioSource>()->clip->Length(), 0.75f);
    EXPECT_EQ(deer->GetComponent<ParticleSystem>()->particleCount, 12);
    ASSERT_EQ(deer->GetComponent<Renderer>()->sharedMaterials.size(), 2U);
    EXPECT_EQ(deer->GetComponent<Renderer>()->sharedMaterials[1]->Name(), "Eyes");
    EXPECT_FLOAT_EQ(deer->GetComponent<Outline>()->outlineWidth, 4.0f);

    Object* rig = root->FindChild("Rig");
    // The mask is written as a list of layer names. Default stands for layer 0 and Animal for the
    // 8 registered at the top, so both must be joined in the result.
    EXPECT_EQ(rig->GetComponent<Camera>()->cullingMask, LayerMask::Of(0) | LayerMask::Of(8));
    // The two points (0, 0, 0) and (0, 0, 5) make a single segment, hence a length of 5.
    EXPECT_FLOAT_EQ(rig->GetComponent<PathFollower>()->path.Length(), 5.0f);
    // The director gets a timeline made from the duration and signals written in its own fields;
    // no separate timeline record is put into Assets.
    const auto& timeline = rig->GetComponent<PlayableDirector>()->timeline;
    ASSERT_NE(timeline, nullptr);
    EXPECT_DOUBLE_EQ(timeline->Duration(), 4.0);
    ASSERT_EQ(timeline->Signals().size(), 1U);
    EXPECT_EQ(timeline->Signals()[0].name, "Jump");
    EXPECT_TRUE(VectorNear(rig->GetComponent<NavMeshLink>()->endPoint, {0, 3, 2}));
}

TEST_F(ComponentReadersTest, AGameRegistersItsOwnAndTheResetKeepsOnlyTheEngines) {
    EXPECT_TRUE(ComponentReaders::Has("SphereCollider"));
    // An empty reader is enough, since the test only asks whether the name is known and builds no
    // tree with it.
    ComponentReaders::Register("Animal", [](Object&, TreeFields&) {});
    EXPECT_TRUE(ComponentReaders::Has("Animal"));
    Runtime::ResetForTests();
    EXPECT_FALSE(ComponentReaders::Has("Animal"));
    EXPECT_TRUE(ComponentReaders::Has("SphereCollider"));
}

// A resolution of 3 calls for 3 x 3 = 9 heights, but the record gives 2. The fault lies in the
// record, yet the error has to name the component and field that refer to it.
TEST_F(ComponentReadersTest, AHeightfieldThatIsNotItsGridFailsTheTree) {
    Assets::Put("Heightfields/Torn", Json{{"resolution", 3}, {"sizeX", 10}, {"sizeZ", 10}, {"heights", {0, 1}}});
    try {
        const auto tree = ObjectTree::Read(
            TreeBuilder("Ground").Component("Terrain", {{"data", TreeBuilder::PathRef("Heightfields/Torn")}}).Json(),
            "Ground");
        // Builds by hand instead of through Prototypes::Instantiate, which logs a failed build and
        // returns null. Here the TreeError itself is needed, to look at its component and field.
        Object* root = Object::Create("Ground");
        root->SetActive(false);
        tree.Build(*root);
        ADD_FAILURE() << "built a terrain on a torn heightfield";
    } catch (const TreeError& error) {
        EXPECT_EQ(error.Component(), "Terrain");
        EXPECT_EQ(error.Field(), "data");
    }
}

} // namespace
} // namespace Engine
