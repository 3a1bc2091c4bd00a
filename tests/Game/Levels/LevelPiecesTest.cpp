// The level helper panel, the character's water splash, the animation helper and the state hash.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Messages.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Prototypes/ObjectTree.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/InputField.h"
#include "Game/Animals/CharacterWaterSplash.h"
#include "Game/Character/OnTriggerCamera.h"
#include "Game/Character/WalkFixture.h"
#include "Game/Levels/GoToLevel.h"
#include "Game/Levels/LevelPieces.h"
#include "Game/Levels/LinkAndTriggers.h"
#include "Game/Startup/GameComponents.h"
#include "Support/TreeBuilder.h"

using namespace Kestrine;

namespace {

TEST(GoToLevelTest, OnlyWholeNumbersFromOneToTheLastLevelNumberAreLevels) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> level;
    };
    const Case cases[] = {{"1", 1},           {"42", 42},          {"2147483646", 2147483646},
                          {"007", 7},         {"0", {}},           {"-3", {}},
                          {"2147483647", {}}, {"99999999999", {}}, {"", {}},
                          {" 4", {}},         {"4 ", {}},          {"4a", {}},
                          {"abc", {}},        {"+4", {}},          {"4.0", {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(GoToLevel::ParseLevelNumber(c.text), c.level) << '"' << c.text << '"';
    }
}

class LevelPiecesTest : public WalkFixture {};

TEST_F(LevelPiecesTest, ATypedLevelIsLoggedAndAnythingElseChangesNothing) {
    auto* panel = Engine::Object::Create("LevelHelper")->AddComponent<GoToLevel>();
    auto* input = panel->GetObject()->AddComponent<Engine::InputField>();
    panel->inputField = input;
    LevelsBrain::LevelNumber(3);
    Engine::LogCapture log;
    input->text = "level";
    panel->GoLevelIndex();
    EXPECT_TRUE(log.Contains("level"));
    EXPECT_TRUE(log.Contains("[GoToLevel] \"level\" is not a level number."));
    EXPECT_EQ(LevelsBrain::LevelNumber(), 3);
}

TEST_F(LevelPiecesTest, TheSplashIsOnOnlyWhileTheCharacterWalksInALake) {
    auto* splash = character->GetComponent<CharacterWaterSplash>();
    Engine::Object* drop = Engine::Object::Create("Drop");
    drop->SetActive(false);
    splash->splashedList.push_back(drop);
    Engine::Object* lake = Engine::Object::Create("Lake");
    lake->SetTag("Lake");
    auto* water = lake->AddComponent<Engine::BoxCollider>();
    water->SetIsTrigger(true);
    Engine::Object* pond = Engine::Object::Create("Pond");
    auto* other = pond->AddComponent<Engine::BoxCollider>();
    other->SetIsTrigger(true);

    character->isWalk = false;
    splash->OnTriggerStay(water);
    EXPECT_FALSE(splash->isParticleActive) << "standing in the lake";
    character->isWalk = true;
    splash->OnTriggerStay(other);
    EXPECT_FALSE(splash->isParticleActive) << "not a lake";
    splash->OnTriggerStay(water);
    EXPECT_TRUE(splash->isParticleActive);
    EXPECT_TRUE(drop->ActiveSelf());
    character->isWalk = false;
    Step(0.05);
    EXPECT_FALSE(splash->isParticleActive) << "stopped walking";
    EXPECT_FALSE(drop->ActiveSelf());
    character->isWalk = true;
    splash->OnTriggerStay(water);
    splash->OnTriggerExit(other);
    EXPECT_TRUE(splash->isParticleActive);
    splash->OnTriggerExit(water);
    EXPECT_FALSE(splash->isParticleActive) << "left the lake";
}

TEST(AnimationHelperTest, TheDurationIsTheClipNamedAfterTheStatesHashOrZero) {
    const std::string hashed = std::to_string(Engine::Animator::StringToHash("Shot"));
    struct Case {
        const char* clipName;
        float duration;
    };
    for (const Case c : {Case{"Shot", 0.0f}, Case{nullptr, 2.5f}}) {
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddState("Idle", Engine::AnimationClip::Make("Idle", 1.0f));
        controller->AddState("Shot", Engine::AnimationClip::Make(c.clipName ? c.clipName : hashed, 2.5f));
        controller->Layer(0).defaultState = "Shot";
        Engine::Object* object = Engine::Object::Create("Rig");
        auto* animator = object->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        animator->Advance(0.01f);
        EXPECT_FLOAT_EQ(AnimationHelper::GetCurrentAnimationDuration(animator), c.duration);
        Engine::Object::DestroyImmediate(object);
    }
    EXPECT_EQ(AnimationHelper::GetCurrentAnimationDuration(nullptr), 0.0f);
}

TEST(AnimatorHashTest, StateNamesHashWithThirtyTwoBitFnv1a) {
    EXPECT_EQ(Engine::Animator::StringToHash(""), static_cast<std::int32_t>(2166136261u));
    EXPECT_EQ(Engine::Animator::StringToHash("a"), static_cast<std::int32_t>(0xE40C292Cu));
    EXPECT_EQ(Engine::Animator::StringToHash("foobar"), static_cast<std::int32_t>(0xBF9CF968u));
}

} // namespace

namespace {

class TriggerRecordsTest : public RuntimeFixture {};

TEST_F(TriggerRecordsTest, LevelObjectsSetTheTriggersFields) {
    Kestrine::GameComponents::Register();
    const nlohmann::json json =
        TreeBuilder("Level 3")
            .Child(TreeBuilder("Gate")
                       .Component("CharacterTrigger", {{"useDelayedTrigger", true}, {"delay", 1.5}})
                       .Component("AnimationPlayer")
                       .Component("OnTriggerCamera", {{"cvcCamera", nullptr},
                                                      {"soloAnimation", TreeBuilder::ObjectRef("Gate")},
                                                      {"characterSpeed", 6.5}}))
            .Json();
    Engine::Prototypes::Register(
        "Level/Level 3", std::make_shared<const Engine::ObjectTree>(Engine::ObjectTree::Read(json, "Level/Level 3")));
    Engine::Object* root = Engine::Prototypes::Instantiate("Level/Level 3");
    ASSERT_NE(root, nullptr);
    Engine::Object* gate = root->FindChild("Gate");
    ASSERT_NE(gate, nullptr);
    auto* trigger = gate->GetComponent<Kestrine::CharacterTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->useDelayedTrigger);
    EXPECT_FLOAT_EQ(trigger->delay, 1.5f);
    auto* camera = gate->GetComponent<Kestrine::OnTriggerCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->characterSpeed, 6.5f);
    EXPECT_EQ(camera->soloAnimation.Get(), gate->GetComponent<Engine::AnimationPlayer>());
    EXPECT_EQ(camera->cvcCamera.Get(), nullptr);
}

} // namespace

namespace {

class Receiver : public Engine::Component, public Engine::IMessageReceiver {
public:
    bool ReceiveMessage(std::string_view method) override {
        if (method != "Init") {
            return false;
        }
        ++inits;
        return true;
    }
    int inits = 0;
};

class OnTriggerEventsTest : public RuntimeFixture {};

TEST_F(OnTriggerEventsTest, ThePlayerEnteringOrLeavingRunsTheCallsOfThatList) {
    Engine::Object* runner = Engine::Object::Create("Runner");
    auto* receiver = runner->AddComponent<Receiver>();
    auto* events = Engine::Object::Create("Trigger")->AddComponent<Kestrine::OnTriggerEvents>();
    events->OnEnterEvents = {{runner, "Init"}, {runner, "Init"}};
    events->OnLeaveEvents = {{runner, "Init"}};
    Engine::Object* player = Engine::Object::Create("Player");
    player->SetTag("Player");
    auto* body = player->AddComponent<Engine::SphereCollider>();
    auto* stone = Engine::Object::Create("Stone")->AddComponent<Engine::SphereCollider>();

    events->OnTriggerEnter(stone);
    EXPECT_EQ(receiver->inits, 0);
    events->OnTriggerEnter(body);
    EXPECT_EQ(receiver->inits, 2);
    events->OnTriggerExit(body);
    EXPECT_EQ(receiver->inits, 3);
    Engine::LogCapture log;
    events->OnEnterEvents = {{runner, "Run"}};
    events->OnTriggerEnter(body);
    EXPECT_TRUE(log.Contains("[OnTriggerEvents] Runner has no Run."));
}

} // namespace
