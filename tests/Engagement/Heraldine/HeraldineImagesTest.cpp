/*
 * Checks how a promotion's image becomes a texture: from a downloaded file when that file decodes,
 * else from the image packaged with the app. SetUp writes good and bad files into the data folder,
 * records them in the stored address map and authors a catalogue that lists them; all of this has
 * to be in place before the module starts. The tests then load images of that one promotion and
 * compare texture size, the isLocal flag and the logged line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engagement/Heraldine/HeraldineTestSupport.h"
#include "Engagement/Heraldine/MigrateToPersistentData.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Rendering/ImageEncoder.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogTestSupport.h"

namespace QuillmereGames::HeraldineModule {
namespace {

using HeraldineTesting::Promo;
using nlohmann::json;

// Goes through the engine's own encoder, so the bytes are a real PNG whose size identifies it
// later: 12 by 7 for good.png, 3 by 3 for second.png.
std::string PngBytes(int width, int height) {
    Engine::Texture2D texture(width, height);
    const auto bytes = Engine::ImageEncoder::EncodeToPNG(texture);
    return std::string(bytes.begin(), bytes.end());
}

std::string Address(const std::string& name) {
    return "https://cdn.fernhollow.invalid/" + name;
}

class HeraldineImagesTest : public HeraldineTesting::HeraldineFixture {
protected:
    void SetUp() override {
        HeraldineFixture::SetUp();
        // Marks the layout migration as done, because the map below is already stored in the
        // ModuleData layout.
        Engine::Preferences::SetInt(MigrateToPersistentData::DoneKey, 1);
        AddressMap images;
        images.Set(Address("good.png"), PlaceDownloaded(PngBytes(12, 7)));
        images.Set(Address("second.png"), PlaceDownloaded(PngBytes(3, 3)));
        images.Set(Address("text.png"), PlaceDownloaded("not a picture"));
        images.Set(Address("empty.png"), PlaceDownloaded(""));
        // A fresh GUID path to which nothing is written: the map has an entry, the disk has no
        // file.
        missing = (Engine::DataFolder::Path() / Engine::Guid::NewText()).string();
        images.Set(Address("missing.png"), missing);
        // A PNG signature in front of more than the decoder takes.
        images.Set(Address("huge.png"), PlaceDownloaded(PngBytes(1, 1) + std::string(9u << 20, 'x')));
        ModuleData data;
        data.images = images;
        Engine::Preferences::SetString(Heraldine::PersistentDataKey, json(data).dump());
        // The position in the first list is the index used with HighResolution: 0 good, 1 text, 2
        // empty, 3 missing, 4 huge, 5 an address absent from the map, 6 an empty address. The
        // second list is MediumResolution; the third is left out, so LowResolution is empty.
        json promo = Promo("A",
                           {Address("good.png"), Address("text.png"), Address("empty.png"), Address("missing.png"),
                            Address("huge.png"), Address("never.png"), ""},
                           {Address("good.png"), Address("second.png")});
        PutCatalogue({{"a", promo}});
        ASSERT_EQ(Start(), InitializationResult::Initialized);
        // The catalogue holds one promotion, so the random draw has nothing else to return.
        this->promo = *Heraldine::GetRandomPromo();
    }

    std::string missing;
    CrossPromo promo;
};

TEST_F(HeraldineImagesTest, ADownloadedImageIsDecodedAndEveryOtherCaseShowsThePackagedOneWithItsLine) {
    const std::string fallback = " Local image will be used instead.";
    struct Case {
        Resolution resolution;
        int index;
        std::string line; // empty: the download is shown
    };
    const Case cases[] = {
        {Resolution::HighResolution, 0, ""},
        {Resolution::HighResolution, 1, "File is invalid." + fallback},
        {Resolution::HighResolution, 2, "File is invalid." + fallback},
        {Resolution::HighResolution, 3, "File on \"" + missing + "\" doesn't exist." + fallback},
        {Resolution::HighResolution, 4, "File is invalid." + fallback},
        {Resolution::HighResolution, 5, "imagePath is invalid." + fallback},
        {Resolution::HighResolution, 6, "imageUrl is invalid for index 6." + fallback},
        {Resolution::LowResolution, 0, "imageUrls is empty!" + fallback},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.index);
        Engine::LogCapture log;
        const PromoImage image = Heraldine::LoadImage(promo, each.resolution, each.index);
        ASSERT_NE(image.texture, nullptr);
        if (each.line.empty()) {
            EXPECT_FALSE(image.isLocal);
            EXPECT_EQ(image.texture->Width(), 12);
            EXPECT_EQ(image.texture->Height(), 7);
            EXPECT_TRUE(log.Entries().empty());
            continue;
        }
        EXPECT_TRUE(image.isLocal);
        // Compares pointers: the fallback has to be the very texture the asset store hands out,
        // not a second copy of it.
        EXPECT_EQ(image.texture, Engine::Assets::LoadTexture(promo.localImagePath));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].type, Engine::LogType::Warning);
        EXPECT_EQ(log.Entries()[0].message, LongshotTests::Line(each.line));
    }
}

TEST_F(HeraldineImagesTest, AnIndexPastTheListDrawsAnotherAndAnEmptyListTakesThePackagedImage) {
    Engine::LogCapture log;
    std::set<int> widths;
    // The medium list has two entries, so index 3 is out of range and each load draws one of them.
    // If both are equally likely, 40 draws miss one of them with a chance of 2 * 0.5^40, about 2
    // in a million million.
    for (int draw = 0; draw < 40; ++draw) {
        const PromoImage image = Heraldine::LoadImage(promo, Resolution::MediumResolution, 3);
        ASSERT_NE(image.texture, nullptr);
        EXPECT_FALSE(image.isLocal);
        widths.insert(image.texture->Width());
    }
    EXPECT_EQ(widths, (std::set<int>{3, 12}));
    EXPECT_TRUE(log.Contains(LongshotTests::Line("imageUrls has less elements than 3. Random index will be used instead.")));

    Engine::LogCapture empty;
    EXPECT_TRUE(Heraldine::LoadRandomImage(promo, Resolution::LowResolution).isLocal);
    EXPECT_TRUE(empty.Contains(
        LongshotTests::Line("imageUrls is empty for LowResolution. Local image will be used instead.")));
}

TEST_F(HeraldineImagesTest, ThePackagedImageIsSharedAndNeverReleasedAndWithoutOneThereIsNone) {
    const PromoImage local = Heraldine::LoadLocalImage(promo);
    ASSERT_NE(local.texture, nullptr);
    EXPECT_TRUE(local.isLocal);
    // Destroy refuses by returning false, since the next load of the same path returns this same
    // texture.
    EXPECT_FALSE(local.texture->Destroy());
    EXPECT_EQ(Heraldine::LoadLocalImage(promo).texture, local.texture);
    EXPECT_FALSE(local.texture->IsDestroyed());

    promo.localImagePath.clear();
    Engine::LogCapture log;
    // Index 5 has no map entry, so the load turns to the packaged image, and with its path cleared
    // there is no texture left to return.
    EXPECT_EQ(Heraldine::LoadImage(promo, Resolution::HighResolution, 5).texture, nullptr);
    EXPECT_TRUE(log.Contains(LongshotTests::Line("localImagePath is invalid")));
}

} // namespace
} // namespace QuillmereGames::HeraldineModule
