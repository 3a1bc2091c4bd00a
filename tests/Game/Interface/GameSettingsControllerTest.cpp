/*
 * Drives the settings popup through its view and checks the effect on the time scale, the gameplay
 * flag, the stored settings, the armory and restored items. The base fixture registers the screen
 * templates, opens the popup and advances time in steps of 0.02 s. The restore fixture adds items
 * to the database, opens a popup and then raises Tuckery::ItemAdded by hand. Much of the state is
 * static, such as Engine::Time, LevelsBrain and the isOpened flag, so tests set it before opening
 * the popup and subscribe before the action they observe.
 */
#include "Game/Interface/GameSettingsController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Analytics/Consent/ConsentTestSupport.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Game/Audio/AudioBrain.h"
#include "Game/Interface/GameSettings.h"
#include "Game/Interface/GameSettingsView.h"
#include "Game/Interface/MountScreen.h"
#include "Game/Levels/LevelFixture.h"
#include "Meta/Armory/ArmoryBrain.h"
#include "Meta/Armory/ArmoryController.h"
#include "Meta/Money/MoneyBrain.h"
#include "Meta/StandInCalls.h"
#include "Platform/AndroidHaptics/AndroidBridge.h"
#include "Platform/AndroidHaptics/SimulatedAndroidDevice.h"
#include "Purchases/Inventory/ItemDatabase.h"
#include "Purchases/Inventory/Tuckery.h"

namespace Kestrine {
namespace {

class GameSettingsControllerTest : public LevelFixture {
protected:
    // The base set-up comes first, then both templates are registered: the shop button needs the
    // armory's as well as the popup's own.
    void SetUp() override {
        LevelFixture::SetUp();
        GameSettingsController::RegisterTemplate();
        ArmoryController::RegisterTemplate();
    }

    // Mounting and opening are separate steps. A failed mount returns null, which callers assert
    // on before they touch the view.
    static GameSettingsController* OpenPopup() {
        auto* popup = MountScreen<GameSettingsController>();
        if (popup != nullptr) {
            popup->Open();
        }
        return popup;
    }
    static bool PopupExists() { return !Engine::Object::FindObjectsOfType<GameSettingsController>(true).empty(); }
    static void Run(double seconds) {
        // The 1e-9 margin absorbs rounding in the summed steps, so Run(0.14) takes seven steps and
        // not a possible eighth. A length between steps is rounded up: 0.29 takes fifteen.
        for (double passed = 0.0; passed < seconds - 1e-9; passed += 0.02) {
            Step(0.02);
        }
    }
};

TEST_F(GameSettingsControllerTest, AFreshInstallShowsFullSensitivityFullVolumeAndVibrationOn) {
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    GameSettingsView* view = popup->View();
    EXPECT_FLOAT_EQ(view->sensitivitySlider->Value(), 1.0f);
    // The default of 1.0 is the middle of the range from 0.25 to 1.75, so sensitivity can move
    // equally far either way.
    EXPECT_FLOAT_EQ(view->sensitivitySlider->MinValue(), 0.25f);
    EXPECT_FLOAT_EQ(view->sensitivitySlider->MaxValue(), 1.75f);
    EXPECT_FLOAT_EQ(view->volumeSlider->Value(), 1.0f);
    EXPECT_TRUE(view->vibrationToggle->IsOn());
    EXPECT_EQ(view->vibrationIcon->sprite, GameSettingsView::VibrationOnSprite);
    // No consent service says consent is required here.
    EXPECT_FALSE(view->adSettingsButton->GetObject()->ActiveSelf());
    EXPECT_TRUE(view->restartButton->GetObject()->ActiveSelf());
    EXPECT_TRUE(view->shopButton->GetObject()->ActiveSelf());
}

TEST_F(GameSettingsControllerTest, WhereConsentIsRequiredTheAdSettingsButtonShowsTheConsentForm) {
    ConsentTesting::FakeConsentService consent;
    consent.consentRequired = true;
    // The service is registered by address and before the popup opens, as the button's visibility
    // is checked straight after opening.
    QuillmereGames::DataUsageConsentModule::DataUsageConsentManager::RegisterService(&consent);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Engine::Button* button = popup->View()->adSettingsButton.Get();
    ASSERT_TRUE(button->GetObject()->ActiveSelf());
    button->Click();
    EXPECT_EQ(consent.advancedFormsShown, 1);
    // Closing and stepping removes the popup while the fake it talks to is still in scope.
    popup->View()->closeSettingsButton->Click();
    Step();
}

TEST_F(GameSettingsControllerTest, ASafariLevelHasNoRestartAndNoShop) {
    auto* manager = Engine::Object::Create("Level")->AddComponent<LevelManager>();
    // The flag is set before the popup opens. With no level manager created, as in the fresh
    // install test, both buttons are shown.
    manager->isJeepLevel = true;
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->View()->restartButton->GetObject()->ActiveSelf());
    EXPECT_FALSE(popup->View()->shopButton->GetObject()->ActiveSelf());
}

TEST_F(GameSettingsControllerTest, OpeningPausesAndClosingRestoresTheEarlierTimeScale) {
    // The second scale, 0.4, tells restoring the earlier value apart from simply going back to
    // full speed.
    for (const double earlier : {1.0, 0.4}) {
        SCOPED_TRACE(earlier);
        Engine::Time::SetTimeScale(earlier);
        LevelsBrain::isGamePlay = true;
        auto* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0);
        EXPECT_FALSE(LevelsBrain::isGamePlay);
        EXPECT_TRUE(GameSettingsController::isOpened);
        popup->View()->closeSettingsButton->Click();
        EXPECT_FLOAT_EQ(static_cast<float>(Engine::Time::TimeScale()), static_cast<float>(earlier));
        EXPECT_TRUE(LevelsBrain::isGamePlay);
        // A step of zero length lets the closed popup be destroyed without any time passing, so
        // the input flag can be seen still held after the popup has gone.
        Step(0.0);
        EXPECT_FALSE(PopupExists());
        EXPECT_TRUE(GameSettingsController::isOpened) << "the input stays taken a moment";
        // The release is timed on the scaled clock: 0.1 s there lasts 0.1 s at scale 1.0 but 0.25
        // s at 0.4. The added 0.04 is two steps of margin.
        Run(0.1 / earlier + 0.04);
        EXPECT_FALSE(GameSettingsController::isOpened);
    }
}

TEST_F(GameSettingsControllerTest, AnOpenPopupsInputFlagDoesNotOutliveTheProcessState) {
    ASSERT_NE(OpenPopup(), nullptr);
    ASSERT_TRUE(GameSettingsController::isOpened);
    // The flag is static, so without this reset a popup left open by one test would make the next
    // one start with its input taken.
    Engine::Runtime::ResetForTests();
    EXPECT_FALSE(GameSettingsController::isOpened);
}

TEST_F(GameSettingsControllerTest, RestartRunsAtFullSpeedAndReleasesTheInputLater) {
    ASSERT_TRUE(Boot());
    Engine::Time::SetTimeScale(0.4);
    std::vector<double> scaleAtRestart;
    // The scale is sampled inside the event, because what matters is its value at the moment of
    // the restart. The 0.4 set above must not be in force by then.
    LevelsBrain::OnLevelRestarted.Subscribe(
        QuillmereGames::Utilities::Delegate<void()>([&] { scaleAtRestart.push_back(Engine::Time::TimeScale()); }));
    // Cleared after Boot, so the count of one below covers the click alone.
    StandInCalls::Clear();
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    popup->View()->restartButton->Click();
    EXPECT_EQ(scaleAtRestart, std::vector<double>{1.0});
    EXPECT_EQ(StandInCalls::StartingWith("MyAnalyticController.OnLevelRestartWithInGameButton").size(), 1u);
    Step(0.0);
    EXPECT_FALSE(PopupExists());
    EXPECT_TRUE(GameSettingsController::isOpened);
    // The restart leaves the scale at 1.0, so 0.14 s is enough for the 0.1 s hold and two spare
    // steps, whatever the scale was before the popup.
    Run(0.14);
    EXPECT_FALSE(GameSettingsController::isOpened);
}

// The click passes the input flag from the popup to the armory. The store is announced at full
// speed, then the earlier scale returns while gameplay stays paused, and the flag is released when
// the armory closes.
TEST_F(GameSettingsControllerTest, TheShopOpensTheArmoryAtFullSpeedAndLeavesGameplayPaused) {
    ASSERT_TRUE(Boot());
    Engine::Time::SetTimeScale(0.4);
    std::vector<std::string> events;
    ArmoryController::OnStoreOpened().Subscribe(
        QuillmereGames::Utilities::Delegate<void(const bool&)>([&](const bool& inGame) {
            // std::to_string writes a bool as 1 or 0 and a double with six decimals, hence the
            // exact strings compared below.
            events.push_back("opened " + std::to_string(inGame) + " at " + std::to_string(Engine::Time::TimeScale()));
        }));
    ArmoryController::OnStoreClosed().Subscribe(QuillmereGames::Utilities::Delegate<void(const bool&)>(
        [&](const bool& inGame) { events.push_back("closed " + std::to_string(inGame)); }));
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    popup->View()->shopButton->Click();
    EXPECT_EQ(events, std::vector<std::string>{"opened 1 at 1.000000"});
    EXPECT_FLOAT_EQ(static_cast<float>(Engine::Time::TimeScale()), 0.4f);
    EXPECT_FALSE(LevelsBrain::isGamePlay);
    EXPECT_TRUE(GameSettingsController::isOpened);
    Step(0.0);
    EXPECT_FALSE(PopupExists());
    auto armories = Engine::Object::FindObjectsOfType<ArmoryController>(true);
    ASSERT_EQ(armories.size(), 1u);
    // At scale 0.4 this is 0.4 s of scaled time, well beyond the 0.1 s after which an ordinary
    // close lets go. The flag is therefore held by the open armory and not by that delay.
    Run(1.0);
    EXPECT_TRUE(GameSettingsController::isOpened) << "held while the armory is open";
    EXPECT_FALSE(LevelsBrain::isGamePlay);
    armories[0]->Close();
    EXPECT_FALSE(GameSettingsController::isOpened);
    // A second open event arrives after the click has been handled, with the scale already back at
    // 0.4, so a subscriber sees two opens for one close.
    EXPECT_EQ(events, (std::vector<std::string>{"opened 1 at 1.000000", "opened 1 at 0.400000", "closed 1"}));
}

TEST_F(GameSettingsControllerTest, SlidersClampAndAnnounceEveryValue) {
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    std::vector<float> sensitivities;
    std::vector<float> volumes;
    GameSettings::OnSensitivityChanged().Subscribe([&](float v) { sensitivities.push_back(v); });
    GameSettings::OnVolumeChanged().Subscribe([&](float v) { volumes.push_back(v); });
    // Raising the view's event directly goes round the slider's own range, so the limits are
    // tested behind it. 0.1 becomes 0.25 and 2.0 becomes 1.75, and the repeated 0.5 is announced
    // twice.
    for (const float v : {0.1f, 0.5f, 0.5f, 2.0f}) {
        popup->View()->OnSensitivitySliderChanged.Raise(v);
    }
    // Volume is limited to the range from 0 to 1: -1.0 becomes 0.0, 1.5 becomes 1.0 and 0.3 passes
    // through.
    for (const float v : {-1.0f, 0.3f, 1.5f}) {
        popup->View()->OnVolumeSliderChanged.Raise(v);
    }
    EXPECT_EQ(sensitivities, (std::vector<float>{0.25f, 0.5f, 0.5f, 1.75f}));
    EXPECT_EQ(volumes, (std::vector<float>{0.0f, 0.3f, 1.0f}));
    // The store holds the limited value, not the 2.0 that was raised last.
    EXPECT_FLOAT_EQ(Engine::Preferences::GetFloat(GameSettings::SensitivityKey), 1.75f);
    // A drag along the slider reaches the settings through the view.
    popup->View()->volumeSlider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(GameSettings::Volume(), 0.6f);
}

TEST_F(GameSettingsControllerTest, VibrationOnGivesOneLightSignalAndOffNone) {
    // The test and the bridge share ownership of the device, which lets the test read the outputs
    // that the game sends through the bridge.
    auto device = std::make_shared<Platform::AndroidHaptics::SimulatedAndroidDevice>();
    Platform::AndroidHaptics::AndroidBridge::Set(device);
    Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // Off comes first because a fresh install starts with vibration on, so both passes are real
    // changes of the toggle.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Clearing the record on each pass makes the output count belong to one toggle change.
        device->ClearRecord();
        popup->View()->vibrationToggle->SetIsOn(on);
        EXPECT_EQ(GameSettings::CanVibrate(), on);
        EXPECT_EQ(popup->View()->vibrationIcon->sprite,
                  on ? GameSettingsView::VibrationOnSprite : GameSettingsView::VibrationOffSprite);
        EXPECT_EQ(device->Outputs().size(), on ? 1u : 0u);
    }
    ASSERT_NE(AudioBrain::Instance(), nullptr);
    EXPECT_EQ(AudioBrain::Instance()->PlayingAudios().size(), 2u) << "a click each time";
}

// Prepares the item database before the popup opens, so each test here starts with a popup that is
// already listening. The added skin and outfit exist as assets as well as database entries.
class GameSettingsRestoreTest : public GameSettingsControllerTest {
protected:
    void SetUp() override {
        // FindJson's result is dereferenced into a copy, so the edits below have no effect on the
        // stored asset until Put replaces it.
        GameSettingsControllerTest::SetUp();
        // The shipped database with one weapon skin and one outfit of no known kind added.
        auto record = *Engine::Assets::FindJson("Config/TuckeryConfig");
        record["itemDatabase"].push_back(
            {{"$type", "ShopBPItem"}, {"id", "goldsniper"}, {"maxQuantity", 1}, {"weaponSkin", "Weapons/sniper/gold"}});
        record["itemDatabase"].push_back(
            {{"$type", "ShopBPItem"}, {"id", "cape"}, {"maxQuantity", 1}, {"dressSkin", "Dresses/Cape/cape"}});
        Engine::Assets::Put("Config/TuckeryConfig", record);
        auto gold = *Engine::Assets::FindJson("Weapons/sniper/default");
        gold["skinID"] = "gold";
        gold["magazine"] = 20;
        Engine::Assets::Put("Weapons/sniper/gold", gold);
        Engine::Assets::Put("Dresses/Cape/cape", {{"dressID", "cape"}, {"dressType", 7}});
        // Loading comes after the assets are put in place, so that the database is built from the
        // extended configuration.
        QuillmereGames::TuckeryModule::ItemDatabase::Load();
        ASSERT_NE(OpenPopup(), nullptr);
    }
    // Raises the event an added item causes, with a count of one, so no purchase module is needed
    // to test what the popup does with it.
    static void Restored(const std::string& itemId) {
        QuillmereGames::TuckeryModule::Tuckery::ItemAdded().Raise(itemId, 1);
    }
};

TEST_F(GameSettingsRestoreTest, ACoinPackPaysOnceAndASkinBecomesTheCurrentWeapons) {
    std::vector<std::string> selected;
    ArmoryController::OnWeaponSkinSelected().Subscribe(
        QuillmereGames::Utilities::Delegate<void()>([&] { selected.push_back("weapon"); }));
    // The payment is measured as a difference, so the test does not depend on the starting
    // balance.
    const float before = MoneyBrain::CurrentMoney();
    Restored("coinpack1");
    EXPECT_FLOAT_EQ(MoneyBrain::CurrentMoney() - before, 1000.0f);
    Restored("goldsniper");
    EXPECT_EQ(selected, std::vector<std::string>{"weapon"});
    // The key joins the weapon and the skin: the asset Weapons/sniper/gold is recorded as
    // sniper_gold_isBuyed.
    EXPECT_EQ(Engine::Preferences::GetInt("sniper_gold_isBuyed"), 1);
    const auto weapon = ArmoryBrain::CurrentWeapon();
    // Both the weapon and its skin are checked before the lines below dereference them.
    ASSERT_TRUE(weapon && weapon->CurrentSkin);
    EXPECT_EQ(weapon->CurrentSkin->skinID, "gold");
    EXPECT_EQ(weapon->CurrentSkin->magazine, 20);
}

// A restored outfit is stored as the current one of its kind, marked as bought and announced. The
// kind is part of the keys because dress names repeat: astro is both a hat and a bottom, kept
// apart as Hat_astro_isBuyed and Bottom_astro_isBuyed.
TEST_F(GameSettingsRestoreTest, ADressIsWornByItsKind) {
    struct Case {
        const char* item;
        const char* key;
        const char* dress;
        const char* bought;
        const char* event;
    };
    const Case cases[] = {
        {"astrohat", "currentHat", "astro", "Hat_astro_isBuyed", "hat"},
        {"militarytop", "currentTop", "military", "Top_military_isBuyed", "top"},
        {"astrobot", "currentBottom", "astro", "Bottom_astro_isBuyed", "bottom"},
    };
    std::vector<std::string> selected;
    ArmoryController::OnHatSelected().Subscribe(
        QuillmereGames::Utilities::Delegate<void()>([&] { selected.push_back("hat"); }));
    ArmoryController::OnTopSelected().Subscribe(
        QuillmereGames::Utilities::Delegate<void()>([&] { selected.push_back("top"); }));
    ArmoryController::OnBottomSelected().Subscribe(
        QuillmereGames::Utilities::Delegate<void()>([&] { selected.push_back("bottom"); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Emptied for each row, so the comparison also shows that the events of the other two
        // kinds stayed silent.
        selected.clear();
        Restored(c.item);
        EXPECT_EQ(Engine::Preferences::GetString(c.key), c.dress);
        EXPECT_EQ(Engine::Preferences::GetInt(c.bought), 1);
        EXPECT_EQ(selected, std::vector<std::string>{c.event});
    }
}

TEST_F(GameSettingsRestoreTest, AnUnknownItemOrAnOutfitOfAnotherKindIsIgnoredWithAWarning) {
    const float before = MoneyBrain::CurrentMoney();
    Engine::LogCapture log;
    Restored("com.fernhollow.longshot.noads"); // not a shop item: nothing to grant, nothing to say
    EXPECT_TRUE(log.Messages(Engine::LogType::Warning).empty());
    Restored("nosuchitem");
    Restored("cape");
    // One warning is for the name missing from the database, the other for the cape, which is
    // found but has dress type 7.
    EXPECT_EQ(log.Messages(Engine::LogType::Warning).size(), 2u);
    EXPECT_FALSE(Engine::Preferences::HasKey("currentHat"));
    EXPECT_FALSE(Engine::Preferences::HasKey("Hat_cape_isBuyed"));
    EXPECT_FLOAT_EQ(MoneyBrain::CurrentMoney(), before);
}

// Uses the popup opened by the set-up; at(0) throws if there is none. The logged line is the
// evidence that the click got as far as the purchase module.
TEST_F(GameSettingsRestoreTest, RestoreAsksThePurchaseModule) {
    // The purchase module is not up here: it answers with its not-ready line.
    auto* popup = Engine::Object::FindObjectsOfType<GameSettingsController>(true).at(0);
    Engine::LogCapture log;
    popup->View()->restoreButton->Click();
    EXPECT_TRUE(log.ContainsPart("TryRestore"));
}

} // namespace
} // namespace Kestrine
