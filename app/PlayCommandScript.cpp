/*
 * Turns the text of a play script into a list of checked actions, or into one fault message naming
 * the first bad line. ParsePlayScript cuts the text into lines, Words splits each into views, and
 * ParseLine reads a time, an action word and that action's arguments, with LineReader checking
 * argument counts and screen positions. Each step that fails writes its message into the shared
 * fault string and returns nothing, and ParsePlayScript then puts the line number in front. Order
 * between lines is checked there too, since ParseLine sees one line at a time.
 */
#include "PlayCommandScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "Game/Animals/OrganType.h"

namespace Longshot::App {

namespace {

// One table serves both lookups below, so a name read from a script and the name printed for that
// button cannot drift apart. A new button needs its row here and the array size raised; the texts
// listed in the press faults further down are written out separately.
constexpr std::array<std::pair<PlayButton, const char*>, 6> ButtonNames{{{PlayButton::Scope, "scope"},
                                                                         {PlayButton::Exit, "exit"},
                                                                         {PlayButton::Hawk, "hawk"},
                                                                         {PlayButton::Settings, "settings"},
                                                                         {PlayButton::Next, "next"},
                                                                         {PlayButton::Restart, "restart"}}};

} // namespace

// A value with no row in the table gives "?" rather than null, so the result can go straight into
// a format call.
const char* PlayButtonName(PlayButton button) {
    for (const auto& [value, name] : ButtonNames) {
        if (value == button) {
            return name;
        }
    }
    return "?";
}

std::optional<PlayButton> PlayButtonNamed(const std::string& name) {
    for (const auto& [value, text] : ButtonNames) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

namespace {

// The words are views into the given line, not copies, so the text behind it must outlive them.
// Runs of blanks and tabs count as one separator.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
            ++at;
        }
        // Trailing blanks leave the position at the end with no characters taken; without this
        // test "5 up " would yield an empty third word and fail the argument count.
        if (at > start) {
            words.push_back(line.substr(start, at - start));
        }
    }
    return words;
}

/// A plain decimal number ("12", "0.25", "-3.5"): no exponent, no sign other than a leading minus.
std::optional<double> Number(std::string_view text) {
    // std::from_chars would itself accept exponents, "inf" and "nan", so their letters are turned
    // away first.
    if (text.empty() || text.size() > 32 || text.find_first_of("eEnNiIxX+") != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so the end must be checked as well:
    // "1.2.3" reads as 1.2 and is refused for the ".3" left over.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string Quoted(std::string_view word) {
    // Words come from the file: what is shown of them is bounded and printable.
    std::string shown;
    // Bytes above 0x7e fail one of the two comparisons whether char is signed or not, so each byte
    // of a UTF-8 letter shows as a question mark.
    for (const char c : word.substr(0, 40)) {
        shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return "\"" + shown + (word.size() > 40 ? "...\"" : "\"");
}

// Holds references to the caller's words and fault string, so it must not outlive the ParseLine
// call that makes it.
class LineReader {
public:
    LineReader(const std::vector<std::string_view>& words, glm::vec2 screen, std::string& fault)
        : words_(words), screen_(screen), fault_(fault) {}

    // Must succeed before Point is called, because Point indexes the words unchecked. The 2 added
    // stands for the time and the action word: drag has 5 arguments and so needs 7 words.
    bool Count(std::size_t arguments, std::string_view usage) {
        if (words_.size() != arguments + 2) {
            fault_ = fmt::format("{} takes {}", words_[1], usage);
            return false;
        }
        return true;
    }
    std::optional<glm::vec2> Point(std::size_t at) {
        const auto x = Number(words_[at]);
        const auto y = Number(words_[at + 1]);
        if (!x || !y) {
            fault_ = fmt::format("{} {} is not a screen position", Quoted(words_[at]), Quoted(words_[at + 1]));
            return std::nullopt;
        }
        // Both edges count as on the screen: at a width of 1920, x may be 1920 but not 1920.5. A
        // negative number parses well and is refused here, with the off-screen message.
        if (*x < 0.0 || *y < 0.0 || *x > screen_.x || *y > screen_.y) {
            fault_ = fmt::format("{} {} is off the screen (0 to {} by 0 to {})", words_[at], words_[at + 1], screen_.x,
                                 screen_.y);
            return std::nullopt;
        }
        return glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
    }

private:
    const std::vector<std::string_view>& words_;
    glm::vec2 screen_;
    std::string& fault_;
};

// Expects at least one word; the caller skips blank lines. Faults are written without a line
// number, which is not known here.
std::optional<ScriptLine> ParseLine(const std::vector<std::string_view>& words, glm::vec2 screen, std::string& fault) {
    ScriptLine line;
    const auto seconds = Number(words[0]);
    if (!seconds || *seconds < 0.0 || *seconds > MaxScriptSeconds) {
        fault = fmt::format("{} is not a time in seconds from 0 to {}", Quoted(words[0]), MaxScriptSeconds);
        return std::nullopt;
    }
    line.seconds = *seconds;
    if (words.size() < 2) {
        fault = "no action after the time";
        return std::nullopt;
    }
    LineReader reader(words, screen, fault);
    const std::string_view action = words[1];
    if (action == "down" || action == "move" || action == "tap") {
        line.action = action == "down" ? ScriptAction::Down : action == "move" ? ScriptAction::Move : ScriptAction::Tap;
        if (!reader.Count(2, "x y")) {
            return std::nullopt;
        }
        const auto point = reader.Point(2);
        if (!point) {
            return std::nullopt;
        }
        line.from = *point;
        return line;
    }
    if (action == "up") {
        line.action = ScriptAction::Up;
        if (!reader.Count(0, "nothing")) {
            return std::nullopt;
        }
        return line;
    }
    if (action == "drag") {
        line.action = ScriptAction::Drag;
        if (!reader.Count(5, "x1 y1 x2 y2 seconds")) {
            return std::nullopt;
        }
        // In "2 drag 100 200 300 200 0.5" the start is words 2 and 3, the end words 4 and 5, and
        // the duration word 6.
        const auto from = reader.Point(2);
        if (!from) {
            return std::nullopt;
        }
        const auto to = reader.Point(4);
        if (!to) {
            return std::nullopt;
        }
        const auto duration = Number(words[6]);
        // Zero is refused here, though it is allowed as a line's time.
        if (!duration || *duration <= 0.0 || *duration > MaxScriptSeconds) {
            fault = fmt::format("{} is not a drag time in seconds above 0, up to {}", Quoted(words[6]),
                                MaxScriptSeconds);
            return std::nullopt;
        }
        line.from = *from;
        line.to = *to;
        line.duration = *duration;
        return line;
    }
    if (action == "press") {
        line.action = ScriptAction::Press;
        if (!reader.Count(1, "scope, exit, hawk, settings, next or restart")) {
            return std::nullopt;
        }
        const auto button = PlayButtonNamed(std::string(words[2]));
        if (!button) {
            fault = fmt::format("{} is no button (scope, exit, hawk, settings, next or restart)", Quoted(words[2]));
            return std::nullopt;
        }
        line.button = *button;
        return line;
    }
    if (action == "aim") {
        line.action = ScriptAction::Aim;
        // The organ may be left out, so Count, which wants one exact number, does not fit.
        if (words.size() != 3 && words.size() != 4) {
            fault = "aim takes an animal number and heart, brain, lung or body";
            return std::nullopt;
        }
        int animal = 0;
        const auto [end, error] = std::from_chars(words[2].data(), words[2].data() + words[2].size(), animal);
        // Whole numbers only: "2.5" stops at the dot, and a value too large for int comes back as
        // an error. Whether such an animal exists is not checked here.
        if (error != std::errc() || end != words[2].data() + words[2].size() || animal < 1) {
            fault = fmt::format("{} is not an animal number from 1", Quoted(words[2]));
            return std::nullopt;
        }
        line.animal = animal;
        line.organ = Kestrine::OrganType::Heart;
        if (words.size() == 4) {
            const std::string_view organ = words[3];
            if (organ == "heart") {
                line.organ = Kestrine::OrganType::Heart;
            } else if (organ == "brain") {
                line.organ = Kestrine::OrganType::Brain;
            } else if (organ == "lung") {
                line.organ = Kestrine::OrganType::Lung;
            } else if (organ == "body") {
                line.organ = Kestrine::OrganType::All;
            } else {
                fault = fmt::format("{} is no organ (heart, brain, lung or body)", Quoted(organ));
                return std::nullopt;
            }
        }
        return line;
    }
    fault = fmt::format("unknown action {} (down, move, up, tap, drag, press or aim)", Quoted(action));
    return std::nullopt;
}

} // namespace

// After such a press the next script line may start again from an earlier time.
bool EndsAttempt(const ScriptLine& line) {
    return line.action == ScriptAction::Press &&
           (line.button == PlayButton::Next || line.button == PlayButton::Restart);
}

std::optional<PlayScript> ParsePlayScript(std::string_view text, glm::vec2 screen, std::string& fault) {
    if (text.size() > MaxScriptBytes) {
        fault = fmt::format("the script is above {} bytes", MaxScriptBytes);
        return std::nullopt;
    }
    PlayScript script;
    std::size_t at = 0;
    int number = 0;
    double previous = 0.0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view raw = text.substr(at, end - at);
        // On a last line without a newline this goes one past the end, which stops the loop. A
        // final newline adds no extra line.
        at = end + 1;
        ++number;
        // Blank and comment lines count towards the limit too, as the number is the line's place
        // in the file.
        if (static_cast<std::size_t>(number) > MaxScriptLines) {
            fault = fmt::format("the script has more than {} lines", MaxScriptLines);
            return std::nullopt;
        }
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        const auto words = Words(raw);
        // A "#" starts a comment only at the first word; after an action it is read as an
        // argument.
        if (words.empty() || words[0].front() == '#') {
            continue;
        }
        auto line = ParseLine(words, screen, fault);
        if (!line) {
            fault = fmt::format("line {}: {}", number, fault);
            return std::nullopt;
        }
        line->number = number;
        // Times may not run backwards within an attempt, though equal ones are fine. After "12
        // press restart" a line at 0.5 is accepted; after "12 press scope" it is a fault.
        const bool fresh = script.lines.empty() || EndsAttempt(script.lines.back());
        if (!fresh && line->seconds < previous) {
            fault = fmt::format("line {}: {} comes before the time of the line above it ({})", number, words[0],
                                previous);
            return std::nullopt;
        }
        previous = line->seconds;
        script.lines.push_back(*line);
    }
    // A text with nothing but blanks and comments gives a script with no lines, not a fault.
    return script;
}

} // namespace Longshot::App
