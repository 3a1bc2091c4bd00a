/*
 * Drives animals built by the fixture through simulated frames and checks what can be seen from
 * outside: the move state, the agent's speed and destination, the playing clip, raised events and
 * the calls recorded by StandInCalls. Most tests follow one path: set difficulty or stats, make an
 * animal, run one step so that it starts idling, act on it, then step until a state or event
 * appears. Flags such as life count or path points are set before that first step. Preferences,
 * the asset records, the recorded calls and the station lists are shared state, so tests that loop
 * over rows clear what they use between rows.
 */
#include "Game/Animals/Animal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/noise.hpp>

#include <chrono>

#include "Engine/Assets/Addressables.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Terrain/Terrain.h"
#include "Engine/Terrain/TerrainData.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/AnimalDataSO.h"
#include "Game/Animals/AnimalFixture.h"
#include "Game/Animals/AnimalMoveState.h"
#include "Game/Animals/AnimalRagdollController.h"
#include "Game/Animals/AnimalsSplash.h"
#include "Game/Character/Character.h"
#include "Game/Startup/GameComponents.h"
#include "Meta/Screens/InLevelArchivementsManager.h"
#include "Meta/StandInCalls.h"

namespace Kestrine {
namespace {

using State = AnimalMoveState;

// Distance on the ground plane only. Height is left out so that a destination moved up or down
// onto the mesh still matches its point: (5, 0, 0) and (5, 2, 0) are 0 apart.
float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Adds stepping helpers to the fixture. They advance time in units of 0.02 s, so a duration
// measured with them is only exact to one such step, which is why the tests allow small tolerances
// such as 0.03 or 0.05.
class AnimalTest : public AnimalFixture {
protected:
    /// Steps of one fixed step each, so that every frame's physics step sees the last frame's walk.
    static void Fixed(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            Step(0.02);
        }
    }
    // Measures how long eight animals, placed 5 units apart from x = -20 to x = 15, idle before
    // their first walk. An animal that never walked within the limit keeps the marker -1, which
    // then fails the caller's lower bound.
    std::vector<double> Waits() {
        std::vector<TestAnimal> animals;
        for (int i = 0; i < 8; ++i) {
            animals.push_back(MakeAnimal({-20.0f + 5.0f * static_cast<float>(i), 0.0f, 0.0f}));
        }
        Fixed(); // the creation step: every animal idles
        // Taken after the creation step, because the idle waits begin in that step; taking it
        // earlier would add a step to each result.
        const double start = Engine::Time::GameTime();
        std::vector<double> waited(animals.size(), -1.0);
        FixedUntil(
            [&] {
                bool all = true;
                // The loop has no early exit: every animal is looked at after each step, so that
                // each first walk is stamped in the step where it shows up and not when a slower
                // neighbour is done.
                for (std::size_t i = 0; i < animals.size(); ++i) {
                    if (waited[i] < 0.0 && animals[i].animal->animalMoveMoveState == State::Walk) {
                        waited[i] = Engine::Time::GameTime() - start;
                    }
                    all = all && waited[i] >= 0.0;
                }
                return all;
            },
            6.0);
        return waited;
    }
    // Steps until the condition holds or the time is used up, and returns whether it held. The
    // condition is tested before stepping, so one that is already true costs no time. The extra
    // step covers a quotient that truncates low, and the last call looks at the result of the
    // final step.
    static bool FixedUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02) + 1; ++i) {
            if (done()) {
                return true;
            }
            Fixed();
        }
        return done();
    }
    void Flee(int legs);
    /// The animal's first Walk, at the end of its first idle wait.
    static void WaitForWalk(const TestAnimal& made) {
        // A fatal assertion needs a function returning void and leaves only this helper, not the
        // test that called it.
        ASSERT_TRUE(FixedUntil([&] { return made.animal->animalMoveMoveState == State::Walk; }, 10.0));
    }
};

// Idle and walk -------------------------------------------------------------------------------

TEST_F(AnimalTest, TheIdleWaitIsDrawnBetweenOneAndAHalfAndThreeSecondsWithTheDefaults) {
    // The first argument is the number of legs a flee lasts, the second the extra idle wait in
    // seconds. Both are set before the animals are made.
    UseDifficulty(1, 0.0f);
    std::set<int> distinct;
    for (const double w : Waits()) {
        EXPECT_GE(w, 1.5 - 0.03);
        EXPECT_LE(w, 3.0 + 0.03);
        // Turns seconds into whole steps, so 1.5 s becomes about 75 and 3.0 s about 150. Eight
        // draws over that range must land on at least four different steps.
        distinct.insert(static_cast<int>(w * 50.0));
    }
    EXPECT_GT(distinct.size(), 3U); // drawn, not fixed
}

TEST_F(AnimalTest, TheCategorysExtraWaitRaisesTheLowBoundAndIsAddedOnTop) {
    // With one extra second the low bound goes from 1.5 to 2.5 and the second is then added to the
    // drawn wait: 2.5 + 1 = 3.5 at the least and 3.0 + 1 = 4.0 at the most.
    UseDifficulty(1, 1.0f);
    for (const double w : Waits()) {
        EXPECT_GE(w, 3.5 - 0.03);
        EXPECT_LE(w, 4.0 + 0.03);
    }
}

TEST_F(AnimalTest, AWalkGoesToOneOfTheFourDiagonalPointsAtTheSafeRadius) {
    // Holds the sign pair of each walk's offset, so an offset of (3, -3) is stored as (1, -1).
    // Twelve walks must reach at least two different corners.
    std::set<std::pair<int, int>> corners;
    for (int i = 0; i < 12; ++i) {
        TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
        Fixed();
        made.animal->animalMoveMoveState = State::Idle;
        made.animal->Walk();
        ASSERT_EQ(made.animal->animalMoveMoveState, State::Walk);
        // Measured from the transform of the animal component, which stays at home, and not from
        // the model that the agent moves.
        const glm::vec3 offset = made.agent->Destination() - made.animal->GetTransform()->Position();
        EXPECT_NEAR(std::abs(offset.x), 3.0f, 0.05f);
        EXPECT_NEAR(std::abs(offset.z), 3.0f, 0.05f);
        corners.emplace(offset.x > 0 ? 1 : -1, offset.z > 0 ? 1 : -1);
        EXPECT_EQ(Playing(made), "Walk");
        Engine::Object::Destroy(made.animal->GetObject());
        // The station's list still has an entry for the destroyed animal. Clearing it lets the
        // next round start with a station that holds only its own animal.
        manager->stationDatas[0].animalMoves.clear();
        Step();
    }
    EXPECT_GT(corners.size(), 1U);
}

TEST_F(AnimalTest, TheFirstArrivalOfTheAnimalsLifeIsSwallowedAndTheSecondIdles) {
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    // Steps whose physics step sees the animal arrived while it is still walking.
    const auto arrivalStepsWhileWalking = [&] {
        int steps = 0;
        while (made.animal->animalMoveMoveState == State::Walk && steps < 1000) {
            const bool arrived = made.agent->RemainingDistance() <= 0.1f;
            Fixed();
            if (arrived) {
                ++steps;
            }
        }
        return steps;
    };
    WaitForWalk(made);
    EXPECT_TRUE(made.animal->isFirstWalk);
    // The first of the two steps only clears isFirstWalk and leaves the state at Walk; the second
    // one turns it to Idle. On the next walk the flag is already false, so one step is enough.
    EXPECT_EQ(arrivalStepsWhileWalking(), 2);
    EXPECT_FALSE(made.animal->isFirstWalk);
    EXPECT_EQ(made.animal->animalMoveMoveState, State::Idle);
    WaitForWalk(made);
    EXPECT_EQ(arrivalStepsWhileWalking(), 1);
    EXPECT_EQ(made.animal->animalMoveMoveState, State::Idle);
}

// Fleeing --------------------------------------------------------------------------------------

void AnimalTest::Flee(int legs) {
    {
        UseDifficulty(legs, 0.0f);
        TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
        Fixed();
        made.animal->Run();
        ASSERT_EQ(made.animal->animalMoveMoveState, State::Run);
        EXPECT_EQ(made.animal->runCount, legs);
        EXPECT_EQ(Playing(made), "Run");
        EXPECT_FLOAT_EQ(made.agent->speed, 5.0f);
        int arrivals = 0;
        for (int i = 0; i < 5000 && made.animal->animalMoveMoveState == State::Run; ++i) {
            const glm::vec3 destination = made.agent->Destination();
            // Read before the step that handles the arrival. That step either sets the next
            // destination or ends the flee, so each leg is counted exactly once and the total must
            // equal the drawn move count.
            const bool arrived = made.agent->RemainingDistance() <= 0.1f;
            // Every flee point lies within moveRadius of home and outside safeRadius of the model.
            EXPECT_LE(glm::length(glm::vec2(destination.x, destination.z)), 6.0f + 0.05f);
            Fixed();
            arrivals += arrived ? 1 : 0;
        }
        EXPECT_EQ(arrivals, legs);
        EXPECT_EQ(made.animal->animalMoveMoveState, State::Idle);
    }
}

TEST_F(AnimalTest, OneFleeLegWhenTheMoveCountIsOne) {
    Flee(1);
}

TEST_F(AnimalTest, AFleeLastsTheDrawnMoveCountOfLegsAndEndsInIdle) {
    Flee(3);
}

TEST_F(AnimalTest, ARescueAnimalNeverFlees) {
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    // The flag is set before the first step, and both ways into a flee are then tried: the one
    // used for a shot and the direct one. Neither may change the state.
    made.animal->isSaveTheGirlAnimal = true;
    Fixed();
    made.animal->PrepareRunWithShoot();
    made.animal->Run();
    EXPECT_EQ(made.animal->animalMoveMoveState, State::Idle);
}

TEST_F(AnimalTest, AFleePointIsOutsideTheSmallCircleAndFallsBackAfterSixtyFourDraws) {
    // A fixed seed makes the 200 draws the same on every run, so a failure can be repeated.
    Engine::Random::SetSeed(7);
    for (int i = 0; i < 200; ++i) {
        const glm::vec2 point = Animal::GetRandomPositionInNonIntersectingCircles({1, 2}, 6.0f, {2, 2}, 3.0f);
        EXPECT_LE(glm::distance(point, glm::vec2(1, 2)), 6.0f + 1e-4f);
        EXPECT_GT(glm::distance(point, glm::vec2(2, 2)), 3.0f);
    }
    // No point of the big circle lies outside the small one: the far side of the big circle.
    const glm::vec2 fallback = Animal::GetRandomPositionInNonIntersectingCircles({1, 0}, 2.0f, {0, 0}, 5.0f);
    EXPECT_NEAR(fallback.x, 3.0f, 1e-4f);
    EXPECT_NEAR(fallback.y, 0.0f, 1e-4f);
    // With equal centres there is no direction from one to the other, so only the distance is
    // checked: the result must still lie on the rim, 2 away.
    const glm::vec2 same = Animal::GetRandomPositionInNonIntersectingCircles({0, 0}, 2.0f, {0, 0}, 5.0f);
    EXPECT_NEAR(glm::length(same), 2.0f, 1e-4f);
}

// Special clips and paths ------------------------------------------------------------------

TEST_F(AnimalTest, SpecialClipsArePlayedTheirCountThenTheAnimalIdles) {
    Engine::LogCapture log;
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    made.animal->haveSpecialAnimation = true;
    made.animal->specialAnimationLoopCount = 3;
    Fixed();
    EXPECT_EQ(made.animal->animalMoveMoveState, State::Idle);
    // Special clips take the place of the idle wait. The state reads Idle, but no idle routine is
    // running until the clips are over.
    EXPECT_FALSE(made.animal->idleCor);
    made.animal->ExecuteSpecialAnimation();
    made.animal->ExecuteSpecialAnimation(); // running already: no second routine
    const double start = Engine::Time::GameTime();
    ASSERT_TRUE(FixedUntil([&] { return !made.animal->haveSpecialAnimation; }, 10.0));
    EXPECT_NEAR(Engine::Time::GameTime() - start, 3 * SpecialClipSeconds, 0.1);
    // A second routine would have added its own lines, so three clip starts and a single start
    // line show that the repeated call was ignored.
    EXPECT_EQ(log.Count("SPECIAL ANIM STARTED : 1.5"), 3U);
    EXPECT_EQ(log.Count("SPECIAL INCRASED"), 3U);
    EXPECT_EQ(log.Count("SPECIAL START"), 1U);
    EXPECT_EQ(log.Count("SPECIAL BREAK"), 1U);
    EXPECT_EQ(made.animal->animalMoveMoveState, State::Idle);
    // When the last clip ends the ordinary idle routine takes over, so the animal can walk again
    // afterwards.
    EXPECT_TRUE(made.animal->idleCor);
}

TEST_F(AnimalTest, APathAnimalRunsItsPointsAndEitherStartsAgainOrIsDeactivatedAtTheEnd) {
    // The same path is run twice, first looping and then ending in deactivation; the trace names
    // the row in a failure message.
    for (const bool deathAfterPath : {false, true}) {
        SCOPED_TRACE(deathAfterPath);
        TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
        std::vector<glm::vec3> points{{5, 0, 0}, {5, 0, 5}, {0, 0, 5}};
        for (const glm::vec3 p : points) {
            Engine::Object* point = Engine::Object::Create("Point");
            point->GetTransform().SetPosition(p);
            made.animal->_targetMovePoints.emplace_back(point);
        }
        // Points and flags must be in place before the first step, because that step already sends
        // the animal running to the first point.
        made.animal->canContiniusMovement = true;
        made.animal->_deathAfterCompletedPath = deathAfterPath;
        Fixed();
        EXPECT_EQ(made.animal->animalMoveMoveState, State::Run);
        EXPECT_EQ(Playing(made), "Run");
        for (int index = 0; index < 3; ++index) {
            EXPECT_LT(Flat(made.agent->Destination(), points[static_cast<std::size_t>(index)]), 0.05f);
            // Past the last point a looping path is at once back at its first.
            const int next = index < 2 || deathAfterPath ? index + 1 : 0;
            ASSERT_TRUE(FixedUntil([&] { return made.animal->_currentMoveTargetIndex == next; }, 10.0));
        }
        Fixed(2);
        if (deathAfterPath) {
            EXPECT_FALSE(made.animal->GetObject()->ActiveSelf());
            EXPECT_FALSE(made.animal->canContiniusMovement);
        } else {
            EXPECT_TRUE(made.animal->GetObject()->ActiveSelf());
            EXPECT_EQ(made.animal->_currentMoveTargetIndex, 0);
            EXPECT_LT(Flat(made.agent->Destination(), points[0]), 0.05f);
        }
        Engine::Object::Destroy(made.animal->GetObject());
        manager->stationDatas[0].animalMoves.clear();
        Step();
    }
}

// Hits ---------------------------------------------------------------------------------------

TEST_F(AnimalTest, OnlyTheSizeOfTheHitPowerTakesLife) {
    struct Case {
        int life;
        std::vector<int> powers;
        std::vector<bool> deadAfter;
    };
    // The sign of the power is dropped: with life 3, a hit of -1 leaves 2 and a hit of -2 leaves
    // 0, just as 1 and 2 would.
    for (const Case& c : {Case{1, {1}, {true}}, Case{3, {1, 1, 1}, {false, false, true}}, Case{3, {3}, {true}},
                          Case{3, {-1, -2}, {false, true}}, Case{3, {-3}, {true}}}) {
        TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
        made.animal->lifeCount = c.life;
        Fixed();
        int heard = 0;
        made.animal->OnAnimalHit.Subscribe([&heard] { ++heard; });
        for (std::size_t i = 0; i < c.powers.size(); ++i) {
            made.animal->Hit(c.powers[i], OrganType::Heart);
            // Checked before the next step, because life is taken and death decided inside the
            // call itself.
            EXPECT_EQ(made.animal->isDeath(), c.deadAfter[i]) << c.life << " after hit " << i;
            Fixed();
        }
        // Every hit raises the event once, the fatal one included.
        EXPECT_EQ(heard, static_cast<int>(c.powers.size()));
        Engine::Object::Destroy(made.animal->GetObject());
        manager->stationDatas[0].animalMoves.clear();
        Step();
    }
}

TEST_F(AnimalTest, AHitOnADeadAnimalDoesNothing) {
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    Fixed();
    int died = 0;
    Animal::OnAnimalDied.Subscribe([&died](Animal* const&) { ++died; });
    made.animal->Hit(1, OrganType::Brain);
    // The number of recorded calls after the kill serves as the mark: a second hit must add none,
    // whatever the kill itself recorded.
    const auto calls = StandInCalls::All().size();
    // The record belongs to the species and not to the animal. The second deer below writes to the
    // same one, which is why its trap brings this count from 1 to 2.
    const auto data = made.animal->animalData;
    ASSERT_NE(data, nullptr);
    made.animal->Hit(1, OrganType::Brain);
    EXPECT_EQ(made.animal->lifeCount, 0);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(data->DeathCount(), 1);
    EXPECT_EQ(StandInCalls::All().size(), calls);

    TestAnimal trapped = MakeAnimal({10.0f, 0.0f, 0.0f});
    Fixed();
    trapped.animal->Trap();
    int hits = 0;
    trapped.animal->OnAnimalHit.Subscribe([&hits] { ++hits; });
    trapped.animal->Hit(1, OrganType::Brain);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(data->DeathCount(), 2); // the trap counted once
}

TEST_F(AnimalTest, EveryHitSoundsTheBulletAndTheAnimalButATrapKillIsSilent) {
    // Returns the names of the sounds started since the last call and then empties the record. A
    // bare call therefore drops what creating the animal and stepping have played, so that the
    // next list holds only the sounds of the hit.
    const auto played = [] {
        std::vector<std::string> clips;
        for (const auto& call : Engine::AudioSource::Record()) {
            if (call.kind == Engine::AudioCall::Kind::Play) {
                clips.push_back(call.object);
            }
        }
        Engine::AudioSource::ClearRecord();
        return clips;
    };
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    made.animal->lifeCount = 2;
    Fixed();
    played();
    made.animal->Hit(1, OrganType::Lung);
    EXPECT_EQ(played(), (std::vector<std::string>{"BulletHit", "Deer"}));
    made.animal->Hit(1, OrganType::Heart);
    EXPECT_EQ(played(), (std::vector<std::string>{"BulletHit", "Deer"}));

    TestAnimal trapped = MakeAnimal({10.0f, 0.0f, 0.0f});
    Fixed();
    played();
    trapped.animal->Trap();
    // 300 frames of 0.02 s make 6 seconds, so a sound started late by the trap would be caught as
    // well.
    Frames(300, 0.02);
    EXPECT_EQ(played(), std::vector<std::string>{});
}

TEST_F(AnimalTest, AfterANonFatalHitFleeingSlowsToSixtyPercentForGoodWhileWalkingKeepsTheSpeciesSpeed) {
    // Walk and run speed are given distinct values here, so the checks can tell 2.0 for walking
    // from 5.0 x 0.6 = 3.0 for fleeing while hurt.
    AnimalStatsSO stats;
    stats.animalName = AnimalName::Deer;
    stats.isRandomRotate = false;
    stats.walkSpeed = 2.0f;
    stats.runSpeed = 5.0f;
    PutStats("AnimalStats/SlowDeer", stats);
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f}, "AnimalStats/SlowDeer");
    made.animal->lifeCount = 3;
    Fixed();
    made.animal->Hit(1, OrganType::Lung);
    EXPECT_TRUE(made.agent->IsStopped());
    EXPECT_EQ(Playing(made), "Hit");
    EXPECT_EQ(made.animal->animalMoveMoveState, State::Idle); // unchanged while the hit clip plays
    const double start = Engine::Time::GameTime();
    // The flee starts when the hit clip ends, not at the hit, so the time until Run must equal the
    // clip's length to within 0.05 s.
    ASSERT_TRUE(FixedUntil([&] { return made.animal->animalMoveMoveState == State::Run; }, 2.0));
    EXPECT_NEAR(Engine::Time::GameTime() - start, HitClipSeconds, 0.05);
    EXPECT_FLOAT_EQ(made.agent->speed, 3.0f);
    ASSERT_TRUE(FixedUntil([&] { return made.animal->animalMoveMoveState == State::Idle; }, 20.0));
    ASSERT_TRUE(FixedUntil([&] { return made.animal->animalMoveMoveState == State::Walk; }, 5.0));
    EXPECT_FLOAT_EQ(made.agent->speed, 2.0f);
    EXPECT_EQ(Playing(made), "HuntedWalk");
    ASSERT_TRUE(FixedUntil([&] { return made.animal->animalMoveMoveState == State::Idle; }, 20.0));
    // A second flee without a new hit still runs at 3.0: the slowdown belongs to the animal and
    // not to the one flee that followed the hit.
    made.animal->Run();
    EXPECT_FLOAT_EQ(made.agent->speed, 3.0f);
}

TEST_F(AnimalTest, AHitPathAnimalPausesForItsClipThenGoesOnToTheSamePointAtItsOldSpeed) {
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    for (const glm::vec3 p : {glm::vec3(20, 0, 0), glm::vec3(20, 0, 20)}) {
        Engine::Object* point = Engine::Object::Create("Point");
        point->GetTransform().SetPosition(p);
        made.animal->_targetMovePoints.emplace_back(point);
    }
    made.animal->canContiniusMovement = true;
    made.animal->lifeCount = 2;
    // 30 steps, or 0.6 s, bring the animal well under way but nowhere near the first point 20
    // units off.
    Fixed(30);
    made.animal->Hit(1, OrganType::All);
    const glm::vec3 stoppedAt = made.model->GetTransform().Position();
    // Stops two steps short of the clip's end to show that the model has not moved; the five steps
    // after that cross the end, and the animal must be free to move again.
    Fixed(static_cast<int>(HitClipSeconds / 0.02) - 2);
    EXPECT_LT(glm::distance(made.model->GetTransform().Position(), stoppedAt), 0.01f);
    Fixed(5);
    EXPECT_FALSE(made.agent->IsStopped());
    EXPECT_EQ(made.animal->_currentMoveTargetIndex, 0);
    // The slower speed is only taken up with the next point. On the rest of this leg the agent
    // keeps 5.0, and after the index moves on it has 5.0 x 0.6 = 3.0.
    EXPECT_FLOAT_EQ(made.agent->speed, 5.0f);
    ASSERT_TRUE(FixedUntil([&] { return made.animal->_currentMoveTargetIndex == 1; }, 20.0));
    Fixed();
    EXPECT_FLOAT_EQ(made.agent->speed, 3.0f);
}

TEST_F(AnimalTest, AHitWhileTheHitClipStillPlaysEndsTheReactionAtOnce) {
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    made.animal->lifeCount = 5;
    Fixed();
    made.animal->Hit(1, OrganType::Heart);
    // Five steps are 0.1 s, which leaves the first hit's clip still playing; the state must be
    // unchanged here for the second hit to mean anything.
    Fixed(5);
    EXPECT_EQ(made.animal->animalMoveMoveState, State::Idle);
    made.animal->animalMoveMoveState = State::Idle;
    made.animal->Hit(1, OrganType::Heart);
    // Two steps are enough because the second hit does not start another wait: the reaction ends
    // and the flee begins at once.
    Fixed(2);
    EXPECT_EQ(made.animal->animalMoveMoveState, State::Run);
}

// The kill -----------------------------------------------------------------------------------

TEST_F(AnimalTest, AKillIsBookedInTheOrderOfItsReportsAndTheAnimalLeavesPlay) {
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    Fixed();
    // Puts the animal into a walk before the kill, since the state at that moment decides the
    // reported stage: a walking animal gives stage=running and an idle one stage=idle.
    made.animal->animalMoveMoveState = State::Idle;
    made.animal->Walk();
    std::vector<std::string> order;
    made.animal->OnAnimalDead.Subscribe([&] { order.push_back("OnAnimalDead"); });
    Animal::OnAnimalDied.Subscribe([&](Animal* const& animal) {
        order.push_back("OnAnimalDied");
        EXPECT_EQ(animal, made.animal);
    });
    // Drops the calls recorded while the animal was set up, so that the list below holds the
    // kill's three reports alone and their positions can be checked.
    StandInCalls::Clear();
    made.animal->Hit(1, OrganType::Heart);
    const std::vector<std::string> calls = StandInCalls::All();
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0], "HomeScreenMissionsBrain.OnAnimalKilled Deer");
    EXPECT_EQ(calls[1], "GameMissionsBrain.StepUpMission Deer Heart 1");
    EXPECT_NE(calls[2].find("OnAnimalKilled"), std::string::npos);
    EXPECT_NE(calls[2].find("animal_name=Deer organ=Heart stage=running"), std::string::npos);
    // The animal's own event comes before the static one that all listeners share, so anything
    // bound to this animal, such as a ragdoll, has acted by the time the others hear of the death.
    EXPECT_EQ(order, (std::vector<std::string>{"OnAnimalDead", "OnAnimalDied"}));
    EXPECT_EQ(made.animal->animalMoveMoveState, State::Walk); // a kill changes no state
    EXPECT_EQ(manager->totalAnimalKilledInLevel, 1);
    EXPECT_TRUE(manager->stationDatas[0].animalMoves.empty());
    EXPECT_EQ(Playing(made), "Death");
    // The agent and the colliders are looked for only after a further step has run.
    Step();
    EXPECT_EQ(made.model->GetComponent<Engine::NavMeshAgent>(), nullptr);
    EXPECT_TRUE(made.animal->GetObject()->GetComponentsInChildren<Engine::Collider>(true).empty());
    EXPECT_EQ(made.animal->animalData->DeathCount(), 1);
}

TEST_F(AnimalTest, AnIdleKillReportsIdleAndAFailAnimalFailsTheLevelAndIsStillBooked) {
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    made.animal->animalType = AnimalType::FailAnimal;
    Fixed();
    std::vector<std::string> failed;
    LevelsBrain::OnLevelFailed.Subscribe([&](const std::int32_t& stage, const std::string& reason) {
        // Joins stage and reason into one string, so stage 0 reads as 0 directly followed by the
        // reason.
        failed.push_back(std::to_string(stage) + reason);
    });
    StandInCalls::Clear();
    made.animal->Hit(1, OrganType::All);
    EXPECT_EQ(failed, (std::vector<std::string>{"0fail_animal_killed"}));
    EXPECT_FALSE(StandInCalls::StartingWith("MyAnalyticController.OnAnimalKilled").empty());
    const auto kills = StandInCalls::StartingWith("MyAnalyticController.OnAnimalKilled");
    ASSERT_EQ(kills.size(), 1U);
    EXPECT_NE(kills[0].find("stage=idle"), std::string::npos);
    EXPECT_EQ(made.animal->animalData->DeathCount(), 1);
}

TEST_F(AnimalTest, TheGoldenChickenCountsAsAChickenAndEarnsItsAchievement) {
    AnimalStatsSO stats;
    stats.animalName = AnimalName::Chicken;
    stats.isRandomRotate = false;
    PutStats("AnimalStats/TestChicken", stats);
    PutSpecies(AnimalName::Chicken, {});
    // The achievement manager must exist before the kill for the reward to be collected.
    Engine::Object::Create("Gameplay")->AddComponent<InLevelArchivementsManager>();
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f}, "AnimalStats/TestChicken");
    made.animal->isGolden = true;
    Fixed();
    StandInCalls::Clear();
    made.animal->Hit(1, OrganType::Brain);
    EXPECT_EQ(manager->inLevelRewardCoin, 250);
    // The golden animal has no count of its own: the key is built from the species name. Only the
    // analytics report below carries the name GoldenChicken.
    EXPECT_EQ(Engine::Preferences::GetInt("Chicken_deathCount"), 1);
    const auto calls = StandInCalls::All();
    const auto has = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    EXPECT_TRUE(has("InLevelArchivementsManager.CollectArchivement Archivement_GoldChicken 250"));
    EXPECT_TRUE(has("GameMissionsBrain.StepUpCustomMission kill-goldenchicken 1"));
    EXPECT_TRUE(has("HomeScreenMissionsBrain.OnAnimalKilled Chicken"));
    const auto kills = StandInCalls::StartingWith("MyAnalyticController.OnAnimalKilled");
    ASSERT_EQ(kills.size(), 1U);
    EXPECT_NE(kills[0].find("animal_name=GoldenChicken"), std::string::npos);
}

TEST_F(AnimalTest, TrophyTiersAreReportedAtTheirThresholdsOnlyAndTheHigherOneWhenTheyCoincide) {
    // One row: the thresholds of a species and the reports expected from them, as kill number and
    // tier in ascending order.
    struct Case {
        Trophy trophy;
        std::vector<std::pair<int, const char*>> tiers;
    };
    Trophy coinciding;
    coinciding.bronzeKillMission = 2;
    coinciding.silverKillMission = 2;
    coinciding.goldKillMission = 3;
    // The default thresholds are 5, 10 and 25. In the second row bronze and silver both fall on
    // kill 2, which must give one report, for silver, so two entries are expected and not three.
    for (const Case& c : {Case{Trophy{}, {{5, "Bronze"}, {10, "Silver"}, {25, "Gold"}}},
                          Case{coinciding, {{2, "Silver"}, {3, "Gold"}}}}) {
        // Counts are kept in the preferences under the species name. Without clearing them the
        // second row would start from the 30 kills of the first and pass no threshold.
        Engine::Preferences::DeleteAll();
        PutSpecies(AnimalName::Deer, c.trophy);
        Engine::Assets::Reset();
        // The species and stats records are put in place after the reset, and before the animal
        // that reads them is made.
        PutSpecies(AnimalName::Deer, c.trophy);
        PutStats("AnimalStats/TestDeer", [] {
            AnimalStatsSO stats;
            stats.animalName = AnimalName::Deer;
            stats.isRandomRotate = false;
            return stats;
        }());
        TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
        Fixed();
        StandInCalls::Clear();
        std::vector<std::pair<int, std::string>> reported;
        for (int kill = 1; kill <= 30; ++kill) {
            // Compares the number of reports before and after each kill, so an entry pairs the
            // kill number with the report it caused. Running on to 30 also shows that nothing is
            // reported between or beyond the thresholds.
            const auto before = StandInCalls::StartingWith("MyAnalyticController.OnTrophyCompleted").size();
            made.animal->IncreaseDeathCount();
            const auto now = StandInCalls::StartingWith("MyAnalyticController.OnTrophyCompleted");
            if (now.size() > before) {
                reported.emplace_back(kill, now.back());
            }
        }
        ASSERT_EQ(reported.size(), c.tiers.size());
        for (std::size_t i = 0; i < reported.size(); ++i) {
            EXPECT_EQ(reported[i].first, c.tiers[i].first);
            EXPECT_NE(reported[i].second.find(std::string("stage=") + c.tiers[i].second + " animal_name=Deer"),
                      std::string::npos)
                << reported[i].second;
        }
        EXPECT_TRUE(made.animal->animalData->canTrophyNotificationShow());
        EXPECT_EQ(made.animal->animalData->DeathCount(), 30);
        Engine::Object::Destroy(made.animal->GetObject());
        manager->stationDatas[0].animalMoves.clear();
        Step();
    }
}

TEST_F(AnimalTest, AMissingSpeciesRecordWarnsAndCountsNoTrophies) {
    Engine::LogCapture log;
    AnimalStatsSO stats;
    stats.animalName = AnimalName::All; // no species: no record
    PutStats("AnimalStats/TestNone", stats);
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f}, "AnimalStats/TestNone");
    Fixed();
    EXPECT_TRUE(log.Contains("[ANIMAL] animal data not found: All"));
    EXPECT_EQ(made.animal->animalData, nullptr);
    StandInCalls::Clear();
    made.animal->Hit(1, OrganType::Brain);
    EXPECT_TRUE(StandInCalls::StartingWith("MyAnalyticController.OnTrophyCompleted").empty());
    EXPECT_FALSE(Engine::Preferences::HasKey("All_deathCount"));
    // The kill itself is still reported; only the counting and the trophies depend on the record.
    EXPECT_FALSE(StandInCalls::StartingWith("MyAnalyticController.OnAnimalKilled").empty());
}

TEST_F(AnimalTest, UnderARagdollTheCollidersAreKeptOnDefaultAndTheBodiesTurnSolidSimulatedAndPushed) {
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    made.model->SetLayer(Engine::Layers::NameToLayer("Animal"));
    auto* ragdoll = made.model->AddComponent<AnimalRagdollController>();
    Engine::Object* bone = Engine::Object::Create("Spine", made.model);
    bone->SetLayer(Engine::Layers::NameToLayer("Animal"));
    auto* body = bone->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* boneCollider = bone->AddComponent<Engine::SphereCollider>();
    boneCollider->SetIsTrigger(true);
    ragdoll->rigidbodyList.emplace_back(body);
    ragdoll->addForceValue = 50.0f;
    // The ragdoll starts from within the hit, through the animal's death event. This is what makes
    // the difference to an ordinary kill, after which no collider is left under the animal.
    made.animal->OnAnimalDead.Subscribe([ragdoll] { ragdoll->RagdollAnimal(); });
    Fixed();
    made.animal->Hit(1, OrganType::Heart);
    Fixed();
    const auto colliders = made.animal->GetObject()->GetComponentsInChildren<Engine::Collider>(true);
    EXPECT_EQ(colliders.size(), 3U);
    // The model and the bone were put on the Animal layer above, so finding Default here shows
    // that the death changed the layer.
    for (const Engine::Collider* collider : colliders) {
        EXPECT_EQ(collider->GetObject()->Layer(), Engine::Layers::Default);
    }
    EXPECT_FALSE(boneCollider->IsTrigger());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_GT(body->Velocity().x, 0.0f);
}

// Traps ---------------------------------------------------------------------------------------

TEST_F(AnimalTest, ATrapKillsWithoutKillReportsAndOnTheLastStationWinsTheLevelLater) {
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    manager->stationIndex = 1;
    // The animal is registered with station 0, so its list is copied to station 1 to make it a
    // target of the station now being played.
    manager->stationDatas[1].animalMoves = manager->stationDatas[0].animalMoves;
    Fixed();
    std::vector<bool> traps;
    Animal::OnTrap.Subscribe([&traps](const bool& value) { traps.push_back(value); });
    int died = 0;
    Animal::OnAnimalDied.Subscribe([&died](Animal* const&) { ++died; });
    int completed = 0;
    LevelsBrain::OnLevelCompleted.Subscribe([&completed] { ++completed; });
    StandInCalls::Clear();
    made.animal->Trap();
    EXPECT_EQ(made.animal->animalMoveMoveState, State::Death);
    EXPECT_EQ(made.animal->lifeCount, 0);
    EXPECT_FALSE(made.agent->Enabled());
    // Raised once, with false, because the trap took the last target of the station.
    EXPECT_EQ(traps, std::vector<bool>{false});
    EXPECT_EQ(died, 0);
    EXPECT_EQ(manager->totalAnimalKilledInLevel, 0);
    EXPECT_TRUE(StandInCalls::StartingWith("MyAnalyticController.OnAnimalKilled").empty());
    EXPECT_TRUE(StandInCalls::StartingWith("GameMissionsBrain").empty());
    // A trap gives no kill reports and does not add to the level's kills, yet it does count for
    // the species.
    EXPECT_EQ(made.animal->animalData->DeathCount(), 1);
    const double start = Engine::Time::GameTime();
    // Winning may show up as the difficulty report or as the completed event, so either one ends
    // the wait. It must come about 1.3 s after the trap.
    EXPECT_TRUE(RunUntil(
        [&] {
            return !StandInCalls::StartingWith("MyAnalyticController.SendPlayerDifficulty").empty() || completed > 0;
        },
        3.0));
    EXPECT_NEAR(Engine::Time::GameTime() - start, 1.3, 0.05);
}

TEST_F(AnimalTest, ATrapLeavingAMainTargetRaisesNoTrapEvent) {
    TestAnimal trapped = MakeAnimal({0.0f, 0.0f, 0.0f});
    // This second target is still alive after the trap, so the station is not finished: no event
    // is raised and one animal is counted.
    MakeAnimal({10.0f, 0.0f, 0.0f});
    Fixed();
    std::vector<bool> traps;
    Animal::OnTrap.Subscribe([&traps](const bool& value) { traps.push_back(value); });
    trapped.animal->Trap();
    EXPECT_TRUE(traps.empty());
    EXPECT_EQ(LevelsBrain::GetAnimalCount(), 1);
}

TEST_F(AnimalTest, ATrapOnTheLastStationWhoseOnlyTargetLeftIsAnArrivedBossWinsLater) {
    struct Case {
        // Whether the boss has been hit and has reached its target point before the trap goes off.
        bool bossArrived;
    };
    int completed = 0;
    LevelsBrain::OnLevelCompleted.Subscribe([&completed] { ++completed; });
    for (const Case& row : {Case{true}, Case{false}}) {
        SCOPED_TRACE(row.bossArrived);
        manager->stationDatas[0].animalMoves.clear();
        TestAnimal bossParts;
        auto* boss = MakeVariant<BossAnimal>({0.0f, 0.0f, 0.0f}, bossParts);
        // Three lives let the boss survive the single hit below; it has to stay alive to be the
        // only target left.
        boss->lifeCount = 3;
        Engine::Object* point = Engine::Object::Create("BossPoint");
        point->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
        boss->targetPoint = Engine::ObjectHandle(point);
        TestAnimal trapped = MakeAnimal({-10.0f, 0.0f, 0.0f});
        manager->stationIndex = 1;
        manager->stationDatas[1].animalMoves = manager->stationDatas[0].animalMoves;
        LevelsBrain::isGamePlay = true;
        Fixed();
        if (row.bossArrived) {
            // The hit sets the boss moving to its point 20 units away. In the other row it is
            // never hit and so stays a target that has not arrived.
            boss->Hit(1, OrganType::All);
            ASSERT_TRUE(FixedUntil([&] { return boss->isBossHitted; }, 20.0));
        }
        // The subscription outlives a row, so the counter and the recorded calls are cleared to
        // keep one row's win from being taken for the next one's.
        completed = 0;
        StandInCalls::Clear();
        const auto won = [&] {
            return !StandInCalls::StartingWith("MyAnalyticController.SendPlayerDifficulty").empty() || completed > 0;
        };
        trapped.animal->Trap();
        const double start = Engine::Time::GameTime();
        // For a boss that has not arrived the full 3 seconds must pass without a win, more than
        // twice the 1.3 s that a win takes.
        EXPECT_EQ(RunUntil(won, 3.0), row.bossArrived);
        if (row.bossArrived) {
            EXPECT_NEAR(Engine::Time::GameTime() - start, 1.3, 0.05);
        }
        Engine::Object::Destroy(boss->GetObject());
        Engine::Object::Destroy(trapped.animal->GetObject());
        Fixed();
    }
}

// Splash --------------------------------------------------------------------------------------

TEST_F(AnimalTest, TheSplashIsOffWhileIdlingInALakeOnWhileWalkingThereAndOffAtDeath) {
    Engine::Object* lake = Engine::Object::Create("Lake");
    lake->SetTag("Lake");
    auto* water = lake->AddComponent<Engine::BoxCollider>();
    // A trigger box of 40 by 40 around the origin, so the animal stands in the lake from the start
    // and does not leave it in the few steps that follow. Only its state can switch the splash.
    water->SetSize({40.0f, 2.0f, 40.0f});
    water->SetIsTrigger(true);
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    made.animal->lifeCount = 2;
    Engine::Object* effect = Engine::Object::Create("Splash", made.model);
    auto* splash = made.model->AddComponent<AnimalsSplash>();
    splash->myAnimal = Engine::Handle<Animal>(made.animal);
    splash->splashedList.emplace_back(effect);
    splash->ParticleSetActive(false);
    Fixed(10);
    EXPECT_EQ(made.animal->animalMoveMoveState, State::Idle);
    EXPECT_FALSE(splash->isParticleActive);
    made.animal->Walk();
    Fixed(2);
    EXPECT_TRUE(splash->isParticleActive);
    EXPECT_TRUE(effect->ActiveSelf());
    // A hit of 2 against two lives kills at once, so the effect goes off because of the death and
    // not because of a return to idling.
    made.animal->Hit(2, OrganType::All);
    Fixed(2);
    EXPECT_FALSE(splash->isParticleActive);
    EXPECT_FALSE(effect->ActiveSelf());
}

} // namespace
} // namespace Kestrine

namespace Kestrine {
namespace {

// Traps away from the last station, the level flow and a real terrain ------------------------

TEST_F(AnimalTest, ATrapAwayFromTheLastStationSendsTheCharacterOnLater) {
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f});
    Engine::Object::Create("Character")->AddComponent<Character>();
    Fixed();
    int left = 0;
    Character::OnLeaveStationMove.Subscribe([&left] { ++left; });
    made.animal->Trap();
    // The station changes about 2.3 s after the trap. The wait allows 4 s, so a late change fails
    // on the time check and not on the limit.
    const double start = Engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return left > 0; }, 4.0));
    EXPECT_NEAR(Engine::Time::GameTime() - start, 2.3, 0.05);
    EXPECT_EQ(manager->stationIndex, 1);
}

TEST_F(AnimalTest, ArrivalsStartWalksAndSpecialClipsAndAShotSendsTheOthersFleeing) {
    TestAnimal walker = MakeAnimal({-10.0f, 0.0f, 0.0f});
    TestAnimal special = MakeAnimal({0.0f, 0.0f, 0.0f});
    special.animal->haveSpecialAnimation = true;
    special.animal->specialAnimationLoopCount = 1;
    TestAnimal shot = MakeAnimal({10.0f, 0.0f, 0.0f});
    TestAnimal hidden = MakeAnimal({10.0f, 0.0f, 10.0f});
    Fixed();
    Character::OnArriveStationMove.Raise();
    // Deactivated only after the arrival has started its walk. Its state can then show that the
    // flee passed it over, as it stays at Walk.
    hidden.animal->GetObject()->SetActive(false);
    EXPECT_EQ(walker.animal->animalMoveMoveState, State::Walk);
    EXPECT_EQ(Playing(special), "Special");
    EXPECT_EQ(special.animal->animalMoveMoveState, State::Idle);

    // The animal handed over is the one that was shot; it is left out of the flee and keeps its
    // state.
    manager->AnimalsRun(shot.animal);
    EXPECT_EQ(walker.animal->animalMoveMoveState, State::Run);
    EXPECT_EQ(shot.animal->animalMoveMoveState, State::Walk);
    EXPECT_EQ(hidden.animal->animalMoveMoveState, State::Walk);
    EXPECT_EQ(special.animal->animalMoveMoveState, State::Run);
    EXPECT_FALSE(special.animal->haveSpecialAnimation); // a flee ends the special clips
}

TEST_F(AnimalTest, AStationOnAGeneratedTerrainIdlesWandersAndFleesOnTheMeshForTwoMinutes) {
    constexpr int kResolution = 81;
    // Fills the grid row by row, with ix running fastest. 81 samples over 80 units put them 1 unit
    // apart, and the noise gives smooth hills scaled to 3 units.
    std::vector<float> heights;
    for (int iz = 0; iz < kResolution; ++iz) {
        for (int ix = 0; ix < kResolution; ++ix) {
            heights.push_back(3.0f * glm::perlin(glm::vec2(static_cast<float>(ix), static_cast<float>(iz)) * 0.06f));
        }
    }
    Engine::Object* ground = Engine::Object::Create("Terrain");
    // Moves the terrain by half its size, so that it spans -40 to 40 on both axes and the animals'
    // positions around the origin lie on it.
    ground->GetTransform().SetPosition({-40.0f, 0.0f, -40.0f});
    auto* terrain =
        ground->AddComponent<Engine::Terrain>(Engine::TerrainData::Create(kResolution, 80.0f, 80.0f, heights));
    auto mesh = Engine::NavMesh::Build(*terrain);
    ASSERT_NE(mesh, nullptr);
    Engine::NavMesh::SetActive(mesh);
    UseDifficulty(2, 0.0f);
    std::vector<TestAnimal> animals;
    for (const glm::vec2 at : {glm::vec2(0, 0), glm::vec2(8, 3), glm::vec2(-6, 9), glm::vec2(-12, -10)}) {
        // Heights are taken from the terrain so that the animals start on the ground and their
        // agents can be on the mesh.
        animals.push_back(MakeAnimal({at.x, terrain->SampleHeight(at.x, at.y), at.y}));
    }
    std::set<State> seen;
    int destinations = 0;
    // A value no real destination takes, so that the first one of each animal counts as a change
    // and is checked.
    std::vector<glm::vec3> last(animals.size(), glm::vec3(1e9f));
    for (int frame = 0; frame < 120 * 60; ++frame) {
        // True at frames 600, 1800, 3000 and so on up to 6600: six flees, the first after 600
        // frames and then one every 1200, with time between them to idle and walk. No animal is
        // named as the one shot.
        if (frame % (20 * 60) == 10 * 60) {
            manager->AnimalsRun(nullptr);
        }
        Step();
        for (std::size_t i = 0; i < animals.size(); ++i) {
            const TestAnimal& made = animals[i];
            seen.insert(made.animal->animalMoveMoveState);
            const glm::vec3 destination = made.agent->Destination();
            if (destination != last[i]) {
                last[i] = destination;
                ++destinations;
                // Each new destination must lie within 0.05 of the mesh. Testing only on a change
                // keeps the cost down over 7200 frames, while being on the mesh is checked for
                // each animal in every frame.
                const Engine::NavMeshHit hit = mesh->SamplePosition(destination, 0.05f);
                ASSERT_TRUE(hit.hit) << destination.x << "," << destination.y << "," << destination.z;
            }
            ASSERT_TRUE(made.agent->IsOnNavMesh());
        }
    }
    EXPECT_EQ(seen, (std::set<State>{State::Idle, State::Walk, State::Run}));
    EXPECT_GT(destinations, 40);
}

} // namespace
} // namespace Kestrine

namespace Kestrine {
namespace {

TEST_F(AnimalTest, AShippedLevelsAnimalTakesItsSpeciesRecordsAndModelAndIdles) {
    Engine::InstanceHandle handle = InstantiateShippedLevel("Level/Level 1");
    ASSERT_NE(handle.Result(), nullptr);
    LevelManager* level = LevelsBrain::currentLevelManager.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->stationDatas.empty());
    Animal* deer = nullptr;
    for (const StationAndTarget& station : level->stationDatas) {
        for (const auto& animal : station.animalMoves) {
            // Keeps the first animal found and skips empty entries: once the pointer is set, later
            // ones no longer replace it.
            deer = deer != nullptr ? deer : animal.Get();
        }
    }
    ASSERT_NE(deer, nullptr);
    // The animal is switched on and given one step, so that it has set itself up before its
    // records and clip are read.
    deer->GetObject()->SetActive(true);
    Step();
    const auto stats = Engine::Assets::Load<AnimalStatsSO>(deer->animalStats.path);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(deer->Stats(), *stats);
    ASSERT_NE(deer->animalData, nullptr);
    EXPECT_EQ(deer->animalData->AnimalName, stats->animalName);
    EXPECT_FLOAT_EQ(deer->runHitedSpeed, stats->runSpeed * 0.6f);
    ASSERT_NE(deer->aac.Get(), nullptr);
    ASSERT_NE(deer->_agent.Get(), nullptr);
    EXPECT_EQ(deer->xRayObjects.size(), 3U);
    EXPECT_EQ(deer->animalMoveMoveState, State::Idle);
    // Checked with a fatal assertion because the next line reads the clip through this pointer.
    ASSERT_NE(deer->aac->_currentAnimation, nullptr);
    EXPECT_EQ(deer->aac->_currentAnimation->Clip()->Name(), "Idle");
    deer->animalMoveMoveState = State::Idle;
    deer->Walk();
    EXPECT_EQ(deer->aac->_currentAnimation->Clip()->Name(), "Walk");
    handle.Release();
    Step();
}

} // namespace
} // namespace Kestrine

namespace Kestrine {
namespace {

TEST_F(AnimalTest, WithoutItsStatsRecordAnAnimalPlaysWithTheDefaults) {
    // No stats record exists under this path, so the values of a default-constructed AnimalStatsSO
    // must apply, for the speeds as well as for the species.
    TestAnimal made = MakeAnimal({0.0f, 0.0f, 0.0f}, "AnimalStats/Missing");
    Fixed();
    const double start = Engine::Time::GameTime();
    ASSERT_TRUE(FixedUntil([&] { return made.animal->animalMoveMoveState == State::Walk; }, 10.0));
    // Only the lower bound is checked: the default wait starts at 1.5 s, less 0.03 for the step
    // size.
    EXPECT_GE(Engine::Time::GameTime() - start, 1.5 - 0.03);
    EXPECT_FLOAT_EQ(made.agent->speed, AnimalStatsSO{}.walkSpeed);
    EXPECT_FLOAT_EQ(made.animal->runHitedSpeed, AnimalStatsSO{}.runSpeed * 0.6f);
    ASSERT_NE(made.animal->animalData, nullptr); // the default species' record
    EXPECT_EQ(made.animal->animalData->AnimalName, AnimalName::Bear);
}

} // namespace
} // namespace Kestrine
