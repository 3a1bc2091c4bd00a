/*
 * Drives a VideoPlayer through preparing, playing, refusing and stopping, using a small file whose
 * bytes are no video. The two subscriptions made in SetUp turn the player's callbacks into lines
 * of text in events, and the tests compare that list, the player's state or its recorded calls.
 * Preparation ends only when Step runs a frame, so the checks before and after a Step look at
 * different states of the same request.
 */
#include "Engine/Video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Storage/Files.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

namespace Engine {
namespace {

using Kind = VideoPlayer::Call::Kind;

class VideoPlayerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The text content is enough because the reported size does not come from the bytes: this
        // file still prepares as 1280x720 until SetVideoSize names another size.
        ASSERT_TRUE(Files::WriteAtomic(temp / "promo.mp4", std::string_view("not really a video")));
        player = Object::Create("Video")->AddComponent<VideoPlayer>();
        player->prepareCompleted.Subscribe([this](VideoPlayer* source) {
            EXPECT_EQ(source, player);
            events.push_back("prepared " + std::to_string(source->Width()) + "x" + std::to_string(source->Height()));
        });
        player->errorReceived.Subscribe(
            [this](VideoPlayer*, const std::string& message) { events.push_back("error " + message); });
    }

    std::vector<Kind> Kinds() const {
        std::vector<Kind> kinds;
        for (const auto& call : player->Calls()) {
            kinds.push_back(call.kind);
        }
        return kinds;
    }

    Testing::TempFolder temp;
    // Borrowed: the component belongs to its scene object, so a test that resets the runtime has
    // to assign a new player before using this again.
    VideoPlayer* player = nullptr;
    std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, PreparesInALaterFrameWithTheSizeTheTableNames) {
    const std::string path = (temp / "promo.mp4").string();
    player->SetUrl(path);
    player->Prepare();
    EXPECT_TRUE(player->IsPreparing());
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"prepared 1280x720"});
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying());

    // The extra "." spells the path differently from the one given to SetUrl, so the new size is
    // found only if both spellings are matched as the same file.
    VideoPlayer::SetVideoSize(temp / "." / "promo.mp4", 720, 1280);
    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_EQ(player->Width(), 0);
    player->Prepare();
    Step();
    EXPECT_EQ(events.back(), "prepared 720x1280");

    // The reset also drops the size set above, so the same path is 1280 wide again. The new player
    // has no subscriptions, which is why its width is read directly.
    Runtime::ResetForTests();
    player = Object::Create("Video")->AddComponent<VideoPlayer>();
    player->SetUrl(path);
    player->Prepare();
    Step();
    EXPECT_EQ(player->Width(), 1280);
}

TEST_F(VideoPlayerTest, RefusesWhatIsNotAPlayableLocalFile) {
    ASSERT_TRUE(Files::WriteAtomic(temp / "empty.mp4", std::string_view()));
    std::filesystem::create_directory(temp / "folder.mp4");
    const auto huge = temp / "huge.mp4";
    ASSERT_TRUE(Files::WriteAtomic(huge, std::string_view("x")));
    // One byte over the limit: 67108864 + 1 gives the 67108865 that the error message below must
    // quote.
    std::filesystem::resize_file(huge, VideoPlayer::MaxFileBytes + 1);
    struct Case {
        std::string url;
        std::string error;
    };
    const std::vector<Case> cases{
        {"", "No video url is set"},
        {(temp / "missing.mp4").string(), "Video file " + (temp / "missing.mp4").string() + " does not exist"},
        {(temp / "empty.mp4").string(), "Video file " + (temp / "empty.mp4").string() + " is empty"},
        {(temp / "folder.mp4").string(), "Video file " + (temp / "folder.mp4").string() + " is not a file"},
        {huge.string(), "Video file " + huge.string() + " is 67108865 bytes, more than 67108864"},
        {"https://cdn.example.invalid/promo.mp4",
         "Video url is not a local file: https://cdn.example.invalid/promo.mp4"},
        {(temp / "promo.mp4").string() + "\n", "Video url holds a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        events.clear();
        player->SetUrl(c.url);
        // Play has to prepare first, so each refusal arrives through errorReceived. Comparing the
        // whole list shows that it is reported once and that no prepared event joins it.
        player->Play();
        Step();
        EXPECT_EQ(events, std::vector<std::string>{"error " + c.error});
        EXPECT_FALSE(player->IsPrepared());
        EXPECT_FALSE(player->IsPlaying());
        player->Stop();
    }
}

TEST_F(VideoPlayerTest, PlayPreparesFirstLoopsIntoItsTargetAndRecordsEveryCall) {
    const std::string path = (temp / "promo.mp4").string();
    auto target = std::make_shared<RenderTexture>(1280, 720, 0);
    player->isLooping = true;
    player->SetUrl(path);
    player->SetTargetTexture(target);
    player->Play();
    // Play on an unprepared player only starts the preparation; playback begins by itself in the
    // next frame, without a second Play.
    EXPECT_FALSE(player->IsPlaying());
    Step();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(target->IsCreated());
    EXPECT_TRUE(player->isLooping);
    player->Pause();
    EXPECT_TRUE(player->IsPaused());
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    // SetUrl and the preparation that Play started leave no entry here. The url was set before the
    // first recorded call, so that entry already carries it.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::SetTargetTexture, Kind::Play, Kind::Pause, Kind::Play, Kind::Stop}));
    EXPECT_EQ(player->Calls().front().url, path);
}

TEST_F(VideoPlayerTest, AStoppedDisabledOrDestroyedPlayerHearsNothingOfAPendingPreparation) {
    player->SetUrl((temp / "promo.mp4").string());
    player->Prepare();
    // Three ways to drop a pending preparation follow: Stop, disabling the player, and setting
    // another url. The last url names a file that does not exist, yet no error is heard because
    // nothing prepares it.
    player->Stop();
    Step();
    player->Play();
    player->SetEnabled(false);
    Step();
    player->SetEnabled(true);
    player->Prepare();
    player->SetUrl((temp / "other.mp4").string());
    Step();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(player->IsPrepared());

    player->SetUrl((temp / "promo.mp4").string());
    player->Prepare();
    Object::Destroy(player->GetObject());
    Step();
    // The second frame gives a late answer another chance to show up. From the Destroy on, only
    // events is read, never player.
    Step();
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace Engine
