/*
 * Checks how the audio brain starts, fades, mutes and removes sounds, by reading its list of
 * playing entries and the AudioSource behind each. Ended sounds are removed by a sweep that comes
 * at intervals, so the tests advance frames by set amounts and look just before and just after a
 * change is due. Most call the brain directly; others raise the events of focus, terrain and level
 * end that it answers to. The last test lets a whole level load and end in place of raising those
 * events by hand.
 */
#include "Game/Audio/AudioBrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Game/Interface/GameSettings.h"
#include "Game/Levels/LevelFixture.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/TerrainDataSO.h"
#include "Game/Levels/TerrainLoader.h"
#include "Support/RuntimeFixture.h"

namespace Kestrine {
namespace {

// Shipped records: "ButtonClick" (UI, 0.3 s, volume 0.8), "Ambience_Forest" (Environment, looping,
// volume 0.6).
constexpr float ClickVolume = 0.8f;
constexpr float ForestVolume = 0.6f;

class AudioBrainTest : public RuntimeFixture {
protected:
    // Asked for on each call instead of being kept, because one test resets the runtime between
    // its cases and a stored pointer could refer to the brain from before.
    static AudioBrain& Brain() { return *AudioBrain::Instance(); }
    // Counts the sources below the brain's object, apart from the playing list, so a source that
    // left the list but was never destroyed still shows up.
    static std::size_t Sources() { return Brain().GetObject()->GetComponentsInChildren<Engine::AudioSource>().size(); }
    // An index past the end throws, which fails the test instead of reading outside the list. The
    // reference holds only as long as its entry does.
    static Engine::AudioSource& Source(std::size_t index) { return *Brain().PlayingAudios().at(index).AudioSource; }
    /// Frames of `seconds` each until `total` seconds have passed.
    static void Run(double total, double seconds = 0.05) {
        // The small allowance keeps rounding in the repeated sum from adding an extra frame: 0.35
        // at 0.05 each is meant to be seven frames, not eight.
        for (double passed = 0.0; passed < total - 1e-9; passed += seconds) {
            Step(seconds);
        }
    }
};

TEST_F(AudioBrainTest, TwoQuickClicksPlayTogetherAndAreGoneWithinASweepAfterTheyEnd) {
    Brain().PlaySound("ButtonClick", AudioType::UI, 0.0f, true);
    Step(0.02);
    Brain().PlaySound("ButtonClick", AudioType::UI, 0.0f, true);
    // A second request for the same name gets its own entry; it neither restarts the first nor is
    // dropped.
    ASSERT_EQ(Brain().PlayingAudios().size(), 2u);
    EXPECT_TRUE(Source(0).IsPlaying());
    EXPECT_TRUE(Source(1).IsPlaying());
    EXPECT_EQ(Source(0).GetObject()->Name(), "ButtonClick");
    EXPECT_FLOAT_EQ(Source(1).volume, ClickVolume);
    Run(0.35);
    // The first click is now 0.37 s old and the second 0.35 s, both past their 0.3 s, yet both are
    // still listed: an ended sound stays until the next sweep.
    ASSERT_EQ(Brain().PlayingAudios().size(), 2u);
    EXPECT_FALSE(Source(1).IsPlaying());
    Run(0.2);
    EXPECT_TRUE(Brain().PlayingAudios().empty());
    // The sources' objects must be gone too, not just the list entries.
    EXPECT_EQ(Sources(), 0u);
}

TEST_F(AudioBrainTest, TheSweepRunsInGameTimeAndKeepsLoopingSounds) {
    Brain().PlaySound("Ambience_Forest", AudioType::Environment, 0.0f, true);
    Brain().PlaySound("ButtonClick", AudioType::UI, 0.0f, true);
    Engine::Time::SetTimeScale(0.0);
    // Longer than the 0.57 s after which the test above finds its clicks swept, so a sweep running
    // in real time would have removed the click here.
    Run(1.0);
    EXPECT_EQ(Brain().PlayingAudios().size(), 2u) << "no sweep while the game is paused";
    Engine::Time::SetTimeScale(1.0);
    Run(0.3);
    ASSERT_EQ(Brain().PlayingAudios().size(), 1u);
    EXPECT_EQ(Brain().PlayingAudios()[0].Name(), "Ambience_Forest");
}

struct FadeCase {
    const char* name;
    bool stop; // StopAudio after playing without a fade, else PlaySound with the fade
    // Means opposite things for the two calls: true fades in for PlaySound but fades out for
    // StopAudio.
    bool fadeFlag;
    float from; // shares of the full volume
    float to;
    // Whether the entry leaves the list when the fade ends. A stopped sound does so even when its
    // volume was raised; one played with a fade out stays listed at volume 0.
    bool goneAfter;
};

TEST_F(AudioBrainTest, FadesOnPlayAndStop) {
    const FadeCase cases[] = {
        {"play fading in", false, true, 0.0f, 1.0f, false},
        {"play fading out", false, false, 1.0f, 0.0f, false},
        {"stop fading out", true, true, 1.0f, 0.0f, true},
        {"stop bringing it to full volume", true, false, 0.5f, 1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's sounds, so that index 0 is this case's sound.
        Engine::Runtime::ResetForTests();
        if (c.stop) {
            Brain().PlaySound("Ambience_Forest", AudioType::Environment, 0.0f, true);
            // A fade out starts from the full volume; the other way starts where the sound is.
            Source(0).volume = ForestVolume / 2;
            Brain().StopAudio("Ambience_Forest", 1.0f, c.fadeFlag);
        } else {
            Brain().PlaySound("Ambience_Forest", AudioType::Environment, 1.0f, c.fadeFlag);
        }
        // Checked before any frame runs. In the third case the volume was set to 0.3 by hand, but
        // the stop has already put it back to 0.6; in the fourth it stays at 0.3.
        EXPECT_FLOAT_EQ(Source(0).volume, c.from * ForestVolume);
        // A frame of no length, which uses up none of the one-second fade. The checks then fall at
        // 0.5 s, 0.95 s (still fading) and 1.05 s (done).
        Step(0.0);
        Run(0.5);
        ASSERT_EQ(Brain().PlayingAudios().size(), 1u);
        // The fades run in both directions, so the bounds are sorted first: 0 to 0.6 for most
        // cases, 0.3 to 0.6 for the last.
        const float low = std::min(c.from, c.to) * ForestVolume;
        const float high = std::max(c.from, c.to) * ForestVolume;
        EXPECT_GT(Source(0).volume, low);
        EXPECT_LT(Source(0).volume, high);
        Run(0.45);
        ASSERT_EQ(Brain().PlayingAudios().size(), 1u) << "still fading";
        Run(0.1);
        if (c.goneAfter) {
            EXPECT_TRUE(Brain().PlayingAudios().empty());
        } else {
            ASSERT_EQ(Brain().PlayingAudios().size(), 1u);
            EXPECT_FLOAT_EQ(Source(0).volume, c.to * ForestVolume);
        }
    }
}

TEST_F(AudioBrainTest, StoppingWithoutAFadeEndsALoopAtOnce) {
    Brain().PlaySound("Ambience_Forest", AudioType::Environment, 0.0f, true);
    Brain().PlaySound("Ambience_Forest", AudioType::Environment, 0.0f, true);
    // Kept only to compare addresses; its source is stopped on the next line, so it must not be
    // read through afterwards.
    Engine::AudioSource* first = &Source(0);
    Brain().StopAudio("Ambience_Forest", 0.0f, true);
    ASSERT_EQ(Brain().PlayingAudios().size(), 1u) << "only the first request of the name";
    EXPECT_NE(&Source(0), first);
    // The list shrinks at once, but the sources are counted only after a frame has passed.
    Step();
    EXPECT_EQ(Sources(), 1u);
}

TEST_F(AudioBrainTest, MuteTwiceRestoresAndASoundAskedWhileMutedIsHeard) {
    Brain().PlaySound("Ambience_Forest", AudioType::Environment, 0.0f, true);
    Brain().PlaySound("Ambience_Forest", AudioType::Environment, 0.0f, true);
    // Muted by hand to show that the toggle flips each source by itself rather than giving all of
    // them one state: after it the first is muted and this one is heard.
    Source(1).mute = true;
    Brain().ToggleMute();
    EXPECT_TRUE(Source(0).mute);
    EXPECT_FALSE(Source(1).mute);
    Brain().PlaySound("Ambience_Forest", AudioType::Environment, 0.0f, true);
    EXPECT_FALSE(Source(2).mute);
    Brain().ToggleMute();
    EXPECT_FALSE(Source(0).mute);
    EXPECT_TRUE(Source(1).mute);
}

TEST_F(AudioBrainTest, LosingFocusSilencesPlayingSoundsUntilItComesBack) {
    Brain().PlaySound("Ambience_Forest", AudioType::Environment, 0.0f, true);
    Engine::Application::NotifyFocus(false);
    EXPECT_TRUE(Source(0).mute);
    Engine::Application::NotifyFocus(true);
    EXPECT_FALSE(Source(0).mute);
}

TEST_F(AudioBrainTest, AVolumeChangeReachesPlayingAndLaterSounds) {
    Brain().PlaySound("Ambience_Forest", AudioType::Environment, 0.0f, true);
    // Halves what is already playing, 0.6 to 0.3, and also the click started afterwards, 0.8 to
    // 0.4.
    GameSettings::Volume(0.5f);
    EXPECT_FLOAT_EQ(Source(0).volume, ForestVolume * 0.5f);
    Brain().PlaySound("ButtonClick", AudioType::UI, 0.0f, true);
    EXPECT_FLOAT_EQ(Source(1).volume, ClickVolume * 0.5f);
}

TEST_F(AudioBrainTest, UnknownSoundsAndStoppingWhatIsNotPlayingAreLogged) {
    Engine::LogCapture log;
    // The name exists, but as a UI sound; asked for under General it is not found. The whole lists
    // of messages are compared below, so an extra error or warning would also fail.
    Brain().PlaySound("ButtonClick", AudioType::General, 0.0f, true);
    Brain().StopAudio("ButtonClick", 0.0f, true);
    EXPECT_TRUE(Brain().PlayingAudios().empty());
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{"[AudioBrain] ButtonClickdoesn't exist."});
    EXPECT_EQ(log.Messages(Engine::LogType::Warning),
              std::vector<std::string>{"[AudioBrain] Target audio is not playing anyway"});
}

TEST_F(AudioBrainTest, TheTerrainsAmbienceFadesInAtItsLoadAndGoesAtTheLevelsEnd) {
    // The brain is asked for before the event is raised, so that it is there to hear it.
    Brain();
    TerrainLoader::CurrentTerrain = Engine::Assets::Load<TerrainDataSO>("TerrainDatas/Terrain 1");
    ASSERT_TRUE(TerrainLoader::CurrentTerrain);
    const std::string& path = TerrainLoader::CurrentTerrain->audioData.path;
    // Takes what follows the last slash: "A/B" gives "B". Without a slash, rfind returns npos and
    // adding 1 wraps to 0, so the whole path is used.
    const std::string ambience = path.substr(path.rfind('/') + 1);
    TerrainLoader::OnTerrainLoaded.Raise();
    ASSERT_EQ(Brain().PlayingAudios().size(), 1u);
    EXPECT_EQ(Brain().PlayingAudios()[0].Name(), ambience);
    EXPECT_TRUE(Source(0).loop);
    // Read from the entry and not from a constant, because the sound depends on the terrain's
    // data.
    const float full = Brain().PlayingAudios()[0].FullVolume();
    Step(0.0);
    // At 1.9 s the volume is still rising and at 2.0 s it is full. After the level ends the entry
    // is still there at 0.2 s and gone by 0.35 s.
    Run(1.9);
    EXPECT_GT(Source(0).volume, 0.0f);
    EXPECT_LT(Source(0).volume, full);
    Run(0.1);
    EXPECT_FLOAT_EQ(Source(0).volume, full);
    LevelsBrain::OnLevelFinished.Raise();
    Run(0.2);
    EXPECT_EQ(Brain().PlayingAudios().size(), 1u);
    Run(0.15);
    EXPECT_TRUE(Brain().PlayingAudios().empty());
}

} // namespace
} // namespace Kestrine

namespace Kestrine {
namespace {

class AudioBrainLevelTest : public LevelFixture {};

TEST_F(AudioBrainLevelTest, ALoadedLevelsTerrainBringsItsAmbienceAndTheLevelsEndTakesItAway) {
    // Fetched before the level boots, so the brain already exists when the terrain loads.
    AudioBrain* brain = AudioBrain::Instance();
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(TerrainLoader::CurrentTerrain);
    const std::string& path = TerrainLoader::CurrentTerrain->audioData.path;
    const std::string ambience = path.substr(path.rfind('/') + 1);
    ASSERT_EQ(brain->PlayingAudios().size(), 1u);
    EXPECT_EQ(brain->PlayingAudios()[0].Name(), ambience);
    EXPECT_TRUE(brain->PlayingAudios()[0].AudioSource->IsPlaying());
    LevelsBrain::SuccessLevel();
    Frames(30, 0.02);
    // Other sounds may be playing after a success, so this looks for the ambience by name instead
    // of expecting an empty list. The 30 frames make 0.6 s, more than the 0.35 s the fade out
    // needs in the test above.
    for (const auto& entry : brain->PlayingAudios()) {
        EXPECT_NE(entry.Name(), ambience);
    }
}

} // namespace
} // namespace Kestrine
