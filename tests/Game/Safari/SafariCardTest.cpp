// The safari cards, the lock their claims set and the bounty bar the claims fill.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Effects/ParticleSystem.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Foundation/Runtime/DateTimeUtility.h"
#include "Game/Audio/AudioBrain.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Safari/SafariLevelDataHolder.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Game/Safari/SafariMenuProgressBar.h"
#include "Game/Safari/SafariUtils.h"
#include "Meta/Money/MoneyBrain.h"
#include "Meta/Screens/SafariLevelController.h"
#include "Meta/StandInCalls.h"
#include "Support/RuntimeFixture.h"
#include "UI/Framework/Ravensk.h"

namespace Kestrine {
namespace {

using QuillmereGames::DateTimeUtility;
using QuillmereGames::RavenskCore::Ravensk;

// One tick is 100 nanoseconds.
constexpr std::int64_t TicksPerSecond = 10'000'000;

// Gives each test an open safari screen and builds cards against it.
class SafariCardTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::CreateUIObject("Canvas")->SetTag("UIRoot");
        // The template has to be registered before Mount is asked for the screen.
        SafariLevelController::RegisterTemplate();
        screen = Ravensk::Instance()->Mount<SafariLevelController>();
        ASSERT_NE(screen, nullptr);
        screen->Open();
    }

    /// A card with every widget, prepared with the shipped record `index`.
    SafariLevelDataHolder* Card(int index) {
        Engine::Object* root = Engine::CreateUIObject("Card " + std::to_string(index));
        auto* card = root->AddComponent<SafariLevelDataHolder>();
        // Creates a label as a child of the card and returns the handle type that the card's
        // fields take.
        auto label = [&](const std::string& name) {
            return Engine::Handle<Engine::Label>(Engine::CreateUIObject(name, root)->AddComponent<Engine::Label>());
        };
        card->bgImage = Engine::CreateUIObject("Background", root)->AddComponent<Engine::Image>();
        card->claimParent = Engine::CreateUIObject("Claim", root);
        card->nameText = label("Name");
        card->envNameText = label("Place");
        card->rewardText = label("Reward");
        card->rewardClaimText = label("Claim reward");
        card->playButton = Engine::CreateUIObject("Play", root)->AddComponent<Engine::Button>();
        card->claimButton = Engine::CreateUIObject("Claim button", root)->AddComponent<Engine::Button>();
        card->hardTagImage = Engine::CreateUIObject("Hard", root)->AddComponent<Engine::Image>();
        auto record = LevelsBrain::GetSafariLevelData(index);
        EXPECT_NE(record, nullptr);
        // EXPECT_NE reports a failure but runs on, so the record needs its own null check before
        // it is used.
        if (record) {
            // The claim area is only shown for a level that is played and not yet claimed, so the
            // record is marked as played before Prepare reads it.
            record->IsPlayed(true);
        }
        // Comes last, because it fills the widgets assigned above.
        card->Prepare(record);
        return card;
    }

    // Counts the recorded reward collections, which shows whether a repeated tap got through.
    static std::size_t Claims() { return StandInCalls::StartingWith("SafariLevelController.CollectReward").size(); }

    SafariLevelController* screen = nullptr;
};

TEST_F(SafariCardTest, APassIsSpentBeforeTheOfferLocks) {
    struct Case {
        int passes;
        int passesLeft;
        bool locked;
    };
    // A claim uses up a pass if there is one and otherwise sets the lock: 3 passes become 2 with
    // no lock, while 0 stays 0 and locks. A negative count is treated like none and isn't lowered
    // further.
    for (const Case c : {Case{3, 2, false}, Case{1, 0, false}, Case{0, 0, true}, Case{-2, -2, true}}) {
        SCOPED_TRACE(c.passes);
        // Clears the lock of the previous round, which would otherwise make the key checks
        // meaningless.
        SafariUtils::Reset();
        SafariLevelController::freePassCount(c.passes);
        Card(1)->Claim();
        EXPECT_EQ(SafariLevelController::freePassCount(), c.passesLeft);
        EXPECT_EQ(Engine::Preferences::HasKey(SafariUtils::ResetTimeKey), c.locked);
        EXPECT_EQ(SafariUtils::LeftResetTime().ticks > 0, c.locked);
    }
}

TEST_F(SafariCardTest, TheLockLastsAnHourAndASecondClaimDoesNotExtendIt) {
    Engine::LogCapture log;
    Card(1)->Claim();
    // The exact match holds because the device clock stands still unless the test sets it.
    EXPECT_EQ(SafariUtils::LeftResetTime().ticks, SafariUtils::LockTicks);
    EXPECT_TRUE(log.Contains("safari utils lock time setted"));
    const std::string stored = Engine::Preferences::GetString(SafariUtils::ResetTimeKey);
    // The moment is stored as a signed number that is negative here, so code that reads it back
    // must accept a minus sign.
    EXPECT_EQ(stored.front(), '-');

    Engine::Device::SetUtcNow(Engine::Device::UtcNow() + std::chrono::minutes(20));
    // The lock keeps its first moment: a claim 20 minutes later leaves the stored text as it was,
    // and 60 - 20 = 40 minutes remain.
    Card(2)->Claim();
    EXPECT_EQ(Engine::Preferences::GetString(SafariUtils::ResetTimeKey), stored);
    EXPECT_EQ(SafariUtils::LeftResetTime().ticks, SafariUtils::LockTicks - 20 * 60 * TicksPerSecond);

    // Once passed the time left is negative, and the lock still stands until it is cleared.
    Engine::Device::SetUtcNow(Engine::Device::UtcNow() + std::chrono::minutes(41));
    // 20 + 41 = 61 minutes have gone by since the lock was set, one more than it lasts, hence -60
    // seconds.
    EXPECT_EQ(SafariUtils::LeftResetTime().ticks, -60 * TicksPerSecond);
    SafariUtils::Lock();
    EXPECT_EQ(Engine::Preferences::GetString(SafariUtils::ResetTimeKey), stored);
    SafariUtils::Reset();
    EXPECT_FALSE(Engine::Preferences::HasKey(SafariUtils::ResetTimeKey));
    EXPECT_EQ(SafariUtils::LastPlayedDate().ticks, 0);
}

TEST_F(SafariCardTest, StoredMomentRoundTripsAndACorruptOneIsNoLock) {
    auto now = DateTimeUtility::LocalNow();
    // The call with an argument stores and the one without reads. The line after next checks the
    // text conversion alone, without the preferences.
    SafariUtils::LastPlayedDate(now);
    EXPECT_EQ(SafariUtils::LastPlayedDate(), now);
    EXPECT_EQ(DateTimeUtility::FromBinaryText(DateTimeUtility::ToBinaryText(now)), now);

    // The third entry is too large for 64 bits. The fourth does fit, yet is still refused as a
    // date-time, so parsing the number alone isn't enough.
    for (const std::string corrupt : {"tomorrow", "", "99999999999999999999", "3155378976000000000"}) {
        SCOPED_TRACE(corrupt);
        // A new capture for each entry, so a message from an earlier round can't satisfy the
        // check.
        Engine::LogCapture log;
        Engine::Preferences::SetString(SafariUtils::ResetTimeKey, corrupt);
        // Reading has a side effect: a text that can't be used gives 0 ticks and its key is
        // removed.
        EXPECT_EQ(SafariUtils::LastPlayedDate().ticks, 0);
        EXPECT_FALSE(Engine::Preferences::HasKey(SafariUtils::ResetTimeKey));
        EXPECT_TRUE(log.Contains("[SafariUtils] safari_resettime is not a date-time and is cleared."));
        // No lock: the next claim without a pass sets one.
        SafariUtils::Lock();
        EXPECT_EQ(SafariUtils::LeftResetTime().ticks, SafariUtils::LockTicks);
        SafariUtils::Reset();
    }
}

TEST_F(SafariCardTest, TwoTapsClaimOnceAndPayTheRewardOnce) {
    auto* card = Card(3);
    // Only the difference is compared, so the starting balance doesn't matter.
    const float before = MoneyBrain::CurrentMoney();
    ASSERT_TRUE(card->claimParent->ActiveSelf());
    card->claimButton->Click();
    // The second click must change nothing: one collection is recorded and the balance grows by
    // rewardCount once.
    card->claimButton->Click();
    EXPECT_EQ(Claims(), 1u);
    EXPECT_TRUE(card->isCollected);
    EXPECT_TRUE(card->currentData->IsClaimed());
    EXPECT_FLOAT_EQ(MoneyBrain::CurrentMoney() - before, static_cast<float>(card->currentData->rewardCount));
    // The default of 1 stands for a missing key, so only a stored 0 passes.
    EXPECT_EQ(Engine::Preferences::GetInt("safariTutorialClaim", 1), 0);
    // Preparing the card again shows no claim area for a claimed level.
    card->Prepare(card->currentData);
    EXPECT_FALSE(card->claimParent->ActiveSelf());
    // isCollected belongs to the card and is reset by Prepare. It is the record's claimed flag
    // that keeps the claim area hidden from then on.
    EXPECT_FALSE(card->isCollected);
}

TEST_F(SafariCardTest, RewardIsInstantWhenClaimedAtTheLevelItWasFinishedAt) {
    LevelsBrain::LevelNumber(7);
    auto* card = Card(1);
    // Set after the card is prepared, so the claim has to read the finishing level at the moment
    // it is made.
    card->currentData->CompletedLevel(7);
    card->Claim();
    card = Card(2);
    // Level 6 differs from the current level 7, so this claim is reported as yes_later and the one
    // before as yes_instant. Both carry level_index=6, one below the current level number.
    card->currentData->CompletedLevel(6);
    card->Claim();
    EXPECT_EQ(StandInCalls::StartingWith("MyAnalyticController.OnSafariLevelRewardColleted"),
              (std::vector<std::string>{
                  "MyAnalyticController.OnSafariLevelRewardColleted level_index=6 level_name=Safari_Level1 "
                  "reward_taken=yes_instant",
                  "MyAnalyticController.OnSafariLevelRewardColleted level_index=6 level_name=Safari_Level2 "
                  "reward_taken=yes_later"}));
}

TEST_F(SafariCardTest, TheCardShowsItsRecord) {
    auto* card = Card(1);
    const auto& record = *card->currentData;
    // The amount follows a sprite tag that the label shows as an icon, and the claim area repeats
    // the same text.
    EXPECT_EQ(card->rewardText->text, "<sprite name=\"CoinIcon\"> " + std::to_string(record.rewardCount));
    EXPECT_EQ(card->rewardClaimText->text, card->rewardText->text);
    EXPECT_EQ(card->bgImage->sprite, record.bgSprite.path);
    EXPECT_FALSE(card->nameText->text.empty());
    card->playButton->Click();
    // As the default is 1, a 0 here means that the click on Play stored it.
    EXPECT_EQ(Engine::Preferences::GetInt("safariTutorialHunt", 1), 0);
}

TEST_F(SafariCardTest, HardTagHidesWhilePlayedAndNotClaimed) {
    struct Case {
        bool hard, played, claimed, shown;
    };
    // The tag is shown if the level is hard, except while a reward is waiting (played but not
    // claimed). A level that isn't hard never shows it.
    const Case cases[] = {
        {true, false, false, true}, {true, true, false, false},   {true, true, true, true},
        {true, false, true, true},  {false, false, false, false}, {false, true, true, false},
    };
    auto* card = Card(1);
    // Works on a copy, so that changing isHardLevel leaves the card's first record as it was.
    auto record = std::make_shared<SafariLevelDataSO>(*card->currentData);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hard << c.played << c.claimed);
        record->isHardLevel = c.hard;
        record->IsPlayed(c.played);
        record->IsClaimed(c.claimed);
        // The same card is prepared again each time, so Prepare has to switch widgets back on as
        // well as off.
        card->Prepare(record);
        EXPECT_EQ(card->hardTagImage->GetObject()->ActiveSelf(), c.shown);
        EXPECT_EQ(card->claimParent->ActiveSelf(), c.played && !c.claimed);
    }
}

// Bounty bar ------------------------------------------------------------------------------------

class SafariBountyTest : public RuntimeFixture {
protected:
    // Builds a bounty bar with `count` claims already stored. A negative `particles` leaves the
    // coin effect out, while 0 adds an effect that emits nothing.
    SafariMenuProgressBar* Bar(int count, int particles) {
        Engine::Preferences::SetInt(SafariMenuProgressBar::CompletedCountKey, count);
        Engine::Object* root = Engine::CreateUIObject("Bounty");
        // Kept inactive while it is put together, so the bar first wakes with its pieces, sprites
        // and effect in place.
        root->SetActive(false);
        auto* bar = root->AddComponent<SafariMenuProgressBar>();
        for (int i = 0; i < 10; ++i) {
            bar->barPieces.emplace_back(Engine::CreateUIObject("Piece", root)->AddComponent<Engine::Image>());
        }
        bar->completedSafariLevelSprite = "done";
        bar->nextSafariLevelSprite = "next";
        bar->moneyIcon = Engine::CreateUIObject("Money", root)->AddComponent<Engine::Image>();
        if (particles >= 0) {
            auto* effect = Engine::CreateUIObject("Coins", root)->AddComponent<Engine::ParticleSystem>();
            effect->particleCount = particles;
            // One second long, which the frame counts in the tests below rely on.
            effect->duration = 1.0f;
            bar->_particleImage = effect;
        }
        root->SetActive(true);
        return bar;
    }

    // Adds up the amounts of the recorded payments, reading the number that follows the call's
    // name. Many small payments and a single large one therefore compare alike.
    static float Paid() {
        float paid = 0.0f;
        for (const auto& call : StandInCalls::StartingWith("MoneyBrain.ChangeMoney ")) {
            paid += std::stof(call.substr(std::string("MoneyBrain.ChangeMoney ").size()));
        }
        return paid;
    }

    // Reads x only, taking the scale as uniform.
    static float Scale(const Engine::Image* image) { return image->GetTransform()->LocalScale().x; }

    static bool Playing(std::string_view sound) {
        const auto& playing = AudioBrain::Instance()->PlayingAudios();
        return std::any_of(playing.begin(), playing.end(), [&](const auto& entry) { return entry.Name() == sound; });
    }
};

TEST_F(SafariBountyTest, AFullBarShowsEveryPieceAndPulses) {
    auto* bar = Bar(10, 30);
    for (const auto& piece : bar->barPieces) {
        EXPECT_EQ(piece->sprite, "done");
        EXPECT_EQ(Scale(piece.Get()), 1.0f);
    }
    Frames(6); // 0.1 s
    for (const auto& piece : bar->barPieces) {
        EXPECT_EQ(Scale(piece.Get()), 1.0f); // no pop
    }
    EXPECT_GT(Scale(bar->moneyIcon.Get()), 1.0f);
    // Together with the 6 frames above this is 1.2 s, so the pulse has to repeat to be above 1
    // again.
    Frames(66); // the pulse goes back down and starts again
    EXPECT_GT(Scale(bar->moneyIcon.Get()), 1.0f);
}

TEST_F(SafariBountyTest, APartBarPopsTheNextPiece) {
    auto* bar = Bar(3, 30);
    EXPECT_EQ(bar->barPieces[2]->sprite, "done");
    // With 3 claims, pieces 0 to 2 are done, piece 3 is next and the later ones stay empty at
    // scale 0.
    EXPECT_EQ(bar->barPieces[3]->sprite, "next");
    EXPECT_EQ(bar->barPieces[4]->sprite, "");
    EXPECT_EQ(Scale(bar->barPieces[4].Get()), 0.0f);
    // The next piece also starts at 0, but then grows to 1.5 at 0.3 s and settles at 1 by 0.5 s.
    EXPECT_EQ(Scale(bar->barPieces[3].Get()), 0.0f);
    Frames(18); // 0.3 s: at its top
    EXPECT_NEAR(Scale(bar->barPieces[3].Get()), 1.5f, 0.05f);
    EXPECT_TRUE(Playing("ProgressHit"));
    Frames(12);
    EXPECT_FLOAT_EQ(Scale(bar->barPieces[3].Get()), 1.0f);
    EXPECT_EQ(Scale(bar->moneyIcon.Get()), 1.0f);
    // With 3 of 10 claims this must do nothing, so no bounty is reported.
    bar->RewardClaimed();
    EXPECT_TRUE(StandInCalls::StartingWith("MyAnalyticController.OnSafariLevelBountyColleted").empty());

    // Raises the stored count and moves the "next" mark on by one piece.
    bar->SafariLevelCompleted();
    EXPECT_EQ(SafariMenuProgressBar::CompletedCount(), 4);
    EXPECT_EQ(bar->barPieces[3]->sprite, "done");
    EXPECT_EQ(bar->barPieces[4]->sprite, "next");
}

TEST_F(SafariBountyTest, NineClaimsDoNotPayTheBounty) {
    auto* bar = Bar(9, 30);
    bar->RewardClaimed();
    // Two seconds, twice the length of the effect, so a late payment would show up.
    Frames(120);
    EXPECT_EQ(Paid(), 0.0f);
    EXPECT_EQ(SafariMenuProgressBar::CompletedCount(), 9);
}

TEST_F(SafariBountyTest, TheBountyIsPaidOverTheParticlesAndTheRestAtTheEnd) {
    auto* bar = Bar(9, 30);
    // The tenth claim fills the bar while it is on view, which sets the instant flag that the
    // report below carries.
    bar->SafariLevelCompleted();
    EXPECT_TRUE(bar->isCompletedInstant);
    bar->RewardClaimed();
    // The count goes back to 0 as soon as the bounty is claimed, before a coin is paid, so a
    // second claim finds no full bar.
    EXPECT_EQ(SafariMenuProgressBar::CompletedCount(), 0);
    EXPECT_EQ(StandInCalls::StartingWith("MyAnalyticController.OnSafariLevelBountyColleted"),
              std::vector<std::string>{
                  "MyAnalyticController.OnSafariLevelBountyColleted level_index=0 reward_taken=yes_instant"});
    // The sound belongs to the coins and not to the claim, so it may not play before frames have
    // run.
    EXPECT_FALSE(Playing("CoinTick"));
    Frames(30);
    EXPECT_TRUE(Playing("CoinTick"));
    Frames(60);
    const auto payments = StandInCalls::StartingWith("MoneyBrain.ChangeMoney ");
    // 30 particles pay 10000 / 30 = 333.33 each, and one last payment covers what rounding leaves
    // over.
    ASSERT_EQ(payments.size(), 31u);
    // 23 is the length of the call's name with the space after it, so the rest is the amount.
    EXPECT_NEAR(std::stof(payments.front().substr(23)), 333.33f, 0.01f);
    EXPECT_NEAR(Paid(), 10000.0f, 0.01f);
    EXPECT_FALSE(bar->_particleImage->IsPlaying());
    EXPECT_EQ(bar->totalReward, 0.0f);
    // With the count back at 0, the first piece is the next one again.
    EXPECT_EQ(bar->barPieces[0]->sprite, "next");
}

TEST_F(SafariBountyTest, WithoutParticlesOrWhenTheBarGoesTheWholeBountyIsPaid) {
    // With no particles there are no payments along the way, so the whole sum has to come from the
    // payment at the end.
    auto* bar = Bar(10, 0);
    bar->RewardClaimed();
    Frames(90);
    EXPECT_NEAR(Paid(), 10000.0f, 0.01f);
    // This bar was already full when it woke, so the claim is reported as yes_later.
    EXPECT_EQ(StandInCalls::StartingWith("MyAnalyticController.OnSafariLevelBountyColleted"),
              std::vector<std::string>{
                  "MyAnalyticController.OnSafariLevelBountyColleted level_index=0 reward_taken=yes_later"});

    // Paid sums the recorded calls, so those of the first bar have to go.
    StandInCalls::Clear();
    // A count above 10 still earns one bounty of 10000.
    bar = Bar(12, 30);
    bar->RewardClaimed();
    Frames(15); // a few coins have flown
    // Destroyed after 0.25 s of a 1 s effect. The bar has to pay the remainder as it goes, and the
    // total shows that no coin is lost or paid twice.
    Engine::Object::Destroy(bar->GetObject());
    Frames(2);
    EXPECT_NEAR(Paid(), 10000.0f, 0.01f);
}

} // namespace
} // namespace Kestrine
