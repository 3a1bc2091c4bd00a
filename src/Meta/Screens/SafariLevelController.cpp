/*
 * Stores the free-pass count in preferences and settles a claimed safari card: the call is
 * recorded, the coins paid, the record marked, then the bar told.
 */
#include "Meta/Screens/SafariLevelController.h"

#include <fmt/format.h>

#include "Engine/Storage/Preferences.h"
#include "Game/Safari/SafariLevelDataHolder.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Game/Safari/SafariMenuProgressBar.h"
#include "Meta/Money/MoneyBrain.h"

namespace Kestrine {

std::int32_t SafariLevelController::freePassCount() {
    return Engine::Preferences::GetInt(FreePassCountKey, 0);
}

void SafariLevelController::freePassCount(std::int32_t count) {
    Engine::Preferences::SetInt(FreePassCountKey, count);
}

void SafariLevelController::CollectReward(SafariLevelDataHolder& dataHolder, glm::vec3 coinStartPoint) {
    const auto& record = dataHolder.currentData;
    StandInCalls::Record(fmt::format("SafariLevelController.CollectReward {} ({}, {}, {})",
                                     record ? record->SAVENAME : std::string(), coinStartPoint.x, coinStartPoint.y,
                                     coinStartPoint.z));
    // A holder without data pays nothing and was recorded with an empty name; the bar and the
    // tutorial preference below are still updated.
    if (record) {
        MoneyBrain::ChangeMoney(static_cast<float>(record->rewardCount));
        record->IsClaimed(true);
    }
    if (auto* bar = progressBar.Get()) {
        bar->SafariLevelCompleted();
    }
    // Writes 0 on each call, whether or not a reward was paid.
    Engine::Preferences::SetInt(TutorialClaimKey, 0);
}

} // namespace Kestrine
