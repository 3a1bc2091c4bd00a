#pragma once
// The level helper's debug panel: jump to a typed level number, or win or fail the level being
// played at the current station. While a level plays it keeps itself drawn above its siblings.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class InputField;
} // namespace Engine

namespace Kestrine {

class GoToLevel : public Engine::Component {
public:
    static constexpr std::string_view FailReason = "level-helper";
    static constexpr std::size_t TopSiblingIndex = 9999;

    Engine::Handle<Engine::InputField> inputField;

    /// Logs the typed text and, when it is a level number, loads that level.
    void GoLevelIndex();
    void SuccessLevel();
    void FailLevel();

    /// A whole number from 1 to 2,147,483,646, digits only; nothing otherwise.
    static std::optional<std::int32_t> ParseLevelNumber(std::string_view text);

protected:
    void FixedUpdate() override;

private:
    static bool CanEndLevel();
};

} // namespace Kestrine
