// Arbitrary text into the play command's script reader (`longshot play --script FILE`). Besides
// not crashing, what it accepts must keep to what the player relies on: positions on the screen,
// times inside their bounds and in order within each level attempt, drags that take time.

#include "PlayCommandScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Longshot::App;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const glm::vec2 screen(1080.0f, 1920.0f);
    std::string fault;
    const auto script = ParsePlayScript(text, screen, fault);
    if (!script) {
        Check(fault.starts_with("line ") || fault.starts_with("the script "));
        return 0;
    }
    const ScriptLine* previous = nullptr;
    for (const ScriptLine& line : script->lines) {
        Check(line.number >= 1 && line.seconds >= 0.0 && line.seconds <= MaxScriptSeconds);
        Check(line.from.x >= 0.0f && line.from.y >= 0.0f && line.from.x <= screen.x && line.from.y <= screen.y);
        Check(line.to.x >= 0.0f && line.to.y >= 0.0f && line.to.x <= screen.x && line.to.y <= screen.y);
        Check(line.action != ScriptAction::Drag || (line.duration > 0.0 && line.duration <= MaxScriptSeconds));
        Check(line.action != ScriptAction::Aim || line.animal >= 1);
        if (previous != nullptr) {
            Check(line.number > previous->number);
            Check(EndsAttempt(*previous) || line.seconds >= previous->seconds);
        }
        previous = &line;
    }
    return 0;
}
