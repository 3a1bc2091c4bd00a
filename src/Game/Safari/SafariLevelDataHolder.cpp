/*
 * Fills a safari card from a level record and handles its two buttons. Prepare is the entry point:
 * it writes the texts and pictures, derives what is visible from the record's saved flags, and
 * connects the buttons to PlayLevel and Claim. Claim then saves the claimed flag, settles the free
 * pass or the lock, lets the open screen collect the reward and reports the claim. The same card
 * can be prepared again with another record, which also opens it for a new claim.
 */
#include "Game/Safari/SafariLevelDataHolder.h"

#include <string>

#include "Analytics/MyAnalyticController.h"
#include "Engine/Core/Object.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Game/Safari/SafariUtils.h"
#include "Meta/Screens/SafariLevelController.h"
#include "UI/Framework/Ravensk.h"
#include "UI/Localization/Polyglen.h"

namespace Kestrine {

namespace {

using QuillmereGames::Localization::Polyglen;

// Falls back to the key itself when the module, its service or the entry is absent, so a label
// shows the raw key instead of staying blank.
std::string Localized(const std::string& key) {
    auto* module = Polyglen::Instance();
    auto* service = module != nullptr ? module->MainService() : nullptr;
    std::string text;
    if (service != nullptr && service->TryGet(key, text)) {
        return text;
    }
    return key;
}

void SetLocalized(const Engine::Handle<Engine::Label>& label, const std::string& key) {
    if (auto* target = label.Get()) {
        target->text = Localized(key);
        target->font = Polyglen::SpecialFont();
    }
}

} // namespace

void SafariLevelDataHolder::Prepare(std::shared_ptr<SafariLevelDataSO> targetLevelData) {
    currentData = std::move(targetLevelData);
    // With no record the card keeps its former look, and Claim returns early because currentData
    // is null.
    if (!currentData) {
        return;
    }
    if (auto* image = bgImage.Get()) {
        image->sprite = currentData->bgSprite.path;
    }
    SetLocalized(nameText, currentData->name);
    SetLocalized(envNameText, currentData->envName);
    const std::string reward = std::string(CoinIconTag) + " " + std::to_string(currentData->rewardCount);
    for (const auto* label : {&rewardText, &rewardClaimText}) {
        if (auto* target = label->Get()) {
            target->text = reward;
        }
    }
    isHardLevel = currentData->isHardLevel;
    const bool played = currentData->IsPlayed();
    const bool claimed = currentData->IsClaimed();
    if (auto* tag = hardTagImage.Get()) {
        // The tag gives way while a reward is waiting: a hard level that is played but not claimed
        // hides it, and once claimed a new Prepare shows it again.
        tag->GetObject()->SetActive(isHardLevel && (!played || claimed));
    }
    if (auto* button = playButton.Get()) {
        // Prepare may run again on the same card; without clearing, one click would call the
        // handler once for each preparation.
        button->onClick.Clear();
        button->onClick.Subscribe([this] { PlayLevel(); }, GetLifetime());
    }
    if (auto* button = claimButton.Get()) {
        button->onClick.Clear();
        button->onClick.Subscribe([this] { Claim(); }, GetLifetime());
    }
    if (auto* area = claimParent.Get()) {
        area->SetActive(played && !claimed);
    }
    isCollected = false;
}

void SafariLevelDataHolder::PlayLevel() {
    LevelsBrain::SetSafariLevel(currentData);
    Engine::Preferences::SetInt(TutorialHuntKey, 0);
}

void SafariLevelDataHolder::Claim() {
    if (isCollected || !currentData) {
        return;
    }
    currentData->IsClaimed(true);
    auto* registry = QuillmereGames::RavenskCore::Ravensk::Instance();
    if (auto* screen = registry != nullptr ? registry->FindFirst<SafariLevelController>() : nullptr) {
        // A free pass is used up in place of the lock: with 2 passes the count drops to 1 and
        // Reset runs, with 0 Lock runs.
        if (SafariLevelController::freePassCount() <= 0) {
            SafariUtils::Lock();
        } else {
            SafariLevelController::freePassCount(SafariLevelController::freePassCount() - 1);
            SafariUtils::Reset();
        }
        const auto* label = rewardClaimText.Get();
        screen->CollectReward(*this, label != nullptr ? label->GetTransform()->Position() : glm::vec3(0.0f));
    }
    // A saved number of 12 counts as instant while the main level number is still 12; at 13 the
    // claim is reported as later.
    const bool instant = currentData->CompletedLevel() == LevelsBrain::LevelNumber();
    MyAnalyticController::OnSafariLevelRewardColleted(currentData->SAVENAME,
                                                      std::string(instant ? RewardInstant : RewardLater));
    isCollected = true;
}

} // namespace Kestrine
