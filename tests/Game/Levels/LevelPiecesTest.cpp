// The level helper panel, the character's water splash, the animation helper and the state hash.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/InputField.h"
#include "Game/Animals/CharacterWaterSplash.h"
#include "Game/Character/WalkFixture.h"
#include "Game/Levels/GoToLevel.h"
#include "Game/Levels/LevelPieces.h"

using namespace Kestrine;

namespace {

// The accepted range ends at 2147483646, one below the largest 32-bit value. Leading zeros are
// allowed, so "007" gives 7, while signs, spaces, decimals and trailing letters reject the whole
// text. "99999999999" does not fit in 32 bits and gives no level instead of a wrapped number.
TEST(GoToLevelTest, OnlyWholeNumbersFromOneToTheLastLevelNumberAreLevels) {
    struct Case {
        const char* text;
        // Empty braces in the table stand for no level.
        std::optional<std::int32_t> level;
    };
    const Case cases[] = {{"1", 1},          {"42", 42},        {"2147483646", 2147483646}, {"007", 7},
                          {"0", {}},         {"-3", {}},        {"2147483647", {}},          {"99999999999", {}},
                          {"", {}},          {" 4", {}},        {"4 ", {}},                  {"4a", {}},
                          {"abc", {}},       {"+4", {}},        {"4.0", {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(GoToLevel::ParseLevelNumber(c.text), c.level) << '"' << c.text << '"';
    }
}

class LevelPiecesTest : public WalkFixture {};

TEST_F(LevelPiecesTest, ATypedLevelIsLoggedAndAnythingElseChangesNothing) {
    auto* panel = Engine::Object::Create("LevelHelper")->AddComponent<GoToLevel>();
    auto* input = panel->GetObject()->AddComponent<Engine::InputField>();
    panel->inputField = input;
    // A stored number other than the default of 1 makes an unwanted write visible: it must still
    // be 3 at the end.
    LevelsBrain::LevelNumber(3);
    Engine::LogCapture log;
    input->text = "level";
    panel->GoLevelIndex();
    EXPECT_TRUE(log.Contains("level"));
    EXPECT_TRUE(log.Contains("[GoToLevel] \"level\" is not a level number."));
    EXPECT_EQ(LevelsBrain::LevelNumber(), 3);
}

// The trigger methods are called directly, so no physics step is needed. The two colliders differ
// in the tag of their object, and that alone decides which one counts as a lake.
TEST_F(LevelPiecesTest, TheSplashIsOnOnlyWhileTheCharacterWalksInALake) {
    auto* splash = character->GetComponent<CharacterWaterSplash>();
    Engine::Object* drop = Engine::Object::Create("Drop");
    drop->SetActive(false);
    // The drop starts inactive and is on the splash's list, so its active state shows whether the
    // splash really switches its objects and not just its own flag.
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
    // No trigger call tells the splash that the character has stopped. It finds out while a frame
    // runs, hence the step.
    Step(0.05);
    EXPECT_FALSE(splash->isParticleActive) << "stopped walking";
    EXPECT_FALSE(drop->ActiveSelf());
    character->isWalk = true;
    splash->OnTriggerStay(water);
    // Leaving a collider that is not a lake must not end a splash that a lake started.
    splash->OnTriggerExit(other);
    EXPECT_TRUE(splash->isParticleActive);
    splash->OnTriggerExit(water);
    EXPECT_FALSE(splash->isParticleActive) << "left the lake";
}

// The lookup compares clip names with the state's hash written as decimal text. A clip plainly
// named "Shot" is therefore not found and gives 0, while the same 2.5 second clip named after the
// hash gives 2.5.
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
        // "Shot" is made the default so that it is the state being played. The 1 second "Idle"
        // clip would show up as a wrong duration if the lookup picked another state's clip.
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

// The hash is unsigned but returned as a signed 32-bit number, so values from 2147483648 up turn
// negative: 2166136261 becomes -2128831035. The casts keep the bits the same on both sides.
TEST(AnimatorHashTest, StateNamesHashWithThirtyTwoBitFnv1a) {
    EXPECT_EQ(Engine::Animator::StringToHash(""), static_cast<std::int32_t>(2166136261u));
    EXPECT_EQ(Engine::Animator::StringToHash("a"), static_cast<std::int32_t>(0xE40C292Cu));
    EXPECT_EQ(Engine::Animator::StringToHash("foobar"), static_cast<std::int32_t>(0xBF9CF968u));
}

} // namespace
