/*
 * Holds one process-wide registration step behind a mutex; installing replaces it, and registering
 * a configuration runs a copy of it.
 */
#include "Foundation/Modules/ModuleLaunch.h"

#include <mutex>
#include <utility>

namespace QuillmereGames {

namespace {

struct RegistrationSlot {
    std::mutex mutex;
    ModuleLaunch::ConfigRegistration registration;
};

// Allocated on first use and never freed, so calls during static initialization or destruction
// still find a live mutex.
RegistrationSlot& Slot() {
    static RegistrationSlot& slot = *new RegistrationSlot;
    return slot;
}

} // namespace

void ModuleLaunch::SetRemoteConfigRegistration(ConfigRegistration registration) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.registration = std::move(registration);
}

bool ModuleLaunch::HasRemoteConfigRegistration() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return static_cast<bool>(slot.registration);
}

void ModuleLaunch::RegisterRemotely(const std::shared_ptr<ModuleConfig>& config, const RemoteConfigBinding& binding) {
    // Copied under the lock but called after it is released, so the step may itself replace the
    // registration without deadlocking.
    ConfigRegistration registration;
    {
        auto& slot = Slot();
        std::lock_guard lock(slot.mutex);
        registration = slot.registration;
    }
    if (registration) {
        registration(config, binding);
    }
}

} // namespace QuillmereGames
