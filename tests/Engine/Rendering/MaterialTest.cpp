/*
 * Checks how materials store named values and how renderers and scene settings hold materials. A
 * property name holds one value of one kind, and reading it as another kind, or when it is absent,
 * gives zero. A renderer swaps its shared material for a private copy on the first GetMaterial
 * call, so later changes stay with that object. PostProcessing values are copied as a set, while
 * the skybox belongs to RenderSettings and lasts until the runtime is reset.
 */
#include "Engine/Rendering/Material.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Rendering/PostProcessing.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Renderer.h"
#include "Support/RuntimeFixture.h"

namespace Engine {
namespace {

class MaterialTest : public RuntimeFixture {};

TEST_F(MaterialTest, PropertiesKeepTheirKindAndMissingOnesReadAsZero) {
    Material xray("XRay");
    xray.SetFloat("_Distance", 0.4f);
    xray.SetVector("_Position", {1.0f, 2.0f, 3.0f, 0.0f});
    xray.SetColor("_Color", Color(1.0f, 0.35f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(xray.GetFloat("_Distance"), 0.4f);
    EXPECT_EQ(xray.GetVector("_Position"), glm::vec4(1.0f, 2.0f, 3.0f, 0.0f));
    // GetMainColor reads the property named _Color, which was set by name above.
    EXPECT_EQ(xray.GetMainColor(), Color(1.0f, 0.35f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(xray.GetFloat("_Color"), 0.0f) << "another kind reads as zero";
    EXPECT_FALSE(xray.Has("_Radius"));
    EXPECT_EQ(xray.GetVector("_Radius"), glm::vec4(0.0f));
    // The main colour is the exception to reading as zero: without _Color it is white.
    EXPECT_EQ(Material("Plain").GetMainColor(), Color::White());
    xray.SetFloat("_Color", 2.0f);
    EXPECT_FLOAT_EQ(xray.GetFloat("_Color"), 2.0f) << "a set replaces the kind";
}

TEST_F(MaterialTest, ARendererChangesItsOwnCopyAndLeavesTheSharedMaterialAlone) {
    auto shared = Material::Make("Bar");
    shared->SetMainColor(Color::Green());
    auto* first = Object::Create("BarA")->AddComponent<Renderer>();
    auto* second = Object::Create("BarB")->AddComponent<Renderer>();
    first->sharedMaterials = {shared};
    second->sharedMaterials = {shared};

    // From here the first renderer's own slot holds the copy, which is why SharedMaterial returns
    // it too.
    const auto own = first->GetMaterial();
    own->SetMainColor(Color::Red());
    EXPECT_EQ(own->Name(), "Bar (Instance)");
    EXPECT_EQ(first->GetMaterial(), own) << "the copy is made once";
    EXPECT_EQ(first->SharedMaterial(), own);
    EXPECT_EQ(shared->GetMainColor(), Color::Green());
    EXPECT_EQ(second->SharedMaterial(), shared);

    first->SetSharedMaterial(shared);
    EXPECT_NE(first->GetMaterial(), own) << "a material put back is copied again";
    EXPECT_EQ(first->GetMaterial()->GetMainColor(), Color::Green());
    // Without a material there is nothing to copy, and the result is null.
    EXPECT_EQ(Object::Create("Empty")->AddComponent<Renderer>()->GetMaterial(), nullptr);
}

TEST_F(MaterialTest, PostProcessingCopiesAnothersValuesAndTheSkyIsSceneWide) {
    auto* terrain = Object::Create("Terrain")->AddComponent<PostProcessing>();
    auto* camera = Object::Create("Main Camera")->AddComponent<PostProcessing>();
    terrain->values.SetFloat("BloomAmount", 1.5f);
    terrain->values.SetBool("Bloom", true);
    camera->values.SetFloat("Vignette", 0.3f);
    // Replaces the whole set instead of merging, so Vignette, set just on the camera, is gone
    // afterwards.
    camera->CopyFrom(*terrain);
    EXPECT_EQ(camera->values, terrain->values);
    EXPECT_FALSE(camera->values.Has("Vignette"));
    terrain->values.SetFloat("BloomAmount", 0.0f);
    EXPECT_FLOAT_EQ(camera->values.GetFloat("BloomAmount"), 1.5f) << "a copy, not a share";

    auto sky = Material::Make("DesertSky");
    RenderSettings::SetSkybox(sky);
    EXPECT_EQ(RenderSettings::Skybox(), sky);
    Runtime::ResetForTests();
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
}

} // namespace
} // namespace Engine
