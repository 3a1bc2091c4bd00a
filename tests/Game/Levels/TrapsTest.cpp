/*
 * Checks the cage trap, the openable chest and a steadily moving object inside the animal test
 * scene. Each test builds its objects by hand, links the component fields, fires the trap through
 * ActivateTrap and reads the effects from the scene, the event subscriptions and the recorded
 * calls. Some effects are due inside the call, such as the animals' deaths and the achievements,
 * while others are checked after a frame or a timed wait. The cage's blinking also depends on a
 * stored preference, which outlives a single cage.
 */
#include "Game/Levels/Traps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Time.h"
#include "Engine/Effects/ParticleSystem.h"
#include "Engine/Rendering/Outline.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Storage/Preferences.h"
#include "Game/Animals/AnimalFixture.h"
#include "Meta/StandInCalls.h"

using namespace Kestrine;

namespace {

// Plain pointers to the parts of one cage. Firing the trap removes the outline component, so after
// that it has to be looked up on the object again and not read through this pointer.
struct Cage {
    CageTrap* trap = nullptr;
    Engine::Outline* outline = nullptr;
    Engine::Renderer* area = nullptr;
    Engine::Rigidbody* body = nullptr;
    Engine::Collider* collider = nullptr;
    Engine::ParticleSystem* dust = nullptr;
};

} // namespace

class TrapsTest : public AnimalFixture {
protected:
    /// A cage whose trigger area is the 4 m square round (10, 10) on the ground.
    static Cage MakeCage() {
        Cage cage;
        Engine::Object* object = Engine::Object::Create("Cage");
        object->GetTransform().SetPosition({10.0f, 3.0f, 10.0f});
        cage.outline = object->AddComponent<Engine::Outline>();
        // The resting width: a cage that doesn't blink must hold exactly this value.
        cage.outline->outlineWidth = 4.0f;
        cage.body = object->AddComponent<Engine::Rigidbody>();
        // Starts kinematic, so that the switch to a free body when the trap fires can be observed.
        cage.body->SetIsKinematic(true);
        cage.collider = object->AddComponent<Engine::BoxCollider>();
        Engine::Object* areaObject = Engine::Object::Create("Area", object);
        // The cage itself hangs at height 3, while its trigger area lies on the ground below the
        // same point.
        areaObject->GetTransform().SetPosition({10.0f, 0.0f, 10.0f});
        cage.area = areaObject->AddComponent<Engine::Renderer>();
        // Centred on the area with a size of 4, this spans 8 to 12 on both x and z. The trap cases
        // below rely on those edges.
        cage.area->localBounds = Engine::Bounds({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
        cage.dust = object->AddComponent<Engine::ParticleSystem>();
        cage.trap = object->AddComponent<CageTrap>();
        // The trap's references are filled before the test steps its first frame.
        cage.trap->rb = Engine::Handle<Engine::Rigidbody>(cage.body);
        cage.trap->mr = Engine::Handle<Engine::Renderer>(cage.area);
        cage.trap->particle = Engine::Handle<Engine::ParticleSystem>(cage.dust);
        cage.trap->outline = Engine::Handle<Engine::Outline>(cage.outline);
        return cage;
    }

    /// The outline widths seen over a second of frames.
    static std::vector<float> WidthsOverASecond(const Cage& cage) {
        std::vector<float> widths;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            // Sampled after each step, so a full swing of the outline within the second is caught.
            widths.push_back(cage.outline->outlineWidth);
        }
        return widths;
    }

    // Needs both a width below 0.5 and one above 3.5. A steady 4.0 only meets the second condition
    // and so doesn't count as blinking.
    static bool Blinks(const std::vector<float>& widths) {
        bool low = false;
        bool high = false;
        for (float width : widths) {
            low = low || width < 0.5f;
            high = high || width > 3.5f;
        }
        return low && high;
    }
};

TEST_F(TrapsTest, ACageBlinksUntilTheFirstTrapOfTheInstallAndNeverAfterAlsoAfterARestart) {
    Cage first = MakeCage();
    EXPECT_TRUE(Blinks(WidthsOverASecond(first)));
    first.trap->ActivateTrap();
    // Read straight after the call, with no frame between: the key has to be set by ActivateTrap
    // itself.
    EXPECT_EQ(Engine::Preferences::GetInt(CageTrap::FirstTrapKey), 1);

    Cage later = MakeCage();
    for (float width : WidthsOverASecond(later)) {
        // Each frame must show the full resting width, so an outline stopped halfway through a
        // blink would fail too.
        EXPECT_FLOAT_EQ(width, 4.0f);
    }

    // A crash right after the first trap: the key must already be on disk.
    Engine::Preferences::Close();
    Cage afterRestart = MakeCage();
    for (float width : WidthsOverASecond(afterRestart)) {
        EXPECT_FLOAT_EQ(width, 4.0f);
    }
}

TEST_F(TrapsTest, ACageTrapsTheAnimalsStrictlyInsideItsBoundsAndPullsThemToItsCentreLine) {
    struct Case {
        glm::vec3 at;
        bool trapped;
    };
    // The square runs from 8 to 12, and an animal exactly on an edge stays free: x = 11.9 is
    // trapped and x = 12.0 is not.
    const std::vector<Case> cases = {
        {{9.0f, 0.5f, 11.5f}, true},   // inside
        {{11.9f, 0.0f, 8.2f}, true},   // inside, near a corner
        {{12.0f, 0.0f, 10.0f}, false}, // exactly on the x edge
        {{10.0f, 0.0f, 8.0f}, false},  // exactly on the z edge
        {{14.0f, 0.0f, 10.0f}, false}, // outside
    };
    std::vector<TestAnimal> animals;
    for (const Case& c : cases) {
        animals.push_back(MakeAnimal(c.at));
    }
    Cage cage = MakeCage();
    // One frame lets the new animals and the cage start before anything is measured.
    Step();
    std::vector<std::pair<std::string, std::int32_t>> achievements;
    Animal::OnInLevelAchivement.Subscribe(
        [&](const std::string& key, const std::int32_t& reward) { achievements.emplace_back(key, reward); });
    int activated = 0;
    CageTrap::OnTrapActivated.Subscribe([&] { ++activated; });
    StandInCalls::Clear();

    // Taken before firing, as the delay of the dust is measured from here.
    const double firedAt = Engine::Time::GameTime();
    cage.trap->ActivateTrap();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Animal* animal = animals[i].animal;
        // No frame has run since ActivateTrap, so deaths and moves have to happen within the call.
        EXPECT_EQ(animal->isDeath(), cases[i].trapped);
        const glm::vec3 root = animal->GetObject()->GetTransform().Position();
        // A trapped animal takes the cage's x and z but keeps its own height: (9, 0.5, 11.5)
        // becomes (10, 0.5, 10). The others may not move at all.
        const glm::vec3 expected = cases[i].trapped ? glm::vec3(10.0f, cases[i].at.y, 10.0f) : cases[i].at;
        EXPECT_NEAR(root.x, expected.x, 1e-4f);
        EXPECT_NEAR(root.y, expected.y, 1e-4f);
        EXPECT_NEAR(root.z, expected.z, 1e-4f);
    }
    // Five animals were made and two trapped, which leaves three in the station's list.
    EXPECT_EQ(manager->stationDatas[0].animalMoves.size(), 3u);
    // Two animals are caught, yet the mission step, the achievement and the event each come once:
    // they count the trap and not its victims.
    EXPECT_EQ(StandInCalls::StartingWith("GameMissionsBrain.StepUpCustomMission"),
              std::vector<std::string>{"GameMissionsBrain.StepUpCustomMission trap-activated 1"});
    EXPECT_EQ(achievements, (std::vector<std::pair<std::string, std::int32_t>>{{"Archivement_Trap", 200}}));
    EXPECT_EQ(activated, 1);
    // The body is released to physics, while the area and the collider are switched off.
    EXPECT_FALSE(cage.body->IsKinematic());
    EXPECT_FALSE(cage.area->Enabled());
    EXPECT_FALSE(cage.collider->Enabled());
    // The removal of the outline is only checked after a frame.
    Step();
    EXPECT_EQ(cage.trap->GetObject()->GetComponent<Engine::Outline>(), nullptr);

    EXPECT_TRUE(RunUntil([&] { return cage.dust->IsPlaying(); }, 1.5));
    // The dust is due 1.3 s after firing, give or take 0.05. The wait above allows 1.5 s, so a
    // missing effect fails there first.
    EXPECT_NEAR(Engine::Time::GameTime() - firedAt, 1.3, 0.05);
}

TEST_F(TrapsTest, AShotChestOpensForItsBonusAndHidesItsPointer) {
    Engine::Object* chestObject = Engine::Object::Create("Chest");
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddTrigger("isChest");
    controller->AddState("Closed", Engine::AnimationClip::Make("Closed", 1.0f, true));
    controller->AddState("Open", Engine::AnimationClip::Make("Open", 1.0f));
    // The chest can only leave "Closed" through the isChest trigger, so reaching "Open" proves
    // that the trigger was set.
    controller->AddTransition("Closed", "Open").When(Engine::AnimatorConditionMode::If, "isChest");
    auto* animator = chestObject->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    Engine::Object* pointer = Engine::Object::Create("Pointer", chestObject);
    auto* chest = chestObject->AddComponent<OpenableChest>();
    chest->pointer = Engine::ObjectHandle(pointer);
    auto* trigger = Engine::Object::Create("ChestTrigger")->AddComponent<ChestTrigger>();
    trigger->openableChest = Engine::Handle<OpenableChest>(chest);
    Step();
    std::vector<std::pair<std::string, std::int32_t>> achievements;
    Animal::OnInLevelAchivement.Subscribe(
        [&](const std::string& key, const std::int32_t& reward) { achievements.emplace_back(key, reward); });
    StandInCalls::Clear();

    // Called through the base type, so the test also covers the dispatch from Trap to the chest's
    // own ActivateTrap.
    Trap* shot = trigger;
    shot->ActivateTrap();
    Step();

    EXPECT_EQ(achievements, (std::vector<std::pair<std::string, std::int32_t>>{{"Archivement_GoldChest", 150}}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_EQ(StandInCalls::StartingWith("GameMissionsBrain.StepUpCustomMission"),
              std::vector<std::string>{"GameMissionsBrain.StepUpCustomMission open-chest 1"});
    EXPECT_TRUE(chest->isOpen);
    EXPECT_FALSE(pointer->ActiveSelf());
}

TEST_F(TrapsTest, MovementMovesItsObjectByItsVectorPerSecondOfGameTime) {
    Engine::Object* scenery = Engine::Object::Create("Cloud");
    scenery->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    scenery->AddComponent<Movement>()->movementVector = {2.0f, 0.0f, -0.5f};
    Step();
    // Measured after the first frame, so that start-up doesn't enter the distance.
    const glm::vec3 start = scenery->GetTransform().Position();
    // 120 frames are 2 s of game time: 2.0 per second gives 4.0 on x, and -0.5 per second gives
    // -1.0 on z.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
    }
    const glm::vec3 moved = scenery->GetTransform().Position() - start;
    EXPECT_NEAR(moved.x, 4.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-6f);
    EXPECT_NEAR(moved.z, -1.0f, 1e-3f);
}
