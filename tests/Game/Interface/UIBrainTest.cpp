#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/UI/Label.h"
#include "Game/Interface/UIBrain.h"
#include "Game/Levels/LevelFixture.h"
#include "Meta/StandInCalls.h"

namespace {

using Kestrine::StandInCalls;
using Kestrine::UIBrain;

class UIBrainTest : public LevelFixture {
protected:
    /// The screens opened so far, in order.
    static std::vector<std::string> Opened() {
        std::vector<std::string> screens;
        for (const std::string& call : StandInCalls::All()) {
            // Matching the end of the name keeps the opening of any controller and drops other
            // calls, such as "FailController.Close".
            if (call.ends_with("Controller.Open")) {
                screens.push_back(call);
            }
        }
        return screens;
    }
};

TEST_F(UIBrainTest, TheSceneInstanceHidesItsDiagnosticsPanelAtCreation) {
    Engine::Object* object = Engine::Object::Create("UI");
    // Kept inactive while the references are filled in, so that the component finds them set when
    // the object is activated below.
    object->SetActive(false);
    Engine::Object* helper = Engine::Object::Create("LevelHelper", object);
    auto* brain = object->AddComponent<UIBrain>();
    brain->levelHelper = Engine::ObjectHandle(helper);
    brain->levelHelperDiffLevel = Engine::Handle<Engine::Label>(helper->AddComponent<Engine::Label>());
    brain->levelHelperDiffRate =
        Engine::Handle<Engine::Label>(Engine::Object::Create("Rate", helper)->AddComponent<Engine::Label>());
    object->SetActive(true);
    // ActiveSelf is the panel's own flag, so a parent that is inactive could not make this pass.
    EXPECT_FALSE(helper->ActiveSelf());
    EXPECT_EQ(UIBrain::Instance(), brain);

    // The name is shown unchanged and the rate with two decimals, 0.3333 becoming "0.33".
    brain->SetDifficultyLabels("Category 4.0", 0.3333f);
    EXPECT_EQ(brain->levelHelperDiffLevel->text, "Category 4.0");
    EXPECT_EQ(brain->levelHelperDiffRate->text, "0.33");
}

TEST_F(UIBrainTest, OpensTheWinScreenAfterAJeepLevelAndTheLootboxOtherwise) {
    // The plain level goes first: UIBrain is not rebuilt between the passes, and a win screen left
    // from a jeep pass could spoil the null check on _winController.
    for (const bool jeep : {false, true}) {
        SCOPED_TRACE(jeep);
        StandInCalls::Clear();
        auto* manager = Engine::Object::Create("Level")->AddComponent<Kestrine::LevelManager>();
        manager->isJeepLevel = jeep;
        UIBrain::Instance()->OnSuccessLevel();
        EXPECT_EQ(StandInCalls::All(),
                  std::vector<std::string>{jeep ? "WinController.Open" : "LootboxController.Open"});
        EXPECT_EQ(UIBrain::Instance()->_winController.Get() != nullptr, jeep);
        // Destroyed at once rather than at the end of a frame, so the next pass starts without
        // this manager.
        Engine::Object::DestroyImmediate(manager->GetObject());
    }
}

TEST_F(UIBrainTest, AWonRescueOrBossLevelOpensTheLootboxAndALossTheFailScreenAtOnce) {
    const struct {
        int level;
        LevelFlags flags;
    } cases[] = {{3, {.isSaveTheGirlLevel = true}}, {10, {}}};
    // Level 3 is marked by its flag, whereas level 10 is registered with no flags at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        // Must follow SetUp, which registers every level with plain flags and would overwrite this
        // one.
        RegisterLevel(c.level, c.flags);
        Kestrine::LevelsBrain::LevelNumber(c.level);
        ASSERT_TRUE(Boot());
        // Cleared after booting, so only screens opened by the outcome are counted.
        StandInCalls::Clear();
        Kestrine::LevelsBrain::SuccessLevel();
        ASSERT_TRUE(RunUntil([] { return !Opened().empty(); }));
        EXPECT_EQ(Opened(), std::vector<std::string>{"LootboxController.Open"});
    }
    TearDown();
    SetUp();
    ASSERT_TRUE(Boot());
    StandInCalls::Clear();
    Kestrine::LevelsBrain::FailLevel(0, "out_of_ammo");
    // No frame is run between the loss and this check, unlike the win above, which is given frames
    // to open its screen.
    EXPECT_EQ(Opened(), std::vector<std::string>{"FailController.Open"});
}

TEST_F(UIBrainTest, OpensTheFailScreenAndItClosesWhenTold) {
    UIBrain::Instance()->OnFailedLevel();
    auto* fail = UIBrain::Instance()->_failController.Get();
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE(fail->GetObject()->ActiveSelf());
    fail->Close();
    // The handle is expected to be null once a frame has passed after closing.
    Step();
    EXPECT_EQ(UIBrain::Instance()->_failController.Get(), nullptr);
    EXPECT_EQ(StandInCalls::All(), (std::vector<std::string>{"FailController.Open", "FailController.Close"}));
}

} // namespace
