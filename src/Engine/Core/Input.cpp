#include "Engine/Core/Input.h"

#include <array>

namespace Engine {

namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

struct KeyState {
    bool requested = false; // held state asked for by SetKey
    bool tapPending = false;
    bool releaseAfterTap = false;
    bool held = false;
    bool down = false;
    bool up = false;
};

std::array<KeyState, kKeys> keys{};
bool multiTouchEnabled = true;

KeyState* Find(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kKeys ? &keys[index] : nullptr;
}

} // namespace

void Input::PressKey(KeyCode key) {
    if (auto* state = Find(key)) {
        state->tapPending = true;
    }
}

void Input::SetKey(KeyCode key, bool held) {
    if (auto* state = Find(key)) {
        state->requested = held;
    }
}

bool Input::GetKey(KeyCode key) {
    const auto* state = Find(key);
    return state != nullptr && state->held;
}

bool Input::GetKeyDown(KeyCode key) {
    const auto* state = Find(key);
    return state != nullptr && state->down;
}

bool Input::GetKeyUp(KeyCode key) {
    const auto* state = Find(key);
    return state != nullptr && state->up;
}

bool Input::MultiTouchEnabled() {
    return multiTouchEnabled;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    multiTouchEnabled = enabled;
}

namespace Detail {

void LatchInput() {
    for (auto& state : keys) {
        const bool before = state.held;
        if (state.tapPending) {
            state.tapPending = false;
            state.held = true;
            state.releaseAfterTap = !state.requested;
        } else if (state.releaseAfterTap) {
            state.releaseAfterTap = false;
            state.held = state.requested;
        } else {
            state.held = state.requested;
        }
        state.down = state.held && !before;
        state.up = !state.held && before;
    }
}

void ConsumeInput() {
    for (auto& state : keys) {
        state.down = false;
        state.up = false;
    }
}

void ResetInput() {
    keys.fill(KeyState{});
    multiTouchEnabled = true;
}

} // namespace Detail

} // namespace Engine
