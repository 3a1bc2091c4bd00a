/*
 * Plays a particle effect frame by frame and checks which callbacks it fires, in what order and by
 * which clock. The fixture subscribes to the particle and last-particle events before a test calls
 * Play, and the handlers collect what they receive in the fixture's fields. The tests then set the
 * count, duration or speed, advance the frames and compare those fields with the effect's own
 * state.
 */
#include "Engine/Effects/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Support/RuntimeFixture.h"

namespace Engine {
namespace {

class ParticleSystemTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        effect = Object::Create("CoinBurst")->AddComponent<ParticleSystem>();
        effect->onParticle.Subscribe([this](int index) {
            particles.push_back(index);
            // Each particle clears the flag and the last call sets it, so it ends up true only if
            // no particle followed the last call.
            lastAfterParticle = false;
        });
        effect->onParticle.Subscribe([this](int) { times.push_back(effect->Time()); });
        effect->onLastParticle.Subscribe([this] {
            ++lasts;
            lastAfterParticle = true;
        });
    }

    ParticleSystem* effect = nullptr;
    std::vector<int> particles;
    std::vector<double> times;
    int lasts = 0;
    bool lastAfterParticle = false;
};

TEST_F(ParticleSystemTest, ThirtyParticlesOverASecondGiveThirtyCallsAndOneLast) {
    effect->particleCount = 30;
    effect->Play();
    // Thirty frames of 1/60 s are half of the one-second duration, so half of the 30 particles are
    // due.
    Frames(30);
    EXPECT_EQ(particles.size(), 15u) << "spread over the duration";
    EXPECT_TRUE(effect->IsPlaying());
    // Seventy frames in total run past the end, yet the clock must rest at exactly 1.0 and the
    // last call must come once.
    Frames(40);
    ASSERT_EQ(particles.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(particles[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(lasts, 1);
    EXPECT_TRUE(lastAfterParticle);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_DOUBLE_EQ(effect->Time(), 1.0);
    EXPECT_EQ(effect->EmittedCount(), 30);
    effect->Clear();
    EXPECT_EQ(effect->EmittedCount(), 0);
}

TEST_F(ParticleSystemTest, ACountOfZeroGivesOnlyTheLastAtTheEnd) {
    effect->particleCount = 0;
    effect->duration = 0.5f;
    effect->Play();
    // The duration of 0.5 s is 30 frames, so after 29 the end is still one step away.
    Frames(29);
    EXPECT_EQ(lasts, 0);
    Step();
    EXPECT_TRUE(particles.empty());
    EXPECT_EQ(lasts, 1);
}

TEST_F(ParticleSystemTest, TheClockIsGameTimeTimesTheSimulationSpeedOrRealTime) {
    struct Case {
        bool unscaled;
        double timeScale;
        float simulationSpeed;
        double expected; // after 0.5 s of real time
    };
    // Four frames of 0.125 s make the 0.5 s. A simulation speed of 0.22 gives 0.5 * 0.22 = 0.11,
    // and the unscaled row gives 0.5 * 1.5 = 0.75 although the time scale is 0.
    for (const Case& c : {Case{false, 1.0, 1.0f, 0.5}, Case{false, 0.5, 1.0f, 0.25}, Case{false, 1.0, 0.22f, 0.11},
                          Case{false, 0.0, 1.0f, 0.0}, Case{true, 0.0, 1.5f, 0.75}}) {
        SCOPED_TRACE(c.expected);
        // Ends the play of the row before, so that the clock starts from zero again. The duration
        // of 5 s lies well beyond the largest expected time, so the end of the play cannot cut the
        // clock short.
        effect->Stop();
        effect->duration = 5.0f;
        effect->useUnscaledTime = c.unscaled;
        effect->simulationSpeed = c.simulationSpeed;
        Time::SetTimeScale(c.timeScale);
        effect->Play();
        Frames(4, 0.125);
        EXPECT_NEAR(effect->Time(), c.expected, 1e-6);
    }
}

TEST_F(ParticleSystemTest, StopEndsThePlayWithoutTheLastCall) {
    effect->particleCount = 10;
    effect->Play();
    // At 0.75 s of the one-second play 7.5 of 10 particles are due, which gives 7 whole ones. The
    // four frames after Stop would have carried the play past its end.
    Frames(3, 0.25);
    effect->Stop();
    Frames(4, 0.25);
    EXPECT_EQ(particles.size(), 7u);
    EXPECT_EQ(lasts, 0);
    effect->Play();
    Frames(4, 0.25);
    EXPECT_EQ(particles.size(), 17u) << "a new play starts from the beginning";
    EXPECT_EQ(lasts, 1);
}

} // namespace
} // namespace Engine
