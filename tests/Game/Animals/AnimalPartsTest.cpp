/*
 * Checks the pieces an animal is assembled from, apart from its behaviour: the per-species values
 * kept in the preferences, the ragdoll and splash components read from a JSON object tree, and the
 * animation controller's choice of clip. The controller tests share a fixture whose clips all
 * differ in length, so the length a call returns tells which clip it started.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Prototypes/ObjectTree.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Storage/Preferences.h"
#include "Game/Animals/AnimalAnimationController.h"
#include "Game/Animals/AnimalDataSO.h"
#include "Game/Animals/AnimalRagdollController.h"
#include "Game/Animals/AnimalsSplash.h"
#include "Game/Startup/GameComponents.h"
#include "Support/RuntimeFixture.h"

namespace Kestrine {
namespace {

using AnimalPartsTest = RuntimeFixture;

// The accessors are overloads: with an argument they write the preference, without one they read
// it. The literal keys pin the stored format, including BearisAcquired without an underscore;
// under a changed key, values already saved would no longer be found.
TEST_F(AnimalPartsTest, TheSpeciesValuesLiveUnderTheSpeciesKeysAndOnlyAStoredOneIsTrue) {
    AnimalDataSO bear;
    bear.AnimalName = AnimalName::Bear;
    EXPECT_EQ(bear.DeathCount(), 0);
    EXPECT_FALSE(bear.isAcquired());
    EXPECT_FALSE(bear.canTrophyNotificationShow());
    bear.DeathCount(7);
    bear.isAcquired(true);
    bear.canTrophyNotificationShow(true);
    EXPECT_EQ(Engine::Preferences::GetInt("Bear_deathCount"), 7);
    EXPECT_EQ(Engine::Preferences::GetInt("BearisAcquired"), 1);
    EXPECT_EQ(Engine::Preferences::GetInt("Bear_trophyNotification"), 1);
    // Another holder of the record reads the store, not a copy.
    AnimalDataSO other = bear;
    other.AnimalName = AnimalName::Bear;
    EXPECT_EQ(other.DeathCount(), 7);
    // Just the stored value 1 reads as true, so a 2 counts as false and not as any nonzero number
    // would.
    Engine::Preferences::SetInt("BearisAcquired", 2);
    Engine::Preferences::SetInt("Bear_trophyNotification", 2);
    EXPECT_FALSE(bear.isAcquired());
    EXPECT_FALSE(bear.canTrophyNotificationShow());
    bear.isAcquired(false);
    // The default of -1 tells a stored 0 from a missing key: setting false writes 0 and does not
    // remove the entry.
    EXPECT_EQ(Engine::Preferences::GetInt("BearisAcquired", -1), 0);
}

TEST_F(AnimalPartsTest, ARagdollAndASplashAreReadFromAnObjectTree) {
    // The tree names its component types as text, so they are registered before it is
    // instantiated.
    GameComponents::Register();
    // Brace depth matters here: nlohmann turns a list of pairs that begin with a string into an
    // object and other lists into an array. So rigidbodyList becomes an array holding one object
    // that refers to Bone.
    const nlohmann::json tree = {
        {"name", "Model"},
        {"components",
         {{{"type", "AnimalRagdollController"},
           {"fields", {{"rigidbodyList", {{{"object", "Bone"}}}}, {"addForceValue", 20.0}}}},
          {{"type", "AnimalsSplash"}, {"fields", {{"splashedList", {{{"object", "Splash"}}}}}}}}},
        {"children",
         {{{"name", "Bone"}, {"components", {{{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}}}}}}},
          {{"name", "Splash"}}}}};
    Engine::Prototypes::Register(
        "Animals/Test", std::make_shared<const Engine::ObjectTree>(Engine::ObjectTree::Read(tree, "Animals/Test")));
    Engine::Object* model = Engine::Prototypes::Instantiate("Animals/Test");
    ASSERT_NE(model, nullptr);
    const auto* ragdoll = model->GetComponent<AnimalRagdollController>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_FLOAT_EQ(ragdoll->addForceValue, 20.0f);
    ASSERT_EQ(ragdoll->rigidbodyList.size(), 1U);
    // The reference by name must lead to this instance's own child, and to its Rigidbody
    // component. The splash list below holds the child object itself.
    EXPECT_EQ(ragdoll->rigidbodyList[0].Get(), model->FindChild("Bone")->GetComponent<Engine::Rigidbody>());
    const auto* splash = model->GetComponent<AnimalsSplash>();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->splashedList.size(), 1U);
    EXPECT_EQ(splash->splashedList[0].Get(), model->FindChild("Splash"));
}

class AnimationControllerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::Object* model = Engine::Object::Create("Model");
        player = model->AddComponent<Engine::AnimationPlayer>();
        // The length is 1 plus the number of clips already added, so Idle lasts 1 s, Idle2 2, Eat
        // 3, Walk 4, Run 5 and Hit 6.
        for (const char* name : {"Idle", "Idle2", "Eat", "Walk", "Run", "Hit"}) {
            player->clips.push_back(
                Engine::AnimationClip::Make(name, 1.0f + static_cast<float>(player->clips.size()), true));
        }
        aac = model->AddComponent<AnimalAnimationController>();
        aac->animationPlayer = Engine::Handle<Engine::AnimationPlayer>(player);
    }

    std::string Playing() const { return aac->_currentAnimation ? aac->_currentAnimation->Clip()->Name() : ""; }

    Engine::AnimationPlayer* player = nullptr;
    AnimalAnimationController* aac = nullptr;
};

TEST_F(AnimationControllerTest, TheClipAlreadyPlayedByIndexIsNotRestartedAndAnswersZero) {
    aac->hitAnimIndex = 5;
    EXPECT_FLOAT_EQ(aac->Hit(), 6.0f);
    // Thirty frames bring the clip to about half a second, so a restart would show as a time back
    // near 0.
    Frames(30);
    const float time = aac->_currentAnimation->Time();
    EXPECT_GT(time, 0.4f);
    EXPECT_FLOAT_EQ(aac->Hit(), 0.0f);
    EXPECT_FLOAT_EQ(aac->_currentAnimation->Time(), time);
    aac->runAnimIndex = 4;
    EXPECT_FLOAT_EQ(aac->Run(), 5.0f);
    EXPECT_EQ(aac->_currentAnimationIndex, 4);
    EXPECT_FLOAT_EQ(aac->Hit(), 6.0f); // another clip came between
}

TEST_F(AnimationControllerTest, APreferredTransitionIsPlayedOnlyWhenItCarriesAClip) {
    aac->walkAnimIndex = 3;
    EXPECT_FLOAT_EQ(aac->Walk(), 4.0f);
    EXPECT_EQ(Playing(), "Walk");
    // Trot is not among the player's clips and walkAnimIndex still points at Walk, so 0.8 s can
    // come just from the transition's own clip.
    aac->newWalkAnimation.clip = Engine::AnimationClip::Make("Trot", 0.8f, true);
    EXPECT_FLOAT_EQ(aac->Walk(), 0.8f);
    EXPECT_EQ(Playing(), "Trot");
    EXPECT_FLOAT_EQ(aac->Special(), 0.0f); // no special clip configured
    EXPECT_FLOAT_EQ(aac->Attack(), 0.0f);  // index -1
}

TEST_F(AnimationControllerTest, AnIdleDrawsAmongTheConfiguredIdleIndicesOnly) {
    struct Case {
        int idle;
        int idle2;
        int eat;
        std::set<std::string> expected;
    };
    // An index of -1 means that idle is not configured. The last row has none, so Idle must return
    // 0 and start nothing.
    for (const Case& c : {Case{0, 1, 2, {"Idle", "Idle2", "Eat"}}, Case{-1, 1, -1, {"Idle2"}},
                          Case{0, -1, 2, {"Idle", "Eat"}}, Case{-1, -1, -1, {}}}) {
        aac->idleAnimIndex = c.idle;
        aac->idle2AnimIndex = c.idle2;
        aac->eatAnimIndex = c.eat;
        std::set<std::string> seen;
        // Sixty draws make a missed idle very unlikely: with three equally likely clips the chance
        // is below one in a billion.
        for (int i = 0; i < 60; ++i) {
            // Clears the previous draw, so Playing reports this one and the row without idles does
            // not find an earlier row's clip.
            aac->_currentAnimation.reset();
            const float length = aac->Idle();
            if (c.expected.empty()) {
                EXPECT_FLOAT_EQ(length, 0.0f);
                EXPECT_EQ(aac->_currentAnimation, nullptr);
            } else {
                seen.insert(Playing());
            }
        }
        EXPECT_EQ(seen, c.expected);
    }
}

} // namespace
} // namespace Kestrine
