/*
 * Serves two kinds of values: Level and AppVersion pass straight through to the PlayerDataManager
 * store, while the session and update decision lives in one in-memory record. PlayerDataManager
 * fills that record through Decide while it initializes; before that, and after a process reset,
 * the record holds its defaults.
 */
#include "Foundation/Startup/PlayerData.h"

#include <stdexcept>
#include <utility>

#include "Engine/Core/ProcessState.h"
#include "Engine/Device/Device.h"
#include "Foundation/Startup/PlayerDataManager.h"

namespace QuillmereGames {

namespace {

struct Decision {
    bool decided = false;
    bool isFirstSession = false;
    bool isGameUpdated = false;
    std::string previousVersion;
};

// Allocated once and never deleted, so the record stays usable even during static destruction. The
// first call also registers the reset that puts the defaults back.
Decision& State() {
    static Decision& state = *new Decision;
    static const bool registered = [] {
        Engine::ProcessState::Register("Foundation.PlayerData", [] { State() = Decision{}; });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

std::uint64_t PlayerData::Level() {
    return PlayerDataManager::Get<std::uint64_t>(LevelKey, 1);
}

void PlayerData::Level(std::uint64_t value) {
    PlayerDataManager::Set<std::uint64_t>(LevelKey, value);
}

std::string PlayerData::AppVersion() {
    return PlayerDataManager::Get<std::string>(AppVersionKey, Engine::Device::Version());
}

void PlayerData::AppVersion(const std::string& value) {
    PlayerDataManager::Set<std::string>(AppVersionKey, value);
}

bool PlayerData::FirstSession() {
    if (!PlayerDataManager::IsReady()) {
        throw std::logic_error(std::string(FirstSessionTooEarly));
    }
    return State().isFirstSession;
}

bool PlayerData::TryGetFirstSession(bool& isFirstSession) {
    if (!PlayerDataManager::IsReady() || !State().decided) {
        isFirstSession = false;
        return false;
    }
    isFirstSession = State().isFirstSession;
    return true;
}

bool PlayerData::SessionDecided() {
    return State().decided;
}

bool PlayerData::IsGameUpdated() {
    return State().isGameUpdated;
}

std::string PlayerData::PreviousVersion() {
    return State().previousVersion;
}

void PlayerData::SaveManually() {
    PlayerDataManager::Save();
}

void PlayerData::Decide(bool isFirstSession, bool isGameUpdated, std::string previousVersion) {
    auto& state = State();
    state.decided = true;
    state.isFirstSession = isFirstSession;
    state.isGameUpdated = isGameUpdated;
    state.previousVersion = std::move(previousVersion);
}

// Changes the flag in memory only. decided stays true, so TryGetFirstSession still succeeds and
// now yields false; the stored FirstSession key was already set to false by the version check.
void PlayerData::EndFirstSession() {
    State().isFirstSession = false;
}

} // namespace QuillmereGames
