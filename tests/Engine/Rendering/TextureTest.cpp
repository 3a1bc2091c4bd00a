/*
 * Checks the pixel storage of Texture2D and the lifetime rules it shares with RenderTexture.
 * Destroying a texture empties it but leaves the object in place, so holders of a reference must
 * cope with a destroyed one. RawImage does so by reporting no main texture.
 */
#include "Engine/Rendering/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Object.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Support/RuntimeFixture.h"

namespace Engine {
namespace {

class TextureTest : public RuntimeFixture {};

TEST_F(TextureTest, ANewTextureIsTransparentBlackAndTakesOnlyWholePixelSets) {
    Texture2D texture(3, 2);
    EXPECT_EQ(texture.Pixels(), std::vector<std::uint8_t>(3 * 2 * 4, 0));
    // 2 x 2 pixels need 16 bytes, so 15 are refused.
    EXPECT_FALSE(texture.Reinitialize(2, 2, std::vector<std::uint8_t>(15)));
    // No bytes would match 0 x 4 pixels, so here it is the zero side that is refused.
    EXPECT_FALSE(texture.Reinitialize(0, 4, {}));
    EXPECT_EQ(texture.Width(), 3);
    ASSERT_TRUE(texture.Reinitialize(1, 2, {1, 2, 3, 4, 5, 6, 7, 8}));
    // Red is the highest byte and alpha the lowest, and the second row starts at byte 4.
    // Coordinates outside the texture read as 0.
    EXPECT_EQ(texture.GetPixel(0, 0), 0x01020304u);
    EXPECT_EQ(texture.GetPixel(0, 1), 0x05060708u);
    EXPECT_EQ(texture.GetPixel(1, 0), 0u);
    EXPECT_EQ(texture.GetPixel(0, -1), 0u);
}

TEST_F(TextureTest, ARawImageKeepsItsReferenceToADestroyedTextureButShowsNothing) {
    Object* object = CreateUIObject("Picture");
    auto* image = object->AddComponent<RawImage>();
    EXPECT_EQ(image->MainTexture(), nullptr);
    auto texture = std::make_shared<Texture2D>(4, 4);
    image->texture = texture;
    EXPECT_EQ(image->MainTexture(), texture.get());

    EXPECT_TRUE(texture->Destroy());
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_EQ(texture->Width(), 0);
    EXPECT_TRUE(texture->Pixels().empty());
    // Only the first Destroy reports true.
    EXPECT_FALSE(texture->Destroy());
    EXPECT_EQ(image->texture, texture);
    EXPECT_EQ(image->MainTexture(), nullptr);
}

TEST_F(TextureTest, ARenderTextureIsCreatedUntilReleasedOrDestroyed) {
    RenderTexture texture(1280, 720, 0);
    EXPECT_EQ(texture.Width(), 1280);
    EXPECT_EQ(texture.Height(), 720);
    EXPECT_EQ(texture.Depth(), 0);
    EXPECT_EQ(RenderTexture(8, 8, 24).Depth(), 24);
    // A depth of 7 is not kept and becomes 0.
    EXPECT_EQ(RenderTexture(8, 8, 7).Depth(), 0);
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_TRUE(texture.Create());
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    // Release can be undone by Create, but Destroy is final.
    EXPECT_TRUE(texture.Create());
    EXPECT_TRUE(texture.Destroy());
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_FALSE(texture.Create());
}

} // namespace
} // namespace Engine
