/*
 * Holds the one vibration bridge that callers share, in a slot guarded by a mutex, and fills an
 * empty slot with a simulated device the first time someone asks for the bridge.
 */
#include "Platform/AndroidHaptics/AndroidBridge.h"

#include <mutex>
#include <utility>

#include "Engine/Core/ProcessState.h"
#include "Platform/AndroidHaptics/SimulatedAndroidDevice.h"

namespace Platform::AndroidHaptics {

namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<IAndroidVibrationBridge> bridge;
};

Slot& TheSlot() {
    // Allocated once and never deleted, so the slot stays usable while other static objects are
    // destroyed at exit.
    static Slot& slot = *new Slot;
    static const bool registered = [] {
        Engine::ProcessState::Register("Platform.AndroidHaptics.AndroidBridge", [] {
            auto& fresh = TheSlot();
            std::lock_guard lock(fresh.mutex);
            // The next Current() then builds a new device.
            fresh.bridge.reset();
        });
        return true;
    }();
    (void)registered;
    return slot;
}

} // namespace

std::shared_ptr<IAndroidVibrationBridge> AndroidBridge::Current() {
    auto& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.bridge) {
        slot.bridge = std::make_shared<SimulatedAndroidDevice>();
    }
    return slot.bridge;
}

void AndroidBridge::Set(std::shared_ptr<IAndroidVibrationBridge> bridge) {
    auto& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    slot.bridge = std::move(bridge);
}

} // namespace Platform::AndroidHaptics
