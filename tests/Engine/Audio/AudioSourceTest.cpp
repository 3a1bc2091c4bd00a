/*
 * Checks an audio source that makes its playing observable through a position, a playing flag and
 * a record of calls. The fixture gives an object a source with a 1.5 s clip, and tests step frames
 * and compare these. Position follows real time, not game time. One test instead reads clip
 * lengths from JSON records.
 */
#include "Engine/Audio/AudioSource.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

namespace Engine {
namespace {

class AudioSourceTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        object = Object::Create("RifleShot");
        source = object->AddComponent<AudioSource>();
        source->clip = AudioClip::Make("rifle_shot", 1.5f);
    }

    Object* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsClipsLengthOfRealTimeEvenWhileTheGameIsPaused) {
    struct Case {
        float pitch;
        double seconds; // of real time
    };
    // The time needed is 1.5 s divided by the size of the pitch, whatever its sign: 0.75 s at 2
    // and 3 s at -0.5.
    for (const Case& c : {Case{1.0f, 1.5}, Case{2.0f, 0.75}, Case{-0.5f, 3.0}}) {
        SCOPED_TRACE(c.pitch);
        Time::SetTimeScale(0.0);
        source->pitch = c.pitch;
        source->Play();
        // Stops one frame short of the end. At pitch 2 that is 0.75 / 0.25 - 1 = 2 frames, which
        // play 1.0 s of the clip, or 1.5 - 0.25 x 2. These values are exact in binary, so the cast
        // to int loses nothing.
        Frames(static_cast<int>(c.seconds / 0.25) - 1, 0.25);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_NEAR(source->Time(), 1.5f - 0.25f * std::abs(c.pitch), 1e-5f);
        Step(0.25);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioSourceTest, ALoopingSoundPlaysUntilStoppedAndWraps) {
    source->loop = true;
    source->Play();
    // Seven frames make 1.75 s, so the position has wrapped once and stands at 0.25.
    Frames(7, 0.25);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25f, 1e-5f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, EveryCallIsRecordedWithItsSettings) {
    Step(0.5);
    source->volume = 0.4f;
    source->mute = true;
    source->Play();
    Step(0.25);
    source->Stop();
    const auto& record = AudioSource::Record();
    // A muted source is still recorded as playing, with the mute noted. The times are real time
    // since the start: 0.5 for Play and 0.75 for Stop.
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].kind, AudioCall::Kind::Play);
    EXPECT_EQ(record[0].object, "RifleShot");
    EXPECT_EQ(record[0].clip, "rifle_shot");
    EXPECT_DOUBLE_EQ(record[0].realTime, 0.5);
    EXPECT_FLOAT_EQ(record[0].volume, 0.4f);
    EXPECT_TRUE(record[0].mute);
    EXPECT_EQ(record[1].kind, AudioCall::Kind::Stop);
    EXPECT_DOUBLE_EQ(record[1].realTime, 0.75);
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndDisablingSilences) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // Only the first Play counts: disabling silences the source without recording a Stop, and a
    // Play while disabled leaves no trace.
    EXPECT_EQ(AudioSource::Record().size(), 1u);
    source->SetEnabled(true);
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "no clip, nothing to play";
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// A negative length is accepted and becomes 0, whereas a length that is not a number, or a record
// that is not an object, gives no clip and one logged error.
TEST_F(AudioSourceTest, AClipRecordGivesItsLengthUnderTheLastPartOfItsPath) {
    struct Case {
        const char* json;
        bool loads;
        float length;
    };
    const Case cases[] = {
        {R"({"length": 1.5})", true, 1.5f},
        {R"({"length": -2})", true, 0.0f},
        {R"({"length": "long"})", false, 0.0f},
        {R"([1.5])", false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The same path is used in each round, so putting a new record must also replace the clip
        // loaded in the round before. The log capture is new each time too, which keeps the error
        // counts apart.
        Engine::Assets::Put("Audio/UI/Tick", nlohmann::json::parse(c.json));
        Engine::LogCapture log;
        auto clip = Engine::AudioClip::Load("Audio/UI/Tick");
        ASSERT_EQ(clip != nullptr, c.loads);
        EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), c.loads ? 0u : 1u);
        if (clip) {
            EXPECT_EQ(clip->Name(), "Tick");
            EXPECT_FLOAT_EQ(clip->Length(), c.length);
        }
    }
    EXPECT_EQ(Engine::AudioClip::Load("Audio/UI/Missing"), nullptr);
}

} // namespace
} // namespace Engine
