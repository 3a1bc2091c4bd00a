/*
 * Checks how textures are looked up, shared and protected when read from a content folder. The
 * fixture encodes small images into a temporary folder, lists some of them in a manifest and makes
 * that folder the content root. Tests then load by resource path and compare sizes, pointer
 * identity and logged errors.
 */
#include "Engine/Assets/Assets.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Device/DeviceLog.h"
#include "Engine/Rendering/ImageEncoder.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/Storage/Files.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

namespace Engine {
namespace {

class AssetTexturesTest : public RuntimeFixture {
protected:
    // Each image has its own size, 6x4, 8x5 or 3x3, so a loaded texture shows which file it came
    // from. The content root is set last, when the manifest and images are already on disk.
    void SetUp() override {
        RuntimeFixture::SetUp();
        root = temp / "content";
        WriteImage("Promotions/Packaged/banner.png", ImageEncoder::EncodeToPNG(Texture2D(6, 4)));
        WriteImage("Promotions/plain.jpg", ImageEncoder::EncodeToJPG(Texture2D(8, 5)));
        // Only the PNG signature and two more bytes: enough to be taken for a PNG, too little to
        // decode.
        WriteImage("Promotions/broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0});
        WriteImage("outside.png", ImageEncoder::EncodeToPNG(Texture2D(3, 3)));
        ASSERT_TRUE(
            Files::WriteAtomic(root / "manifest.json",
                               std::string_view(R"({"resources": {"Promotions/Banner": "Promotions/Packaged/banner.png",
                                                                           "Escape": "../outside.png"}})")));
        Assets::SetContentRoot(root);
    }

    void WriteImage(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        // An encoder that produced nothing is caught here, rather than later as a puzzling load
        // failure.
        ASSERT_FALSE(bytes.empty());
        ASSERT_TRUE(Files::WriteAtomic(root / relative, std::span<const std::uint8_t>(bytes)));
    }

    Testing::TempFolder temp;
    std::filesystem::path root;
};

TEST_F(AssetTexturesTest, ATextureIsFoundThroughTheManifestOrByItsFileNameAndSharedByEveryReader) {
    auto banner = Assets::LoadTexture("Promotions/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Width(), 6);
    EXPECT_EQ(banner->Height(), 4);
    // The name comes from the file, "banner", and not from the resource path, which ends in
    // "Banner".
    EXPECT_EQ(banner->name, "banner");
    EXPECT_TRUE(banner->IsAsset());
    EXPECT_EQ(Assets::LoadTexture("Promotions/Banner"), banner);

    // Has no manifest entry, so the path is matched to a file of that name, and the .jpg extension
    // is found without being given.
    auto plain = Assets::LoadTexture("Promotions/plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Width(), 8);
    EXPECT_EQ(plain->Height(), 5);
}

TEST_F(AssetTexturesTest, ASharedTextureRefusesToBeDestroyed) {
    auto banner = Assets::LoadTexture("Promotions/Banner");
    ASSERT_NE(banner, nullptr);
    LogCapture log;
    // Other readers may hold the same texture, so the call returns false, logs the refusal and
    // leaves the pixels in place: 6 x 4 pixels of 4 bytes, 96 in all.
    EXPECT_FALSE(banner->Destroy());
    EXPECT_FALSE(banner->IsDestroyed());
    EXPECT_EQ(banner->Width(), 6);
    EXPECT_EQ(banner->Pixels().size(), 6u * 4u * 4u);
    EXPECT_TRUE(log.Contains("Destroying assets is not permitted to avoid data loss: banner"));
}

TEST_F(AssetTexturesTest, MissingUndecodableRemovedAndEscapingTexturesAreEmpty) {
    LogCapture log;
    EXPECT_EQ(Assets::LoadTexture("Promotions/missing"), nullptr);
    EXPECT_EQ(Assets::LoadTexture("Promotions/broken"), nullptr);
    const auto errors = log.Messages(LogType::Error);
    // One error for two failed loads: an absent texture is silent, and only the file that exists
    // but cannot be decoded is reported.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Texture 'Promotions/broken' could not be read: ")) << errors[0];
    EXPECT_NE(errors[0].find("PNG data is corrupt or truncated"), std::string::npos) << errors[0];
    EXPECT_EQ(Assets::LoadTexture("Escape"), nullptr);
    EXPECT_EQ(Assets::LoadTexture("../outside"), nullptr);
    EXPECT_EQ(Assets::LoadTexture((root / "outside").string()), nullptr);
    // Loaded first, so the removal has to forget a texture that was already in use as well as hide
    // its file.
    ASSERT_NE(Assets::LoadTexture("Promotions/plain"), nullptr);
    Assets::Remove("Promotions/plain");
    EXPECT_EQ(Assets::LoadTexture("Promotions/plain"), nullptr);
}

} // namespace
} // namespace Engine
