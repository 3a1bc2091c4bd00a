#include <gtest/gtest.h>

#include <vector>

#include "Analytics/MyAnalyticController.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/Preferences.h"
#include "Meta/Missions/GameMissionsBrain.h"
#include "Meta/Missions/HomeScreenMissionsBrain.h"
#include "Meta/Money/MoneyBrain.h"
#include "Meta/Screens/iosSubsController.h"
#include "Meta/StandInCalls.h"
#include "Support/RuntimeFixture.h"

namespace {

using Kestrine::StandInCalls;
using QuillmereGames::InitializationResult;

class StandInsTest : public RuntimeFixture {};

TEST_F(StandInsTest, SessionCountIsThePreference) {
    EXPECT_EQ(Kestrine::MyAnalyticController::SessionCount(), 0);
    Kestrine::MyAnalyticController::SessionCount(3);
    EXPECT_EQ(Engine::Preferences::GetInt("SessionCount"), 3);
    // Written past the setter: the getter must read the preference each time and not a copy of its
    // own.
    Engine::Preferences::SetInt("SessionCount", 8);
    EXPECT_EQ(Kestrine::MyAnalyticController::SessionCount(), 8);
}

TEST_F(StandInsTest, AnalyticsCatalogueRecordsWhatItWouldSend) {
    using Kestrine::MyAnalyticController;
    // The recorded lines take their level_index from this preference.
    Engine::Preferences::SetInt("MYLevel", 7);
    MyAnalyticController::OnAnimalKilled("Deer", Kestrine::OrganType::Heart, "running");
    MyAnalyticController::OnTrophyCompleted(Kestrine::CardType::Bronze, Kestrine::AnimalName::Deer);
    // This event records one less than the stored level: with 7 stored its line says
    // level_index=6, while the other three say 7.
    MyAnalyticController::OnSafariLevelRewardColleted("Safari_Level2", "yes_later");
    MyAnalyticController::OnLevelRestartWithInGameButton();
    EXPECT_EQ(StandInCalls::All(),
              (std::vector<std::string>{
                  "MyAnalyticController.OnAnimalKilled level_index=7 animal_name=Deer organ=Heart stage=running",
                  "MyAnalyticController.OnTrophyCompleted level_index=7 stage=Bronze animal_name=Deer",
                  "MyAnalyticController.OnSafariLevelRewardColleted level_index=6 level_name=Safari_Level2 "
                  "reward_taken=yes_later",
                  "MyAnalyticController.OnLevelRestartWithInGameButton level_index=7",
              }));
}

TEST_F(StandInsTest, MissionServicesAreReadyAtOnceWhenInitialized) {
    std::vector<InitializationResult> answers;
    const std::function<void(InitializationResult)> record = [&](InitializationResult result) {
        answers.push_back(result);
    };
    // Asked before the start, so the callback is held and answered by Initialize.
    Kestrine::GameMissionsBrain::WhenReady(record);
    EXPECT_TRUE(answers.empty());
    Kestrine::GameMissionsBrain::Initialize();
    Kestrine::HomeScreenMissionsBrain::Initialize();
    // Asked after the start, so the answer comes within the call and no frame has to pass.
    // Together with the held callback that makes two answers.
    Kestrine::HomeScreenMissionsBrain::WhenReady(record);
    EXPECT_EQ(answers, (std::vector<InitializationResult>{InitializationResult::Initialized,
                                                          InitializationResult::Initialized}));
    EXPECT_TRUE(Kestrine::GameMissionsBrain::IsInitialized());
    EXPECT_EQ(StandInCalls::All(),
              (std::vector<std::string>{"GameMissionsBrain.Initialize", "HomeScreenMissionsBrain.Initialize"}));
}

TEST_F(StandInsTest, MoneyIsABalanceForTheRun) {
    int changes = 0;
    // Subscribed before Initialize, so a notification raised by the start would be counted too.
    Kestrine::MoneyBrain::OnMoneyChanged.Subscribe(std::function<void()>([&] { ++changes; }));
    Kestrine::MoneyBrain::Initialize();
    Kestrine::MoneyBrain::ChangeMoney(150.0f);
    Kestrine::MoneyBrain::ChangeMoney(-50.0f);
    EXPECT_EQ(Kestrine::MoneyBrain::CurrentMoney(), 100.0f);
    // Two changes give two notifications and a balance of 0 + 150 - 50 = 100; Initialize raises
    // none.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(StandInCalls::StartingWith("MoneyBrain.ChangeMoney"),
              (std::vector<std::string>{"MoneyBrain.ChangeMoney 150", "MoneyBrain.ChangeMoney -50"}));
}

// The offer is shown in sessions 1 to 3, with 0 and 4 just outside that range. The Android case
// uses session 2, which is inside it, so its refusal comes from the platform alone.
TEST_F(StandInsTest, PaywallOnlyInTheFirstThreeSessionsAndNotOnAndroid) {
    struct Case {
        Engine::RuntimePlatform platform;
        int session;
        bool shown;
    };
    for (const Case& c :
         {Case{Engine::RuntimePlatform::IPhonePlayer, 0, false}, Case{Engine::RuntimePlatform::IPhonePlayer, 1, true},
          Case{Engine::RuntimePlatform::IPhonePlayer, 3, true}, Case{Engine::RuntimePlatform::IPhonePlayer, 4, false},
          Case{Engine::RuntimePlatform::Android, 2, false}}) {
        Engine::Device::SetPlatform(c.platform);
        Kestrine::MyAnalyticController::SessionCount(c.session);
        EXPECT_EQ(Kestrine::iosSubsController::CanShowSubs(), c.shown) << c.session;
    }
}

} // namespace
