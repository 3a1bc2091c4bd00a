/*
 * Turns the panel's actions into calls on LevelsBrain, which does the actual loading, winning and
 * failing. Typed text has to pass ParseLevelNumber, and both ways of ending a level share the
 * CanEndLevel gate.
 */
#include "Game/Levels/GoToLevel.h"

#include <charconv>
#include <string>

#include "Engine/Device/DeviceLog.h"
#include "Engine/UI/InputField.h"
#include "Game/Character/Character.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"

namespace Kestrine {

std::optional<std::int32_t> GoToLevel::ParseLevelNumber(std::string_view text) {
    // Ten digits hold the largest accepted number, and any ten digits fit the 64-bit value below,
    // so the range test sees the true number. Leading zeros count towards the length: "0000000007"
    // gives 7.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    for (const char c : text) {
        // Needed because from_chars would accept a leading minus sign.
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1 || value > 2147483646LL) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

void GoToLevel::GoLevelIndex() {
    // A missing input field reads as empty text, which the parser refuses, so the level stays
    // unchanged.
    const std::string text = inputField ? inputField->text : std::string();
    Engine::DeviceLog::Log(text);
    const std::optional<std::int32_t> level = ParseLevelNumber(text);
    if (!level) {
        Engine::DeviceLog::Error("[GoToLevel] \"" + text + "\" is not a level number.");
        return;
    }
    LevelsBrain::SetCustomLevel(*level);
}

bool GoToLevel::CanEndLevel() {
    const Character* character = Character::Instance();
    // FailLevel dereferences the level manager straight after this test, so the manager check must
    // stay. A walking character is between stations, and the level cannot be ended then.
    return LevelsBrain::isGamePlay && LevelsBrain::currentLevelManager && character != nullptr && !character->isWalk;
}

void GoToLevel::SuccessLevel() {
    if (CanEndLevel()) {
        LevelsBrain::SuccessLevel();
    }
}

void GoToLevel::FailLevel() {
    if (CanEndLevel()) {
        LevelsBrain::FailLevel(LevelsBrain::currentLevelManager->stationIndex, std::string(FailReason));
    }
}

void GoToLevel::FixedUpdate() {
    if (LevelsBrain::isGamePlay) {
        GetObject()->SetSiblingIndex(TopSiblingIndex);
    }
}

} // namespace Kestrine
