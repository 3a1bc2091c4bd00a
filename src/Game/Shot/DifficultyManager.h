#pragma once
// How well the player shoots, and what the game makes of it. Two lifetime counters, shots
// ("shootCount") and hits ("killCount"), give the success rate (shots per hit, 1 at best); the
// player belongs to the first difficulty category, by ascending limit, whose limit the rate does
// not exceed, and that category decides how often a fleeing animal moves on, how much longer idle
// animals wait and how much the scope sways. During levels 1 to 5 the player is held in the game
// settings' default category. The categories come from the game settings' "playerSuccessRates"
// (a JSON array that remote configuration may replace), read once at start-up.
//
// A setting that does not parse is logged and leaves no category: the draws then log
// "[DifficultyManager] currentLevelSuccessRates is null" and answer one flee leg and no extra
// wait. Stored counters below 1 read as 1. Static members only; main thread only; the process
// reset forgets everything but the stored counters and category.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/InitializationResult.h"
#include "Game/Shot/PlayerSuccessRateClass.h"

namespace Kestrine {

struct RandomRateClass;

class DifficultyManager {
public:
    using InitializationResult = QuillmereGames::InitializationResult;
    using ReadyCallback = QuillmereGames::Utilities::Delegate<void(InitializationResult)>;

    static constexpr std::string_view ClassName = "DifficultyManager";
    static constexpr std::string_view UsedBulletCountKey = "shootCount";
    static constexpr std::string_view HittedBulletCountKey = "killCount";
    static constexpr std::string_view PlayerLevelKey = "playerCategory";
    static constexpr std::string_view NoCategoryLine = "[DifficultyManager] currentLevelSuccessRates is null";
    /// Levels below this one hold the player in the default category.
    static constexpr std::int32_t FirstJudgedLevel = 6;
    /// What the draws answer while no category is current.
    static constexpr std::int32_t NoCategoryMoveCount = 1;
    static constexpr float NoCategoryExtraWait = 0.0f;

    /// The player's category changed (saved number before, after); not raised during levels 1 to 5.
    static QuillmereGames::Utilities::GameEvent<std::int32_t, std::int32_t> OnPlayerLevelChanged;

    // Readiness (the game's start-up chain waits on it).
    static bool IsInitialized();
    static InitializationResult InitializeResult();
    /// Once: reads the categories, picks the saved one, shows it on the difficulty labels and
    /// reports Initialized.
    static void Initialize();
    /// At once when initialized, else once Initialize has run.
    static void WhenReady(ReadyCallback callback);

    /// One shot: counted, and a hit counted as a hit; the category is judged again.
    static void OnPlayerShoot(bool isHit);
    /// Moves the player to the first category the rate fits, when that is another one.
    static void CalculatePlayerLevel();
    /// A weighted draw of how many times a fleeing animal moves on.
    static std::int32_t GetAnimalMoveCount();
    /// The current category's extra seconds of idle waiting.
    static float GetExtraWaitDuration();
    /// The name of the first category numbered `targetPlayerCategory`; empty when none is.
    static std::string GetCategoryName(std::int32_t targetPlayerCategory);

    static float PlayerSuccessRate();
    static std::int32_t UsedBulletCount();
    static void UsedBulletCount(std::int32_t value);
    static std::int32_t HittedBulletCount();
    static void HittedBulletCount(std::int32_t value);
    /// The saved category number; the settings' default category when none is saved.
    static std::int32_t PlayerLevel();
    static void PlayerLevel(std::int32_t value);

    /// The categories, ascending by limit (equal limits keep their order).
    static const std::vector<PlayerSuccessRateClass>& PlayerLevelSuccessRates();
    /// The current category, or null.
    static const PlayerSuccessRateClass* CurrentLevelSuccessRates();

    /// The categories of a "playerSuccessRates" text, sorted as above; none when it does not parse.
    static std::optional<std::vector<PlayerSuccessRateClass>> ParseCategories(std::string_view text,
                                                                              std::string* error = nullptr);
    /// The value of the first entry at which the running sum of weights reaches `draw` (0 to 99);
    /// the last entry's when none does, 1 for no entries.
    static std::int32_t PickMoveCount(const std::vector<RandomRateClass>& weights, std::int32_t draw);

private:
    static void SelectCategory(std::int32_t playerCategory);
    static void ShowOnLabels();
};

} // namespace Kestrine
