#pragma once
// The scripted player of `longshot play --script FILE`: a file of lines "<seconds> <action>
// [arguments]", each timed in real seconds (a person's time, which the bullet camera's slow motion and
// a paused game do not stop) from the start of the level attempt it plays in. A
// `press next` or `press restart` ends an attempt: the lines after it are timed from the start of
// the attempt it leads to, so their times begin again. Blank lines and lines starting with '#' are
// skipped. Actions: `down x y`, `move x y`, `up`, `tap x y`, `drag x1 y1 x2 y2 seconds`,
// `press scope|exit|hawk|settings|next|restart` and `aim <animal> [heart|brain|lung|body]`
// (screen pixels from the bottom left; the animal as the station roster numbers it).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "PlayCommand.h"

namespace Longshot::App {

enum class ScriptAction { Down, Move, Up, Tap, Drag, Press, Aim };

struct ScriptLine {
    /// 1-based, in the file.
    int number = 0;
    /// Real seconds (driven clock) from the start of the line's level attempt.
    double seconds = 0.0;
    ScriptAction action = ScriptAction::Up;
    /// down, move, tap: `from`; drag: `from` to `to` over `duration` seconds.
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    double duration = 0.0;
    PlayButton button = PlayButton::Scope;
    /// aim: the animal (1-based) and the organ (All: the body).
    int animal = 0;
    Kestrine::OrganType organ{};
};

struct PlayScript {
    std::vector<ScriptLine> lines;
};

/// Files above this size are refused unread.
constexpr std::size_t MaxScriptBytes = 1024 * 1024;
/// Lines (counted with blank and comment lines) above this are refused.
constexpr std::size_t MaxScriptLines = 100000;
/// The longest time a line may name, and the longest drag.
constexpr double MaxScriptSeconds = 3600.0;

/// Parses and checks a whole script against a screen of `screen` pixels. On a fault: nothing, and
/// `fault` is "line N: <what>" for the first bad line.
std::optional<PlayScript> ParsePlayScript(std::string_view text, glm::vec2 screen, std::string& fault);

/// True for the lines that end a level attempt (press next, press restart).
bool EndsAttempt(const ScriptLine& line);

/// The player that runs a checked script.
std::unique_ptr<IPlayer> MakeScriptedPlayer(std::shared_ptr<const PlayScript> script);

} // namespace Longshot::App
