#include "Engine/Storage/StorageFaults.h"

#include <mutex>
#include <utility>

#include "Engine/Core/ProcessState.h"

namespace Engine {

namespace {

struct FaultState {
    std::mutex mutex;
    StorageFaults::Hook hook;
};

FaultState& State() {
    static FaultState state;
    static const bool registered = [] {
        ProcessState::Register("Engine.StorageFaults", [] { StorageFaults::Clear(); });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

void StorageFaults::Set(Hook fails) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.hook = std::move(fails);
}

void StorageFaults::Clear() {
    Set(nullptr);
}

bool StorageFaults::ShouldFail(StorageStep step, const std::filesystem::path& file) {
    auto& state = State();
    Hook hook;
    {
        std::lock_guard lock(state.mutex);
        hook = state.hook;
    }
    return hook && hook(step, file);
}

} // namespace Engine
