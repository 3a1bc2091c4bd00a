/*
 * Checks when the scope's helper arrow appears and disappears, and how its threshold varies with
 * distance. The arrow tests place their targets, step once, switch to the scope camera and then
 * poll the arrow, measuring in game time.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Shot/ShotFixture.h"

namespace Kestrine {
namespace {

TEST(HelperArrowThreshold, RisesToAboutEighteenHundredthsNearTwentySevenMetresAndFallsBackForFarTargets) {
    const struct {
        float distance;
        float threshold;
        float tolerance;
    } cases[] = {{0.0f, 0.08f, 1e-6f}, {27.0f, 0.18f, 0.001f}, {50.0f, 0.159f, 0.001f}, {100.0f, 0.105f, 0.001f}};
    // The curve is not monotonic: 0.08 at 0 m, a peak near 27 m, then 0.159 at 50 m and 0.105 at
    // 100 m. The expected values are rounded to three decimals, hence the looser tolerance beyond
    // 0 m.
    for (const auto& c : cases) {
        EXPECT_NEAR(LevelManager::HelperArrowThreshold(c.distance), c.threshold, c.tolerance) << c.distance;
    }
}

class HelperArrowTest : public ShotFixture {
protected:
    ScopeCamera* Scope() const { return cameras->_scopeCamera.Get(); }
    bool Shown() const { return Scope()->GetIsActiveArrow(); }

    /// Game seconds from now until the arrow reads `shown` (at most `seconds`); negative when never.
    double SecondsUntil(bool shown, double seconds) const {
        // Taken before the wait. An arrow already in the wanted state gives about 0, so callers
        // must test for a negative result to detect a timeout.
        const double from = Engine::Time::GameTime();
        return RunUntil([&] { return Shown() == shown; }, seconds) ? Engine::Time::GameTime() - from : -1.0;
    }
};

TEST_F(HelperArrowTest, TheArrowPointsAtAnOffCentreTargetAfterAThirdOfASecondAndGoesWhenItIsCentred) {
    RecordingAnimal* animal = Target({8.0f, 0.0f, 10.0f});
    Step();
    cameras->OnScopeCamera();
    const double shownAfter = SecondsUntil(true, 1.0);
    EXPECT_NEAR(shownAfter, LevelManager::ArrowFirstDelay, 0.04);
    // The agent moves the model, so the model is relocated through the agent.
    animal->animalGameObject->GetComponent<Engine::NavMeshAgent>()->Warp({0.0f, 0.0f, 10.0f});
    const double hiddenAfter = SecondsUntil(false, 1.0);
    // Rules out the -1 of a timeout, which would pass the upper limit below.
    EXPECT_GE(hiddenAfter, 0.0);
    EXPECT_LE(hiddenAfter, LevelManager::ArrowRefresh + 0.04);
}

TEST_F(HelperArrowTest, LeavingTheScopeHidesAShownArrowOnTheNextFrame) {
    Target({8.0f, 0.0f, 10.0f});
    Step();
    cameras->OnScopeCamera();
    // The arrow must have been shown first, or the hidden arrow at the end would prove nothing.
    ASSERT_GE(SecondsUntil(true, 1.0), 0.0);
    cameras->OnCharacterCamera();
    Step();
    EXPECT_FALSE(Shown());
}

TEST_F(HelperArrowTest, ACentredOrDeadTargetGetsNoArrow) {
    RecordingAnimal* centred = Target({0.0f, 0.0f, 10.0f});
    RecordingAnimal* dead = Target({8.0f, 0.0f, 10.0f});
    // The dead animal stands where a living one gets an arrow in the tests above, so only its life
    // count can keep the arrow away.
    dead->lifeCount = 0;
    Step();
    cameras->OnScopeCamera();
    // Negative means that a whole second went by with no arrow.
    EXPECT_LT(SecondsUntil(true, 1.0), 0.0);
    EXPECT_FALSE(centred->isDeath());
}

} // namespace
} // namespace Kestrine
