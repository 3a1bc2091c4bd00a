/*
 * Puts a promotion card built from live engine objects through waking, waiting for the module,
 * picking a promotion, showing its picture or video, letting go of it and answering a tap. Apart
 * from the first test, which starts the module by hand after its time has run out, the tests
 * publish a catalogue, start the module and then activate or load a card. Results are read from
 * the card's own parts and from the log, where one line stands for one impression. The order
 * counts: the catalogue has to be in place before the start, and a log capture has to exist before
 * the load it measures.
 */
#include "Engagement/Heraldine/Views/CrossPromoCard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engagement/Heraldine/HeraldineTestSupport.h"
#include "Engagement/Heraldine/MigrateToPersistentData.h"
#include "Engagement/Heraldine/Views/CrossPromoImageView.h"
#include "Engagement/Heraldine/Views/CrossPromoVideoView.h"
#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Rendering/ImageEncoder.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Web/UrlOpener.h"
#include "Engine/Web/WebRequest.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Runtime/TimeoutManager.h"

namespace QuillmereGames::HeraldineModule {
namespace {

using HeraldineTesting::Promo;
using nlohmann::json;

/// A card as a screen template would author it: the card's object (made inactive, so that its
/// fields are set before it wakes), its content with the picture, the title and the button, and the
/// video part beside the content (its player has to run while the content is still hidden).
struct CardObjects {
    // `manual` and `video` go straight to the card's `loadManually` and `playVideo`. The root is
    // still inactive on return, so a test can add choices such as `PromoMap` or `ShowPinnedPromo`
    // before `SetActive(true)` wakes the card.
    explicit CardObjects(bool manual, bool video = false) {
        root = Engine::Object::Create("Promo Card");
        root->SetActive(false);
        auto* body = Engine::Object::Create("Content", root);
        auto* imageObject = Engine::Object::Create("Image", body);
        imageView = imageObject->AddComponent<CrossPromoImageView>();
        imageView->image = Engine::Handle<Engine::RawImage>(imageObject->AddComponent<Engine::RawImage>());
        auto* videoObject = Engine::Object::Create("Video", root);
        videoView = videoObject->AddComponent<CrossPromoVideoView>();
        player = videoObject->AddComponent<Engine::VideoPlayer>();
        videoView->videoPlayer = Engine::Handle<Engine::VideoPlayer>(player);
        videoView->image = Engine::Handle<Engine::RawImage>(videoObject->AddComponent<Engine::RawImage>());
        auto* title = Engine::Object::Create("Title", body)->AddComponent<Engine::Label>();
        auto* tap = Engine::Object::Create("Button", body)->AddComponent<Engine::Button>();
        card = root->AddComponent<CrossPromoCard>();
        card->content = Engine::ObjectHandle(body);
        card->image = Engine::Handle<CrossPromoImageView>(imageView);
        card->video = Engine::Handle<CrossPromoVideoView>(videoView);
        card->titleText = Engine::Handle<Engine::Label>(title);
        card->button = Engine::Handle<Engine::Button>(tap);
        card->loadManually = manual;
        card->playVideo = video;
    }

    // Looks at the content's own flag and not at the root's, because a waiting card has an active
    // root while its content is still hidden.
    bool Shown() const { return card->content->ActiveSelf(); }

    // Plain pointers into the object tree. The struct destroys nothing when it goes out of scope.
    Engine::Object* root = nullptr;
    CrossPromoCard* card = nullptr;
    CrossPromoImageView* imageView = nullptr;
    CrossPromoVideoView* videoView = nullptr;
    Engine::VideoPlayer* player = nullptr;
};

// Counts by the exact start of the message, so rewording the module's log line would turn every
// count into 0. Only messages held by the given capture are seen, which lets a test count from a
// moment of its choosing.
int Impressions(const Engine::LogCapture& log) {
    int count = 0;
    for (const auto& message : log.Messages()) {
        count += message.starts_with("Sending impression: ") ? 1 : 0;
    }
    return count;
}

class CrossPromoCardTest : public HeraldineTesting::HeraldineFixture {
protected:
    // Opens the log down to debug level, since the impressions are counted from their log lines.
    void SetUp() override {
        HeraldineFixture::SetUp();
        Logging::LogManager::GlobalLevel(Logging::LogLevel::Debug);
    }
};

TEST_F(CrossPromoCardTest, AnAutomaticCardWaitsForTheModuleAndFillsWhenALateStartFinishes) {
    const std::string context(TimeoutManager::InitializationContext);
    // A context of zero seconds that has already run out makes the start below report a failure at
    // once, while the module's work goes on and ends in `Ready`.
    TimeoutManager::Instance()->CreateContext(context, 0.0f);
    ASSERT_TRUE(Testing::StepUntil([&context] { return TimeoutManager::Instance()->HasTimedOut(context); }, 0.1));
    CardObjects card(false);
    // Asking for the pinned promotion makes the title checked at the end predictable instead of a
    // random pick.
    card.card->ShowPinnedPromo(true);
    card.root->SetActive(true);
    EXPECT_FALSE(card.card->Loaded());

    Engine::LogCapture log;
    Heraldine::Instance().Initialize();
    // The remote configuration double answers only when told to, so the module's start cannot get
    // its outcome before this call.
    remoteConfiguration->Initialize();
    ASSERT_EQ(Heraldine::Instance().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_FALSE(card.Shown()) << "nothing is shown while the module is not ready";
    ASSERT_TRUE(Testing::StepUntil([] { return Heraldine::Instance().Ready(); }));

    // Nobody called `Load`: the card filled itself once the module became ready, although the
    // start had been reported as failed.
    ASSERT_TRUE(card.card->Loaded());
    EXPECT_TRUE(card.Shown());
    EXPECT_EQ(card.card->titleText->text, "Archery Ridge");
    // The shipped package carries this promotion's high-resolution picture: it was copied in.
    EXPECT_FALSE(card.imageView->LocalImage());
    EXPECT_EQ(Impressions(log), 1);
}

TEST_F(CrossPromoCardTest, AManualCardShowsNothingUntilLoadAndEveryLoadPicksAgainWithItsImpression) {
    PutCatalogue({{"a", Promo("A", {})}, {"b", Promo("B", {})}});
    ASSERT_EQ(Start(), InitializationResult::Initialized);
    CardObjects card(true);
    card.root->SetActive(true);
    // Gives a card that would load by itself the frames to do so, so that the checks below mean
    // something.
    Engine::Runtime::RunFrames(2);
    EXPECT_FALSE(card.card->Loaded());
    EXPECT_FALSE(card.Shown());

    Engine::LogCapture log;
    std::set<std::string> titles;
    // Thirty loads make it practically certain that both titles turn up: with two equally likely
    // picks, seeing just one of them has a chance of 2 in 2^30. The impression count has to equal
    // `load` on every pass, so picking the same promotion again still counts.
    for (int load = 1; load <= 30; ++load) {
        card.card->Load();
        ASSERT_TRUE(card.Shown());
        titles.insert(card.card->titleText->text);
        EXPECT_EQ(Impressions(log), load);
    }
    EXPECT_EQ(titles, (std::set<std::string>{"A", "B"}));
}

TEST_F(CrossPromoCardTest, DeactivationReleasesADownloadedPictureAndNeverThePackagedOne) {
    Engine::Preferences::SetInt(MigrateToPersistentData::DoneKey, 1);
    Engine::Texture2D picture(5, 4);
    // The stored file has to be a real picture, because the card decodes it into a texture.
    const auto png = Engine::ImageEncoder::EncodeToPNG(picture);
    AddressMap images;
    // The map leads from the address to the file on disk, so promotion "a" finds its picture as
    // already downloaded. "b" lists no address and falls back to the packaged picture.
    images.Set("https://cdn.fernhollow.invalid/a.png", PlaceDownloaded(std::string(png.begin(), png.end())));
    ModuleData data;
    data.images = images;
    Engine::Preferences::SetString(Heraldine::PersistentDataKey, json(data).dump());
    PutCatalogue({{"a", Promo("A", {"https://cdn.fernhollow.invalid/a.png"})}, {"b", Promo("B", {})}});
    ASSERT_EQ(Start(), InitializationResult::Initialized);

    for (const auto& [map, downloaded] : {std::pair{"a", true}, std::pair{"b", false}}) {
        SCOPED_TRACE(map);
        CardObjects card(false);
        // Choosing by catalogue key fixes which promotion each pass shows, so the expected
        // `downloaded` value fits it.
        card.card->PromoMap(map);
        card.root->SetActive(true);
        ASSERT_TRUE(card.Shown());
        // Held in a copy of the handle, so its state can still be asked after the card has let go
        // of it.
        const auto texture = card.imageView->image->texture;
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(card.imageView->LocalImage(), !downloaded);
        card.root->SetActive(false);
        // The downloaded texture belongs to the card and goes with it; the packaged one has to
        // survive the card's deactivation.
        EXPECT_EQ(texture->IsDestroyed(), downloaded);
        EXPECT_FALSE(card.card->Loaded());
        // An automatic card loads again on its next activation.
        card.root->SetActive(true);
        EXPECT_TRUE(card.card->Loaded());
    }
}

TEST_F(CrossPromoCardTest, AVideoCardShowsOnceThePlayerIsPreparedAndKeepsARenderTextureOfTheVideosSize) {
    json rally = Promo("Rally", {});
    rally["localVideoPath"] = "CrossPromo/dust-trail-rally-loop.mp4";
    rally["videoUrl"] = "https://cdn.fernhollow.invalid/rally.mp4";
    json other = rally;
    other["title"] = "Other";
    other["localVideoPath"] = "CrossPromo/../CrossPromo/dust-trail-rally-loop.mp4";
    PutCatalogue({{"rally", rally}});
    ASSERT_EQ(Start(), InitializationResult::Initialized);

    CardObjects card(true, true);
    card.root->SetActive(true);
    Engine::LogCapture log;
    card.card->Load();
    EXPECT_FALSE(card.Shown()) << "shown only once the video is prepared";
    // The player needs some frames to prepare, and the content appears only after that.
    ASSERT_TRUE(Testing::StepUntil([&card] { return card.Shown(); }));
    EXPECT_EQ(Impressions(log), 1);
    const auto first = card.videoView->VideoTexture();
    ASSERT_NE(first, nullptr);
    // No size was set for this video, so the player reports its default one and the render texture
    // follows it.
    EXPECT_EQ(first->Width(), Engine::VideoPlayer::DefaultWidth);
    EXPECT_EQ(first->Height(), Engine::VideoPlayer::DefaultHeight);
    EXPECT_EQ(card.player->TargetTexture(), first);
    EXPECT_TRUE(card.player->isLooping);
    EXPECT_EQ(card.videoView->image->texture, first);

    // The same video again reuses the texture; one of another size gets a new one.
    card.card->Load();
    Testing::StepUntil([&card] { return card.player->IsPlaying(); });
    EXPECT_EQ(card.videoView->VideoTexture(), first);
    // The size is set for the path that the card is playing, so the next load meets the same video
    // with new dimensions.
    Engine::VideoPlayer::SetVideoSize(card.videoView->VideoPath(), 640, 360);
    // Without the stop, the wait below could end at once on the playback that is still running.
    card.player->Stop();
    card.card->Load();
    ASSERT_TRUE(Testing::StepUntil([&card] { return card.player->IsPlaying(); }));
    EXPECT_NE(card.videoView->VideoTexture(), first);
    EXPECT_EQ(card.videoView->VideoTexture()->Width(), 640);
    // The replaced texture is destroyed, not left behind. Three loads in this test give three
    // impressions, whether or not the texture was reused.
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(Impressions(log), 3);
}

TEST_F(CrossPromoCardTest, WithoutThePackagedVideoMeanwhileACardDownloadsTheVideoAndThenPlaysIt) {
    Testing::LoopbackServer server{std::vector<std::string>{"cdn.fernhollow.invalid"}};
    server.Http().Get("/rally.webm", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("video bytes", "video/webm");
    });
    server.Start();
    Engine::WebRequest::SetTrustedCertificates(server.CertificateFile());
    ASSERT_TRUE(Engine::WebRequest::MapHost("cdn.fernhollow.invalid", 443, "127.0.0.1", server.Port()));
    json rally = Promo("Rally", {});
    rally["videoUrl"] = "https://cdn.fernhollow.invalid/rally.webm";
    rally["remoteVideoExtension"] = ".webm";
    rally["localVideoPath"] = "CrossPromo/dust-trail-rally-loop.mp4";
    PutCatalogue({{"rally", rally}});
    // The promotion does name a packaged video, so this switch is what forces the card to wait for
    // the download.
    Heraldine::Config()->UseLocalVideoWhileDownloading = false;
    ASSERT_EQ(Start(), InitializationResult::Initialized);

    CardObjects card(true, true);
    card.root->SetActive(true);
    EXPECT_FALSE(card.videoView->LoadVideo(*Heraldine::GetRandomPromo())) << "the caller downloads it first";
    card.card->Load();
    ASSERT_TRUE(Testing::StepUntil([&card] { return card.Shown(); }));
    EXPECT_EQ(server.RequestCount(), 1u);
    // The packaged file ends in .mp4 and the download in .webm, so the ending tells which of the
    // two is playing.
    EXPECT_TRUE(card.player->Url().ends_with(".webm")) << card.player->Url();
    EXPECT_EQ(card.player->Url(), Heraldine::GetVideoPath(*card.card->Promo()));
}

TEST_F(CrossPromoCardTest, ATapOpensThePromotionOnlyThroughTheAddressOpener) {
    const std::pair<const char*, bool> cases[] = {{"https://games.fernhollow.invalid/a", true},
                                                  {"javascript:alert(1)", false},
                                                  {"file:///etc/passwd", false},
                                                  {"intent://x#Intent;end", false}};
    for (const auto& [url, opens] : cases) {
        SCOPED_TRACE(url);
        // Each address needs a start of its own, because the catalogue is published before the
        // module starts.
        Relaunch();
        json promo = Promo("A", {});
        promo["clickUrl"] = url;
        PutCatalogue({{"a", promo}});
        ASSERT_EQ(Start(), InitializationResult::Initialized);
        CardObjects card(true);
        card.root->SetActive(true);
        card.card->Load();
        ASSERT_TRUE(card.card->button->Click());
        // A refused address is recorded too, so the request list is filled in all four cases and
        // `Opened()` tells them apart. Only the https address is expected to open.
        ASSERT_FALSE(Engine::UrlOpener::Requests().empty());
        EXPECT_EQ(Engine::UrlOpener::Requests().back().url, url);
        EXPECT_EQ(Engine::UrlOpener::Requests().back().Opened(), opens);
    }
}

} // namespace
} // namespace QuillmereGames::HeraldineModule
