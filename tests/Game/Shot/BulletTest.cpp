/*
 * Fires bullets at recording animals and steps frames until the life cycle reaches Ending, then
 * compares what the flight did to the clock, the cameras, the x-ray and the animals' hit lists. A
 * test places its animals with Target, steps once or more so that they have started, and calls
 * Fire, which freezes game time and hands the shot to BulletInstance. FlyToImpact, or a loop of
 * the test's own where values must be sampled on the way, then drives the frames. What the bullet
 * does after the impact, up to isDestroy, is awaited separately.
 */
#include "Game/Shot/Bullet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Shot/ShotFixture.h"
#include "Game/Shot/XRay.h"

namespace Kestrine {
namespace {

class BulletTest : public ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        // One test calls SetUp again on the same fixture object, so the list has to be emptied
        // here and not just start empty.
        failures.clear();
        LevelsBrain::OnLevelFailed.Subscribe(std::function<void(const std::int32_t&, const std::string&)>(
            [this](const std::int32_t& stage, const std::string& reason) {
                // Stage and reason become one string, so comparing the list checks both and the
                // number of failures: stage 0 gives "0 out_of_ammo".
                failures.push_back(std::to_string(stage) + " " + reason);
            }));
    }

    /// A bullet at the origin flying along +z to `to` (the shot's own set-up: time stands still).
    Bullet* Fire(glm::vec3 to, std::vector<Animal*> animals, Animal* last, bool xray = false,
                 Engine::Collider* organ = nullptr, std::string name = {}) {
        // Time stops before the bullet exists, so its first frame already runs at scale 0 and the
        // bullet must move on unscaled time.
        Engine::Time::SetTimeScale(0.0);
        Engine::Object* marker = Engine::Object::Create("BulletTarget");
        marker->GetTransform().SetPosition(to);
        // The marker hangs under the last animal, so it goes where that animal goes. `last` must
        // not be null.
        marker->SetParent(last->GetObject(), true);
        auto* bullet = Engine::Prototypes::Instantiate(Bullet::TemplatePath)->GetComponent<Bullet>();
        std::vector<Engine::Handle<Animal>> targets(animals.begin(), animals.end());
        Engine::RaycastHit hit;
        hit.point = to;
        // Stays null for a body shot, which is how the bullet comes to report OrganType::All.
        hit.collider = organ;
        // The shot starts at the origin and flies along z, so z cut to a whole number serves as
        // the distance: 12.0 passes 12. A `to` off that axis would pass a wrong one.
        bullet->BulletInstance(hit, targets, last, xray, {}, static_cast<std::int32_t>(to.z), 1, marker,
                               std::move(name));
        return bullet;
    }

    /// Real-time frames until the bullet has hit (at most 10 s).
    static bool FlyToImpact(Bullet* bullet) {
        for (int frame = 0; frame < 600 && bullet->bulletLifeCycle != BulletLifeCycle::Ending; ++frame) {
            Step();
        }
        // The loop also stops at its frame limit, so the state is read again: false means that the
        // bullet never arrived.
        return bullet->bulletLifeCycle == BulletLifeCycle::Ending;
    }

    std::vector<std::string> failures;
};

TEST_F(BulletTest, TheBulletFliesInRealTimeThroughItsStepsAndSlowsDownNearTheTarget) {
    RecordingAnimal* animal = Target({0.0f, 0.0f, 12.0f}, false);
    Step();
    Bullet* bullet = Fire({0.0f, 0.0f, 12.0f}, {animal}, animal);
    std::map<BulletLifeCycle, float> enteredAt;
    std::map<BulletLifeCycle, double> timeScaleIn;
    bool movedWhileFrozen = false;
    std::vector<std::pair<float, float>> speedByDistance;
    BulletLifeCycle previous = bullet->bulletLifeCycle;
    for (int frame = 0; frame < 900 && bullet->bulletLifeCycle != BulletLifeCycle::Ending; ++frame) {
        // Read before the step, because the step itself may change the scale; movement counts as
        // frozen only if the frame began at scale 0.
        const double scale = Engine::Time::TimeScale();
        const float zBefore = bullet->GetTransform()->Position().z;
        Step();
        if (scale < 0.01 && bullet->GetTransform()->Position().z > zBefore) {
            movedWhileFrozen = true;
        }
        // The state is sampled once a frame, so one entered and left within a single step goes
        // unseen. emplace keeps the values of the first entry if a state comes back.
        if (bullet->bulletLifeCycle != previous) {
            previous = bullet->bulletLifeCycle;
            enteredAt.emplace(previous, bullet->totalDuration);
            timeScaleIn.emplace(previous, Engine::Time::TimeScale());
        }
        speedByDistance.emplace_back(bullet->distance, bullet->currentSpeed);
    }
    ASSERT_EQ(bullet->bulletLifeCycle, BulletLifeCycle::Ending);
    EXPECT_TRUE(movedWhileFrozen);
    const float frame = 1.0f / 60.0f;
    // A change shows only at the end of a frame, hence the tolerance of one frame: 0.13 s is 7.8
    // frames, so the first frame to see it ends at about 0.133 s.
    EXPECT_NEAR(enteredAt[BulletLifeCycle::ShootAnimStart], 0.13f, frame);
    EXPECT_NEAR(enteredAt[BulletLifeCycle::SlowMoSpeedIncrease], 0.15f, frame);
    // operator[] answers 0 for a state that was never entered, so this check relies on the entry
    // time above to prove that the state was seen.
    EXPECT_EQ(timeScaleIn[BulletLifeCycle::ShootAnimStart], 0.0);
    EXPECT_EQ(timeScaleIn[BulletLifeCycle::SlowMoSpeedIncrease], Bullet::SlowMotionScale);
    EXPECT_GE(enteredAt[BulletLifeCycle::xRayTrigger], 1.2f);
    EXPECT_EQ(timeScaleIn[BulletLifeCycle::Ending], 1.0) << "the impact gives time back";
    // contains is used because operator[] would insert the very entry that must be absent.
    EXPECT_FALSE(enteredAt.contains(BulletLifeCycle::ParticleTrigger));
    // The bands stop 0.05 m short of 3 m and 4 m, since a frame that crosses a limit may pair the
    // new distance with the old speed. A sample at 3.5 m must show NearSpeed, one at 2 m
    // CloseSpeed, and one at 3.0 m is not judged.
    for (const auto& [distance, speed] : speedByDistance) {
        if (distance > 3.05f && distance < 3.95f) {
            EXPECT_EQ(speed, Bullet::NearSpeed) << "at " << distance << " m";
        } else if (distance > 0.1f && distance < 2.95f) {
            EXPECT_EQ(speed, Bullet::CloseSpeed) << "at " << distance << " m";
        }
    }
}

TEST_F(BulletTest, TwoAnimalsOnTheRayPlayTheSecondFollowAndBothAreHit) {
    const struct {
        int animals;
        const char* state;
    } cases[] = {{1, "bulletFollow1"}, {2, "bulletFollow2"}};
    for (const auto& c : cases) {
        // Each case needs a fresh scene. The framework has already run SetUp and will run TearDown
        // after the body, so this order keeps the calls paired.
        TearDown();
        SetUp();
        std::vector<Animal*> animals;
        std::vector<RecordingAnimal*> recorded;
        for (int i = 0; i < c.animals; ++i) {
            recorded.push_back(Target({0.0f, 0.0f, 8.0f + 4.0f * static_cast<float>(i)}, false, 3));
            animals.push_back(recorded.back());
        }
        Step();
        // The shot goes to the farthest animal: with two they stand at 8 m and 12 m, so the nearer
        // one lies on the ray.
        Bullet* bullet = Fire({0.0f, 0.0f, 8.0f + 4.0f * static_cast<float>(c.animals - 1)}, animals, animals.back());
        Frames(20);
        EXPECT_TRUE(bullet->CameraAnimator->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.animals;
        ASSERT_TRUE(FlyToImpact(bullet));
        for (RecordingAnimal* animal : recorded) {
            // Comparing the whole list catches a second hit on the same animal as well as a missed
            // one.
            EXPECT_EQ(animal->hits, (std::vector<std::pair<int, OrganType>>{{1, OrganType::All}})) << c.animals;
        }
    }
}

// The organ is settled inside BulletInstance, so it can be read before any frame has run; the same
// value must then reach the animal at the impact.
TEST_F(BulletTest, ABodyShotHasNoOrganAndNoXRay) {
    RecordingAnimal* animal = Target({0.0f, 0.0f, 10.0f}, false, 3);
    Step();
    Bullet* bullet = Fire({0.0f, 0.0f, 10.0f}, {animal}, animal);
    EXPECT_EQ(bullet->targetOrgan, OrganType::All);
    EXPECT_FALSE(bullet->isXrayOn);
    ASSERT_TRUE(FlyToImpact(bullet));
    EXPECT_EQ(animal->hits.front().second, OrganType::All);
}

TEST_F(BulletTest, TheXRayGrowsOnTheHitOrganAndIsTweenedAwayAfterwards) {
    RecordingAnimal* animal = Target({0.0f, 0.0f, 10.0f}, true, 3);
    Engine::Object* heart = animal->animalGameObject->FindChild("Heart");
    auto* organ = heart->AddComponent<xRayObject>();
    organ->radius = 0.1f;
    organ->xRayPoints = Engine::Object::Create("XRayPoint", heart);
    auto* rig = animal->animalGameObject->AddComponent<xRay>();
    // The 0.8 is the ceiling for this organ: during the flight the rig's distance has to pass half
    // of it, 0.4, without going over.
    rig->xRayObjects.push_back({Engine::Handle<xRayObject>(organ), 0.8f});
    animal->xRay = Engine::Handle<xRay>(rig);
    // Past the animal's first hiding of its x-ray (0.22 s), which would hold the radius at 0.
    Frames(20);
    Bullet* bullet =
        Fire({0.0f, 0.0f, 10.0f}, {animal}, animal, true, heart->GetComponent<Engine::Collider>(), "Heart");
    EXPECT_EQ(bullet->targetOrgan, OrganType::Heart);
    EXPECT_EQ(rig->objectTrack.Get(), organ->xRayPoints.Get());
    float grown = 0.0f;
    // FlyToImpact would hide the values in between. The peak is taken frame by frame, because the
    // distance goes back to 0 later.
    for (int frame = 0; frame < 600 && bullet->bulletLifeCycle != BulletLifeCycle::Ending; ++frame) {
        Step();
        grown = std::max(grown, rig->distance);
    }
    EXPECT_GT(grown, 0.4f);
    EXPECT_LE(grown, 0.8f);
    EXPECT_EQ(animal->hits, (std::vector<std::pair<int, OrganType>>{{1, OrganType::Heart}}));
    RunUntil([bullet] { return bullet->isDestroy; }, 1.0);
    ASSERT_TRUE(bullet->isDestroy);
    // The x-ray outlasts the bullet for a moment, so its shrinking is awaited only after isDestroy
    // and gets 0.3 s to reach exactly 0.
    RunUntil([rig] { return rig->distance == 0.0f; }, 0.3);
    EXPECT_EQ(rig->distance, 0.0f);
}

TEST_F(BulletTest, OutOfAmmoWithAnimalsLeftFailsOnceAndReturnsToTheScope) {
    manager->bulletCount = 0;
    RecordingAnimal* animal = Target({0.0f, 0.0f, 10.0f}, false, 3);
    // This animal is not among the shot's targets, so it is still there when the last bullet has
    // landed, and that makes the empty magazine a failure.
    Target({5.0f, 0.0f, 10.0f});
    Step();
    Bullet* bullet = Fire({0.0f, 0.0f, 10.0f}, {animal}, animal);
    ASSERT_TRUE(FlyToImpact(bullet));
    ASSERT_TRUE(RunUntil([bullet] { return bullet->isDestroy; }, 1.0));
    EXPECT_EQ(failures, std::vector<std::string>{"0 out_of_ammo"});
    EXPECT_TRUE(cameras->IsAimCameraActive());
    EXPECT_FALSE(bullet->bulletVirtualCamera->GetObject()->ActiveSelf());
    // Play is switched on and the aim camera off, so a second DestroyBullet that ran in full would
    // show up as another failure or as the aim camera coming back.
    LevelsBrain::isGamePlay = true;
    cameras->OnCharacterCamera();
    bullet->DestroyBullet();
    EXPECT_EQ(failures.size(), 1u) << "a second call changes nothing";
    EXPECT_FALSE(cameras->IsAimCameraActive());
}

TEST_F(BulletTest, TheCameraAnimationTimeHoldsAtItsEndForShotsFromWithinFourMetres) {
    RecordingAnimal* animal = Target({0.0f, 0.0f, 3.0f}, false);
    Step();
    Bullet* bullet = Fire({0.0f, 0.0f, 3.0f}, {animal}, animal);
    // The stored start is the distance less four metres: 3 - 4 = -1. With no positive stretch left
    // to run down, the time reads its end value, 1.5, at once.
    EXPECT_EQ(bullet->startDistance, -1);
    EXPECT_EQ(bullet->CameraNormalizedTime(), 1.5f);
    // The fields are set by hand to check a running animation without a flight: a start of 6 with
    // 5 m still to go gives 0.5, well before the end at 1.5.
    bullet->startDistance = 6;
    bullet->distance = 5.0f;
    EXPECT_FLOAT_EQ(bullet->CameraNormalizedTime(), 0.5f);
}

} // namespace
} // namespace Kestrine
