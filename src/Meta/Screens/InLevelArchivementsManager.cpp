/*
 * Turns an animal's achievement event into a recorded call and coins on the current level.
 * OnEnable and OnDisable pair the subscription.
 */
#include "Meta/Screens/InLevelArchivementsManager.h"

#include "Game/Animals/Animal.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Meta/StandInCalls.h"

namespace Kestrine {

namespace {

using Listener = QuillmereGames::Utilities::GameEvent<std::string, std::int32_t>::EventCallback;

} // namespace

void InLevelArchivementsManager::OnEnable() {
    Animal::OnInLevelAchivement.Subscribe(Listener(this, &InLevelArchivementsManager::CollectArchivement));
}

void InLevelArchivementsManager::OnDisable() {
    // Unsubscribe gets a newly built Listener, so object and method must be the same pair as in
    // OnEnable.
    Animal::OnInLevelAchivement.Unsubscribe(Listener(this, &InLevelArchivementsManager::CollectArchivement));
}

void InLevelArchivementsManager::CollectArchivement(const std::string& archivementName,
                                                    const std::int32_t& rewardCoin) {
    StandInCalls::Record(std::string(ClassName) + ".CollectArchivement " + archivementName + " " +
                         std::to_string(rewardCoin));
    // With no current level manager the achievement is still recorded, but its reward is added
    // nowhere.
    if (LevelManager* manager = LevelsBrain::currentLevelManager.Get()) {
        manager->inLevelRewardCoin += rewardCoin;
    }
}

} // namespace Kestrine
