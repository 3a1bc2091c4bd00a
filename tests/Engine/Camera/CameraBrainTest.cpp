/*
 * Drives a camera brain through frames and checks which virtual camera it makes live and what
 * position, rotation and field of view the real camera ends up with. The fixture puts the camera
 * and the brain on one tagged object and records each activation the brain reports. Tests make
 * views with MakeView, change their priority, targets or active state, and then call Step, since
 * the brain's choice reaches the camera when a frame runs. Expected values therefore belong to the
 * frame just stepped, and the order of MakeView calls matters when priorities are equal.
 */
#include "Engine/Camera/CameraBrain.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Math.h"
#include "Support/RuntimeFixture.h"
#include "Support/VectorNear.h"

namespace Engine {
namespace {

class CameraBrainTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Object* main = Object::Create("Main Camera");
        main->SetTag(std::string(Camera::MainCameraTag));
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        // Either pointer may be null, so both are checked before the name is read. The names are
        // stored as strings because a view can be destroyed before the record is compared.
        brain->onCameraActivated.Subscribe([this](VirtualCamera* incoming, VirtualCamera* outgoing) {
            changes.emplace_back(incoming != nullptr ? incoming->Name() : "-",
                                 outgoing != nullptr ? outgoing->Name() : "-");
        });
    }

    // The view takes part from the moment its component is added, so each call makes it the most
    // recently activated one. Priority and lens are set before the next Step, which is when they
    // first count.
    VirtualCamera* MakeView(const std::string& name, int priority, glm::vec3 position, float fieldOfView = 60.0f) {
        Object* object = Object::Create(name);
        object->GetTransform().SetPosition(position);
        auto* view = object->AddComponent<VirtualCamera>();
        view->priority = priority;
        view->fieldOfView = fieldOfView;
        return view;
    }

    // Uses the same dash for "no live view" as the recorded changes do.
    std::string Live() const {
        return brain->ActiveVirtualCamera() != nullptr ? brain->ActiveVirtualCamera()->Name() : "-";
    }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    // Incoming name first, outgoing name second, in the order the brain raised them.
    std::vector<std::pair<std::string, std::string>> changes;
};

TEST_F(CameraBrainTest, TheHighestPriorityWinsTiesGoToTheLastActivatedAndTheLiveOneFallsBack) {
    VirtualCamera* move = MakeView("Move", 10, {0, 0, 0});
    VirtualCamera* character = MakeView("Character", 10, {1, 0, 0});
    VirtualCamera* aim = MakeView("Aim", 10, {2, 0, 0});
    Step();
    EXPECT_EQ(Live(), "Aim") << "enabled last";

    // Switching the object off and on renews its place in the activation order, so Move now beats
    // Aim although both have priority 10.
    move->GetObject()->SetActive(false);
    move->GetObject()->SetActive(true);
    Step();
    EXPECT_EQ(Live(), "Move") << "activated again, so the most recent";

    // A changed priority counts in the next frame without a new activation.
    character->priority = 20;
    Step();
    EXPECT_EQ(Live(), "Character");
    EXPECT_TRUE(VectorNear(camera->GetTransform()->Position(), {1, 0, 0}));

    // Disabling the component is enough to take a view out. Move and Aim remain at 10, and Move
    // was activated later.
    character->SetEnabled(false);
    Step();
    EXPECT_EQ(Live(), "Move");
    Object::Destroy(move->GetObject());
    Step();
    Step();
    EXPECT_EQ(Live(), "Aim");
    aim->GetObject()->SetActive(false);
    Step();
    EXPECT_EQ(Live(), "-");
    EXPECT_TRUE(VectorNear(camera->GetTransform()->Position(), {2, 0, 0})) << "stays where it was";

    // The takeover from the destroyed Move has no outgoing name, and losing Aim with nothing to
    // replace it adds no entry, which is why five pairs are expected.
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{
                           {"Aim", "-"}, {"Move", "Aim"}, {"Character", "Move"}, {"Move", "Character"}, {"Aim", "-"}}));
}

// With defaultBlend left as it is, the new view's position, rotation and field of view arrive
// together in one frame.
TEST_F(CameraBrainTest, ACutIsImmediate) {
    MakeView("Character", 10, {0, 0, 0}, 60.0f);
    Step();
    VirtualCamera* aim = MakeView("Aim", 20, {0, 1, 5}, 18.0f);
    aim->GetTransform()->SetEulerAngles({10, 30, 0});
    Step();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(VectorNear(camera->GetTransform()->Position(), {0, 1, 5}));
    EXPECT_NEAR(Math::Angle(camera->GetTransform()->Rotation(), aim->Rotation()), 0.0f, 1e-2f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 18.0f);
}

TEST_F(CameraBrainTest, AnEasedBlendMovesPoseAndLensInRealTimeAlsoWhileThePauseHolds) {
    brain->defaultBlend = CameraBlend::EaseInOut(1.0f);
    MakeView("Character", 10, {0, 0, 0}, 60.0f);
    Step();
    EXPECT_TRUE(VectorNear(camera->GetTransform()->Position(), {0, 0, 0})) << "the first view is taken at once";
    // Game time stands still from here on, so any progress of the blend must come from real time.
    Time::SetTimeScale(0.0);
    VirtualCamera* aim = MakeView("Aim", 20, {10, 0, 0}, 40.0f);
    aim->GetTransform()->SetEulerAngles({0, 90, 0});
    // The frame that starts the blend adds nothing to its elapsed time: the 0.1 s is not counted
    // and the camera has not moved yet.
    Step(0.1);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_TRUE(VectorNear(camera->GetTransform()->Position(), {0, 0, 0})) << "the blend starts where the camera was";

    struct Point {
        double step;
        float eased; // 3t^2 - 2t^3 at the elapsed time
    };
    // The steps add up to 0.25, 0.5 and 0.75 s of a one-second blend. At 0.25 the eased value is 3
    // * 0.0625 - 2 * 0.015625 = 0.15625, which gives x = 1.5625, a field of view of 56.875 and a
    // yaw of 14.0625.
    for (const Point& p : {Point{0.25, 0.15625f}, Point{0.25, 0.5f}, Point{0.25, 0.84375f}}) {
        Step(p.step);
        EXPECT_TRUE(VectorNear(camera->GetTransform()->Position(), {10.0f * p.eased, 0, 0}));
        EXPECT_NEAR(camera->fieldOfView, 60.0f - 20.0f * p.eased, 1e-4f);
        EXPECT_NEAR(camera->GetTransform()->EulerAngles().y, 90.0f * p.eased, 1e-2f);
        EXPECT_TRUE(brain->IsBlending());
    }
    // The fourth quarter reaches the full second, and the blend is already over in that same
    // frame.
    Step(0.25);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(VectorNear(camera->GetTransform()->Position(), {10, 0, 0}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(CameraBrainTest, TheFollowBodyHoldsItsOffsetAndTheAimFacesTheLookAtTarget) {
    Object* hawk = Object::Create("Hawk");
    hawk->GetTransform().SetPosition({0, 0, 5});
    hawk->GetTransform().SetEulerAngles({30, 90, 0}); // heading +x, nose down: only the heading counts
    VirtualCamera* view = MakeView("Flight", 10, {0, 0, 0});
    view->follow = hawk;
    view->lookAt = hawk;
    // The offset turns with the hawk's heading: at yaw 90 its ten units back become -10 on x, so
    // (0, 0, 5) plus (-10, 2, 0) gives (-10, 2, 5). From there the hawk lies along (10, -2, 0),
    // the expected view direction.
    view->followOffset = {0, 2, -10};
    Step();
    EXPECT_TRUE(VectorNear(camera->GetTransform()->Position(), {-10, 2, 5}));
    EXPECT_TRUE(VectorNear(camera->GetTransform()->Forward(), glm::normalize(glm::vec3(10, -2, 0))));

    Object::Destroy(hawk);
    Step();
    Step();
    EXPECT_TRUE(VectorNear(camera->GetTransform()->Position(), {-10, 2, 5})) << "without its targets the view stays";
}

TEST_F(CameraBrainTest, AViewThatTakesItsFollowTargetsRotationTurnsWithIt) {
    // A first-person pivot: the view sits on it and looks where it looks, pitch included.
    Object* pivot = Object::Create("Pivot");
    pivot->GetTransform().SetPosition({1, 1.6f, 2});
    VirtualCamera* view = MakeView("Eyes", 10, {0, 0, 0});
    view->follow = pivot;
    // With no offset the camera must sit exactly on the pivot, whatever its rotation.
    view->followOffset = {0, 0, 0};
    view->followRotation = true;
    for (const glm::vec3 euler : {glm::vec3(0, 0, 0), glm::vec3(-10, 35, 0), glm::vec3(20, -120, 0)}) {
        SCOPED_TRACE(euler.y);
        pivot->GetTransform().SetEulerAngles(euler);
        Step();
        EXPECT_TRUE(VectorNear(camera->GetTransform()->Position(), {1, 1.6f, 2}));
        EXPECT_TRUE(VectorNear(camera->GetTransform()->Forward(), pivot->GetTransform().Forward()));
    }
    view->followRotation = false;
    // The pivot turns to a heading not used in the loop, so a view that still copied its rotation
    // would match and fail the check.
    pivot->GetTransform().SetEulerAngles({0, 90, 0});
    Step();
    EXPECT_FALSE(VectorNear(camera->GetTransform()->Forward(), pivot->GetTransform().Forward()))
        << "without it the view keeps its own rotation";
}

// Both ways of switching a camera off count: disabling the component hands the role to the second
// camera, and deactivating that one's object leaves no main camera at all.
TEST_F(CameraBrainTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), camera);
    Object* other = Object::Create("Other");
    other->SetTag(std::string(Camera::MainCameraTag));
    auto* second = other->AddComponent<Camera>();
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    other->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(camera->cullingMask, LayerMask::Everything());
}

} // namespace
} // namespace Engine
