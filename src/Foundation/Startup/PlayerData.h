#pragma once
// The values of the player data the foundation itself owns: the level counter, the installed
// application version, and the first-session and update decision made when the player data is
// opened (PlayerDataManager). The decision is written only by the foundation: by the version check
// at start-up, and by the start-up chain when the application quits (the first session ends).
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace QuillmereGames {

class PlayerData {
public:
    static constexpr std::string_view LevelKey = "Level";
    static constexpr std::string_view AppVersionKey = "AppVersion";
    static constexpr std::string_view FirstSessionKey = "FirstSession";
    static constexpr std::string_view FirstSessionTooEarly =
        "Attempted to access PlayerData.FirstSession before initialization!";

    /// The stored "Level" (unsigned 64-bit), 1 when absent.
    static std::uint64_t Level();
    static void Level(std::uint64_t value);
    /// The stored "AppVersion", the running version when absent.
    static std::string AppVersion();
    static void AppVersion(const std::string& value);

    /// Whether this run is the installation's first session. Throws std::logic_error
    /// (FirstSessionTooEarly) before the player data is ready; false after a failed load, when
    /// the session is not decided (see SessionDecided).
    static bool FirstSession();
    /// The decided flag and true once the player data is ready and has decided the session; false
    /// and false before, and when the session could not be decided.
    static bool TryGetFirstSession(bool& isFirstSession);
    /// True once the version check has decided the session (first, update or returning). It stays
    /// false for the whole run when the player data could not be read or its versions did not
    /// parse: then nothing is known about earlier sessions, and FirstSession's false does not mean
    /// the player returns.
    static bool SessionDecided();
    /// True when the running version is newer than the one stored by the previous run.
    static bool IsGameUpdated();
    /// The previous run's version, normalised ("1.2.0"), when the game was updated; else empty.
    static std::string PreviousVersion();

    /// Writes the player data now.
    static void SaveManually();

private:
    friend class PlayerDataManager;
    friend class GameInitializeManager;

    /// The version check's decision.
    static void Decide(bool isFirstSession, bool isGameUpdated, std::string previousVersion);
    /// The first session ends (the application quits).
    static void EndFirstSession();
};

} // namespace QuillmereGames
