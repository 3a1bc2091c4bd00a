/*
 * Builds a rig with a renderer and checks that it wears its own copy of the x-ray material, which
 * a frame later holds the rig's distance and the tracked object's position.
 */
#include "Game/Shot/XRay.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderer.h"
#include "Support/RuntimeFixture.h"

namespace Kestrine {
namespace {

class XRayTest : public RuntimeFixture {};

TEST_F(XRayTest, TheRigWearsItsXRayMaterialAndFeedsItTheRadiusAndTheTrackedPoint) {
    Engine::Object* body = Engine::Object::Create("Body");
    // The body stays inactive until the skin and xRayMaterial are both set, so the rig becomes
    // active with everything it needs in place.
    body->SetActive(false);
    auto* renderer = body->AddComponent<Engine::Renderer>();
    renderer->SetSharedMaterial(Engine::Material::Make("Skin"));
    auto* rig = body->AddComponent<xRay>();
    rig->xRayMaterial = Engine::Material::Make("XRay");
    body->SetActive(true);

    ASSERT_EQ(rig->_materialRef, renderer->GetMaterial());
    EXPECT_EQ(rig->_materialRef->Name(), "XRay (Instance)");
    EXPECT_EQ(rig->xRayMaterial->Name(), "XRay") << "the scene's material stays untouched";

    Engine::Object* point = Engine::Object::Create("Point");
    point->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    rig->objectTrack = point;
    rig->distance = 0.6f;
    Step();
    EXPECT_FLOAT_EQ(rig->_materialRef->GetFloat(xRay::DistanceProperty), 0.6f);
    // The position fills x, y and z of the vector, and w is 0.
    EXPECT_EQ(rig->_materialRef->GetVector(xRay::PositionProperty), glm::vec4(1.0f, 2.0f, 3.0f, 0.0f));
}

} // namespace
} // namespace Kestrine
