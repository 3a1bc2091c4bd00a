/*
 * Writes the game's analytics moments as text entries through StandInCalls. Initialize subscribes
 * the completed, restarted and failed handlers to LevelsBrain's events; the other handlers record
 * when they are called directly. Each handler formats its own parameters and passes them to
 * Record, which puts the level index in front of them. Recording does not depend on Initialize
 * having run.
 */
#include "Analytics/MyAnalyticController.h"

#include "Engine/Core/ProcessState.h"
#include "Engine/Storage/Preferences.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Meta/StandInCalls.h"

namespace Kestrine {

namespace {

// A function-local static is created on first use, so the flag is ready whichever static
// initializer touches it first.
bool& Subscribed() {
    static bool subscribed = false;
    return subscribed;
}

// Runs during static initialization, purely for its side effect of registering the reset. After
// that reset has run, IsInitialized is false and the next Initialize subscribes again.
const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::MyAnalyticController", [] { Subscribed() = false; });
    return true;
}();

// The extra text is appended as it is, so it must bring its own leading space: " fail_stage=2" at
// level 7 gives "level_index=7 fail_stage=2".
void Record(const std::string& operation, std::int32_t levelIndex, const std::string& extra) {
    StandInCalls::Record("MyAnalyticController." + operation + " level_index=" + std::to_string(levelIndex) + extra);
}

// Takes the level number at the moment of the call, so a handler that runs after the level has
// advanced records the new one.
void Record(const std::string& operation, const std::string& extra = {}) {
    Record(operation, LevelsBrain::LevelNumber(), extra);
}

} // namespace

std::int32_t MyAnalyticController::SessionCount() {
    return Engine::Preferences::GetInt(SessionCountKey, 0);
}

void MyAnalyticController::SessionCount(std::int32_t value) {
    Engine::Preferences::SetInt(SessionCountKey, value);
}

void MyAnalyticController::Initialize() {
    // Recorded before the guard, so repeated calls leave an entry too, although they subscribe
    // nothing more.
    StandInCalls::Record("MyAnalyticController.Initialize");
    if (Subscribed()) {
        return;
    }
    Subscribed() = true;
    LevelsBrain::OnLevelCompleted.Subscribe(&MyAnalyticController::OnLevelCompleted);
    LevelsBrain::OnLevelRestarted.Subscribe(&MyAnalyticController::OnLevelRestarted);
    LevelsBrain::OnLevelFailed.Subscribe(&MyAnalyticController::OnLevelFailed);
}

bool MyAnalyticController::IsInitialized() {
    return Subscribed();
}

void MyAnalyticController::OnLevelStarted() {
    Record("OnLevelStarted");
}

void MyAnalyticController::OnLevelRestarted() {
    Record("OnLevelRestarted");
}

void MyAnalyticController::OnSafariLevelStart() {
    const auto& safari = LevelsBrain::CurrentSafariLevelData;
    // Without a current safari level the key is still written, with an empty value.
    Record("OnSafariLevelStart", " level_name=" + (safari ? safari->SAVENAME : std::string()));
}

void MyAnalyticController::SendPlayerDifficulty() {
    Record("SendPlayerDifficulty");
}

void MyAnalyticController::OnLevelRestartWithInGameButton() {
    Record("OnLevelRestartWithInGameButton");
}

void MyAnalyticController::OnAnimalKilled(const std::string& animalName, OrganType organ, const std::string& state) {
    Record("OnAnimalKilled",
           " animal_name=" + animalName + " organ=" + std::string(Engine::NameOf(organ)) + " stage=" + state);
}

// The card type goes out under the key "stage", which OnAnimalKilled uses for its state text.
void MyAnalyticController::OnTrophyCompleted(CardType locket, AnimalName animalName) {
    Record("OnTrophyCompleted",
           " stage=" + std::string(Engine::NameOf(locket)) + " animal_name=" + std::string(Engine::NameOf(animalName)));
}

void MyAnalyticController::OnHawkExecuted() {
    Record("OnHawkExecuted");
}

void MyAnalyticController::OnSafariLevelRewardColleted(const std::string& level_name, const std::string& reward_taken) {
    // The safari rewards report the level before the current one.
    Record("OnSafariLevelRewardColleted", LevelsBrain::LevelNumber() - 1,
           " level_name=" + level_name + " reward_taken=" + reward_taken);
}

// Shifted like the reward entry above: when LevelNumber is 12, level_index is 11.
void MyAnalyticController::OnSafariLevelBountyColleted(const std::string& reward_taken) {
    Record("OnSafariLevelBountyColleted", LevelsBrain::LevelNumber() - 1, " reward_taken=" + reward_taken);
}

void MyAnalyticController::OnLevelCompleted() {
    Record("OnLevelCompleted");
}

void MyAnalyticController::OnLevelFailed(const std::int32_t& failStage, const std::string& failReason) {
    Record("OnLevelFailed", " fail_stage=" + std::to_string(failStage) + " fail_reason=" + failReason);
}

} // namespace Kestrine
