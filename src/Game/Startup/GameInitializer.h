#pragma once
// The game's own start-up, run once when its object is created in the game scene: frame pacing
// (no vertical sync, 60 frames a second, one touch at a time), the session count, level numbers
// saved by older versions carried over into "MYLevel", then money, the analytics catalogue and
// missions, and a chain in which each service starts only once the previous one has reported
// ready: home-screen missions, terrains, difficulty, the level system. Each of the five readies
// advances the loading cover's bar; the fifth (the first level on its terrain) removes the cover
// with this object. A service that reports anything but Initialized stops the chain where it is,
// and the cover stays up. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Handle.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/InitializationResult.h"
#include "Game/Startup/Singleton.h"

namespace Engine {
class Image;
}

namespace Kestrine {

class GameInitializer : public Helpers::Singleton<GameInitializer> {
public:
    static constexpr std::string_view ClassName = "GameInitializer";
    /// The steps the chain adds to the bar.
    static constexpr std::int32_t ChainStepCount = 5;
    static constexpr std::int32_t TargetFrameRate = 60;
    /// Previous versions before this one kept the level in the player data's "Level"; from it on,
    /// in the preference "Level".
    static constexpr std::string_view PreferenceLevelVersion = "4.3.6";
    static constexpr std::string_view OldLevelKey = "Level";
    /// The highest level number carried over: the next level's number must still fit.
    static constexpr std::int64_t HighestMigratedLevel = 2147483646;

    /// The loading cover's bar (fill 0 to 1).
    Engine::Handle<Engine::Image> fillImage;
    /// Steps of the bar: the editor's value, plus ChainStepCount once started.
    std::int32_t totalStepCount = 0;
    std::int32_t currentStep = 0;

    /// Raised by every step with the steps done and the steps of the bar, for whoever shows the
    /// start-up's progress besides the cover (the command's boot).
    static QuillmereGames::Utilities::GameEvent<std::int32_t, std::int32_t> OnStepped;

    /// One step of the bar; the last one removes the cover with this object.
    void StepUp();

    /// Carries an older version's saved level number over into the level system's, when the game
    /// was updated from a version that parses; saves the player data and the preferences at once
    /// when it did, so that a crash before the next save cannot carry it over again later.
    static void MigrateLevelNumber(bool isGameUpdated, const std::string& previousVersion);

protected:
    void Awake() override;

private:
    using InitializationResult = QuillmereGames::InitializationResult;

    void OnGameMissionsReady(InitializationResult result);
    void OnHomeScreenMissionsReady(InitializationResult result);
    void OnTerrainLoaderReady(InitializationResult result);
    void OnDifficultyReady(InitializationResult result);
    void OnLevelsReady(InitializationResult result);
};

} // namespace Kestrine
