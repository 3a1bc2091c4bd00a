/*
 * Rates the player by bullets used per hit and keeps the matching difficulty category selected.
 * Initialize parses and sorts the configured categories and selects the one for the stored level;
 * after that each OnPlayerShoot updates the counters, judges the rate again and refreshes the
 * labels. Counters and level live in the preferences, while the parsed list and the selection live
 * in shared process state. The getters for animal behaviour read the selected category and return
 * fixed fallbacks when there is none.
 */
#include "Game/Shot/DifficultyManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Random.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/Preferences.h"
#include "Game/Interface/GeneralSettings.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Game/Interface/UIBrain.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Shot/RandomRateClass.h"
#include "Game/Startup/StaticReadiness.h"

namespace Kestrine {

QuillmereGames::Utilities::GameEvent<std::int32_t, std::int32_t> DifficultyManager::OnPlayerLevelChanged;

namespace {

// current is an index into categories, so whoever replaces the list must select again, as
// Initialize does.
struct State {
    StaticReadiness readiness;
    std::vector<PlayerSuccessRateClass> categories;
    std::optional<std::size_t> current;
};

// The state is allocated once and never freed, so it stays usable while other static objects are
// destroyed. The first call also registers the reset, which drops the event's listeners too.
State& Shared() {
    static State& state = *new State;
    static const bool registered = [] {
        Engine::ProcessState::Register("Game.DifficultyManager", [] {
            auto& fresh = Shared();
            fresh.readiness.Reset();
            fresh.categories.clear();
            fresh.current.reset();
            DifficultyManager::OnPlayerLevelChanged.Clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

/// A counter as stored; a stored value below 1 (a damaged or hand-edited store) reads as 1, so the
/// rate stays a finite positive number.
std::int32_t Counter(std::string_view key) {
    return std::max(Engine::Preferences::GetInt(key, 1), 1);
}

std::int32_t DefaultDifficultyIndex() {
    const auto settings = GeneralSettings::Settings();
    return settings ? settings->defaultDifficultyIndex : 0;
}

} // namespace

bool DifficultyManager::IsInitialized() {
    return Shared().readiness.IsInitialized();
}

DifficultyManager::InitializationResult DifficultyManager::InitializeResult() {
    return Shared().readiness.Current();
}

void DifficultyManager::Initialize() {
    auto& state = Shared();
    if (state.readiness.IsInitialized()) {
        return;
    }
    const auto settings = GeneralSettings::Settings();
    std::string error;
    auto categories = ParseCategories(settings ? settings->playerSuccessRates : std::string(), &error);
    if (categories) {
        state.categories = std::move(*categories);
    } else {
        Engine::DeviceLog::Error(fmt::format("[DifficultyManager] playerSuccessRates could not be read: {}", error));
        // Start-up still completes with an empty list; no category is then selected and the
        // getters use their fallbacks.
        state.categories.clear();
    }
    SelectCategory(PlayerLevel());
    ShowOnLabels();
    // Comes last, so anyone waiting for readiness finds the category already selected.
    state.readiness.Complete(InitializationResult::Initialized);
}

void DifficultyManager::WhenReady(ReadyCallback callback) {
    Shared().readiness.WhenReady(std::move(callback));
}

void DifficultyManager::OnPlayerShoot(bool isHit) {
    UsedBulletCount(UsedBulletCount() + 1);
    if (isHit) {
        HittedBulletCount(HittedBulletCount() + 1);
    }
    CalculatePlayerLevel();
    ShowOnLabels();
}

// Takes the first category whose limit is not below the rate, which relies on the ascending order
// made by ParseCategories. With limits 1.5, 3 and 10, a rate of 2 falls into the second.
void DifficultyManager::CalculatePlayerLevel() {
    const auto& categories = Shared().categories;
    const float rate = PlayerSuccessRate();
    const auto fitting =
        std::find_if(categories.begin(), categories.end(),
                     [rate](const PlayerSuccessRateClass& category) { return category.PlayerMaxRate >= rate; });
    // A rate above every limit leaves the level as it is.
    if (fitting == categories.end()) {
        return;
    }
    const std::int32_t previous = PlayerLevel();
    const std::int32_t next = fitting->PlayerCategory;
    if (next == previous) {
        return;
    }
    // On early levels the judged category is dropped: the default is stored and selected instead,
    // and no event is raised.
    if (LevelsBrain::LevelNumber() < FirstJudgedLevel) {
        const std::int32_t held = DefaultDifficultyIndex();
        PlayerLevel(held);
        SelectCategory(held);
        return;
    }
    PlayerLevel(next);
    SelectCategory(next);
    // Raised after the new level is stored and selected, so listeners already read the new values.
    // A listener's exception is logged.
    OnPlayerLevelChanged.RaiseEach([] { Engine::LogCurrentException(); }, previous, next);
}

std::int32_t DifficultyManager::GetAnimalMoveCount() {
    const PlayerSuccessRateClass* current = CurrentLevelSuccessRates();
    if (current == nullptr) {
        Engine::DeviceLog::Error(NoCategoryLine);
        return NoCategoryMoveCount;
    }
    return PickMoveCount(current->animalMoveCount, Engine::Random::Range(0, 100));
}

float DifficultyManager::GetExtraWaitDuration() {
    const PlayerSuccessRateClass* current = CurrentLevelSuccessRates();
    if (current == nullptr) {
        Engine::DeviceLog::Error(NoCategoryLine);
        return NoCategoryExtraWait;
    }
    return current->extraWaitDuration;
}

std::string DifficultyManager::GetCategoryName(std::int32_t targetPlayerCategory) {
    for (const auto& category : Shared().categories) {
        if (category.PlayerCategory == targetPlayerCategory) {
            return category.CategoryName;
        }
    }
    return {};
}

float DifficultyManager::PlayerSuccessRate() {
    // Lower is better. Both counters read 1 at first, so a new player has a rate of 1; a miss
    // makes it 2 / 1 = 2, and a hit after that 3 / 2 = 1.5.
    return static_cast<float>(UsedBulletCount()) / static_cast<float>(HittedBulletCount());
}

std::int32_t DifficultyManager::UsedBulletCount() {
    return Counter(UsedBulletCountKey);
}

void DifficultyManager::UsedBulletCount(std::int32_t value) {
    Engine::Preferences::SetInt(UsedBulletCountKey, value);
}

std::int32_t DifficultyManager::HittedBulletCount() {
    return Counter(HittedBulletCountKey);
}

void DifficultyManager::HittedBulletCount(std::int32_t value) {
    Engine::Preferences::SetInt(HittedBulletCountKey, value);
}

std::int32_t DifficultyManager::PlayerLevel() {
    // Until a level has been stored, this follows the configured default; reading does not store
    // it.
    return Engine::Preferences::GetInt(PlayerLevelKey, DefaultDifficultyIndex());
}

void DifficultyManager::PlayerLevel(std::int32_t value) {
    Engine::Preferences::SetInt(PlayerLevelKey, value);
}

const std::vector<PlayerSuccessRateClass>& DifficultyManager::PlayerLevelSuccessRates() {
    return Shared().categories;
}

// The pointer leads into the shared list, so it must not be kept across a process reset, which
// clears that list.
const PlayerSuccessRateClass* DifficultyManager::CurrentLevelSuccessRates() {
    const auto& state = Shared();
    return state.current ? &state.categories[*state.current] : nullptr;
}

std::optional<std::vector<PlayerSuccessRateClass>> DifficultyManager::ParseCategories(std::string_view text,
                                                                                      std::string* error) {
    const auto json = Engine::JsonReader::TryParse(text, error);
    if (!json) {
        return std::nullopt;
    }
    if (!json->is_array()) {
        if (error != nullptr) {
            *error = "not a JSON array";
        }
        return std::nullopt;
    }
    std::vector<PlayerSuccessRateClass> categories;
    try {
        categories = json->get<std::vector<PlayerSuccessRateClass>>();
    } catch (const std::exception& problem) {
        if (error != nullptr) {
            *error = problem.what();
        }
        return std::nullopt;
    }
    // Stable, so of two categories with equal limits the one configured first is found first by
    // CalculatePlayerLevel.
    std::stable_sort(categories.begin(), categories.end(),
                     [](const PlayerSuccessRateClass& a, const PlayerSuccessRateClass& b) {
                         return a.PlayerMaxRate < b.PlayerMaxRate;
                     });
    return categories;
}

// Adds up the weights until the sum reaches the draw. With weights 30 and 70, a draw of 30 gives
// the first value and 31 the second. If the weights add up to less than the draw, the last value
// is used; an empty list gives 1.
std::int32_t DifficultyManager::PickMoveCount(const std::vector<RandomRateClass>& weights, std::int32_t draw) {
    if (weights.empty()) {
        return 1;
    }
    std::int64_t sum = 0;
    for (const auto& entry : weights) {
        sum += entry.RandomRate;
        if (sum >= draw) {
            return entry.Value;
        }
    }
    return weights.back().Value;
}

void DifficultyManager::SelectCategory(std::int32_t playerCategory) {
    auto& state = Shared();
    // Cleared first, so an unknown category leaves nothing selected rather than the previous one.
    // The argument is matched against PlayerCategory and is not a position in the list.
    state.current.reset();
    for (std::size_t i = 0; i < state.categories.size(); ++i) {
        if (state.categories[i].PlayerCategory == playerCategory) {
            state.current = i;
            return;
        }
    }
}

void DifficultyManager::ShowOnLabels() {
    const PlayerSuccessRateClass* current = CurrentLevelSuccessRates();
    // Without an interface nothing is shown; without a category the name is empty, but the rate is
    // still passed.
    if (UIBrain* interface = UIBrain::Instance()) {
        interface->SetDifficultyLabels(current != nullptr ? current->CategoryName : std::string(), PlayerSuccessRate());
    }
}

} // namespace Kestrine
