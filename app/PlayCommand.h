#pragma once
// `longshot play`: after the boot, the hunt is played on the driven clock by a player that has only
// what a person has, touches at screen positions through the interface's event system. The play
// loop runs the frames, tells the player about each frame and prints one line per event a player
// would notice; the player (the scripted player, or the autoplayer) decides what to touch.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "AppOptions.h"

namespace Kestrine {
class Animal;
enum class OrganType : std::int32_t;
} // namespace Kestrine

namespace Longshot::App {

/// The buttons a player presses by name: the scope (the unscoped view's sniper button), the
/// scope's exit, the hawk, the settings, and the end screens' next (after a win) and restart
/// (after a loss, or the in-level restart button).
enum class PlayButton { Scope, Exit, Hawk, Settings, Next, Restart };

/// "scope", "exit", "hawk", "settings", "next", "restart".
const char* PlayButtonName(PlayButton button);
std::optional<PlayButton> PlayButtonNamed(const std::string& name);

/// Where the current level stands, as the loop sees it before a frame.
enum class LevelPhase {
    /// Loading, or started but not yet playable.
    Loading,
    /// Playable (the level system's gameplay flag).
    Playing,
    /// Won: the end screen (lootbox or win) is up until the player presses next.
    Won,
    /// Lost: the fail screen is up until the player presses restart.
    Lost,
};

/// What a player is told before each frame.
struct PlayFrame {
    /// The level number being played.
    std::int32_t levelNumber = 1;
    /// 1 at a level's first attempt, 2 after its first restart, ...
    int attempt = 1;
    /// Game seconds since the current attempt's level start (driven clock).
    double levelSeconds = 0.0;
    /// Real seconds since then (driven clock, unscaled): a person's time, which goes on through
    /// the bullet camera's slow motion and a paused game.
    double levelRealSeconds = 0.0;
    /// The driven clock since the run began playing: game seconds and real (unscaled) seconds.
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    LevelPhase phase = LevelPhase::Loading;
};

/// A person's hands on the phone: touches go through the interface's event system at screen
/// positions (pixels, origin bottom left), and buttons are pressed by tapping where they are
/// shown. Main thread only, between frames.
class PlayHands {
public:
    /// Called by the loop before each frame: the release of a tap comes a frame after its press.
    void BeginFrame();
    void Down(glm::vec2 position);
    void Move(glm::vec2 position);
    void Up();
    void Tap(glm::vec2 position);
    /// Where the finger is while down.
    std::optional<glm::vec2> Finger() const { return finger_; }

    /// Where the button is on screen now, or why it cannot be pressed ("the scope button is not
    /// shown"); `why` is set only when there is no position.
    std::optional<glm::vec2> Where(PlayButton button, std::string& why) const;
    /// Taps the button where it is shown; false (with `why`) when it cannot be pressed now. The end
    /// screens' stand-ins have no buttons of their own yet: next and restart there do what their
    /// buttons will, the level system's next level and restart.
    bool Press(PlayButton button, std::string& why);

private:
    std::optional<glm::vec2> finger_;
    bool releasePending_ = false;
};

/// The player the play loop plays with: the scripted player or the autoplayer.
class IPlayer {
public:
    virtual ~IPlayer() = default;
    /// A level attempt has started (the level system's level start): its clock begins at 0.
    virtual void LevelStarted(const PlayFrame& frame) = 0;
    /// Before each frame: the player looks at the game and acts with `hands`.
    virtual void Frame(const PlayFrame& frame, PlayHands& hands) = 0;
    /// What the player is waiting for, for the line of a level that did not end in time
    /// ("level 3 did not end: waiting for <this>").
    virtual std::string WaitingFor() const = 0;
    /// Set once the player stops the run (the autoplayer after a level lost too often): the line
    /// to print on stderr; the run then ends with status 1.
    virtual std::optional<std::string> GaveUp() const { return std::nullopt; }
    /// Lines the player has to tell since it was last asked (a press that could not be done), for
    /// the event lines.
    virtual std::vector<std::string> TakeNotes() { return {}; }
    /// True once the player has nothing more to do (a script past its last line, with its level
    /// ended): the run then ends with status 0.
    virtual bool Finished(const PlayFrame& frame) const {
        (void)frame;
        return false;
    }
};

/// The current station's animals numbered 1, 2, ... in the station's order at its start (the level
/// start for the first station, the departure for the others), so that a number keeps naming the
/// same animal while others die. The event lines name animals by it ("Deer#2"), and `aim` takes it.
/// Main thread only.
class StationRoster {
public:
    /// Takes the current station at once when a level is loaded, and each one after.
    StationRoster();
    ~StationRoster();
    StationRoster(const StationRoster&) = delete;
    StationRoster& operator=(const StationRoster&) = delete;

    int Count() const;
    /// Animal `index` (1-based), or null when there is none or it has been destroyed.
    Kestrine::Animal* At(int index) const;
    /// "Deer#2"; an animal that is not on the station's list is named by its species alone.
    std::string Name(const Kestrine::Animal& animal) const;
    /// The roster the play loop keeps while it plays, else null.
    static StationRoster* Current();

private:
    void Take();
    struct State;
    std::unique_ptr<State> state_;
};

/// Closed-loop aiming at one target: each frame it drags the look pad until the crosshair ray meets
/// the organ, then releases (which fires). The autoplayer aims with it, and the scripted player's
/// `aim` lends it.
class IAim {
public:
    virtual ~IAim() = default;
    /// One frame of aiming with `hands`. True once it is over: fired, or given up (the target is
    /// gone or out of reach, or 10 s of aiming went by); then the finger is up.
    virtual bool Frame(const PlayFrame& frame, PlayHands& hands) = 0;
};

/// The autoplayer: taps the scope, aims at the best target, follows the bullet camera and goes on
/// through the end screens (next after a win, restart after a loss).
std::unique_ptr<IPlayer> MakeAutoplayer();
/// The autoplayer's aiming at animal `index` of the current station (1-based, in the station's
/// order at its start, StationRoster::Current()), at `organ` (All: the body).
std::unique_ptr<IAim> MakeAim(int index, Kestrine::OrganType organ);

/// Game seconds one level attempt may take before the run stops with status 1 (real seconds
/// count too, so that a game left paused ends the run as well).
constexpr double LevelLimitSeconds = 600.0;

/// Called before the boot: the play's clock begins at the start of the level the boot opens, so
/// that the lines do not depend on how many frames the boot ran after it.
void WatchFirstLevelStart();

/// Checks the play request before anything runs: the script is read and every line checked.
/// Returns the one-line fault ("script FILE line 4: ...") or empty when it may run.
std::string CheckPlayRequest(AppOptions::Play& request);

/// `longshot play` after the boot: plays as `request` says with `player`, printing the event
/// lines and the summary on `out`, faults on `err`. Returns the exit status.
int Play(const AppOptions::Play& request, IPlayer& player, std::FILE* out, std::FILE* err);
/// Play with the player the request asks for: the scripted player of its checked script, else the
/// autoplayer.
int RunPlay(const AppOptions::Play& request, std::FILE* out, std::FILE* err);

} // namespace Longshot::App
