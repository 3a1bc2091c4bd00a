#include "Foundation/Runtime/InternetConnectionManager.h"

#include <exception>
#include <string>

#include "Engine/Core/Launch.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ModuleLaunch.h"

namespace QuillmereGames {

namespace {

constexpr int NoValue = -1;

struct ReachabilityState {
    // The cached value as its number; NoValue until the first read or poll.
    std::atomic<int> cached{NoValue};
    // The last unknown platform value warned about, so that a device stuck on one is reported once.
    std::atomic<int> lastUnknown{NoValue};
    InternetConnectionManager::ReachabilityEvent changed;
};

ReachabilityState& State() {
    // Never destroyed: modules unsubscribe from it in their destructors, also at exit.
    static ReachabilityState& state = *new ReachabilityState;
    static const bool registered = [] {
        Engine::ProcessState::Register("QuillmereGames.InternetConnectionManager", [] {
            auto& fresh = State();
            fresh.cached.store(NoValue);
            fresh.lastUnknown.store(NoValue);
            fresh.changed.Clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

std::shared_ptr<Logging::Logger> ClassLogger() {
    return Logging::LogManager::GetLogger(InternetConnectionManager::ClassName);
}

[[maybe_unused]] const bool launchEntry = Engine::Launch::Register(
    ModuleLaunch::BeforeSceneLoad, std::string(InternetConnectionManager::ClassName),
    [] { InternetConnectionManager::Instance(); }, ModuleLaunch::ManagerOrder);

} // namespace

Engine::NetworkReachability InternetConnectionManager::NetworkReachability() {
    auto& state = State();
    int cached = state.cached.load(std::memory_order_acquire);
    if (cached == NoValue) {
        const auto current = static_cast<int>(Known(Engine::Device::InternetReachability()));
        // A poll that cached a value meanwhile wins; either way the event is not raised here.
        if (state.cached.compare_exchange_strong(cached, current, std::memory_order_acq_rel)) {
            cached = current;
        }
    }
    return static_cast<Engine::NetworkReachability>(cached);
}

InternetConnectionManager::ReachabilityEvent& InternetConnectionManager::NetworkReachabilityChanged() {
    return State().changed;
}

bool InternetConnectionManager::IsReachable(Engine::NetworkReachability reachability) {
    return reachability == Engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           reachability == Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void InternetConnectionManager::OnEnable() {
    if (!internetRoutine_.IsRunning()) {
        internetRoutine_ = StartRoutine(PollReachability());
    }
}

Engine::Routine InternetConnectionManager::PollReachability() {
    // Each round waits on the clock, so the loop never spins within a frame; it ends with the object.
    for (;;) {
        WriteNetworkReachability(Known(Engine::Device::InternetReachability()));
        co_await Engine::WaitRealSeconds{PollSeconds};
    }
}

void InternetConnectionManager::WriteNetworkReachability(Engine::NetworkReachability reachability) {
    auto& state = State();
    const int value = static_cast<int>(reachability);
    if (state.cached.exchange(value, std::memory_order_acq_rel) == value) {
        return;
    }
    // One subscriber that throws must not keep the others (or the polling) from the change.
    state.changed.RaiseEach([] { Engine::LogCurrentException(); }, reachability);
    try {
        ClassLogger()->DebugFormat("Internet Reachability changed to: {0}", Engine::ToString(reachability));
    } catch (...) {
        // The line is informational; a failure to write it changes nothing.
    }
}

Engine::NetworkReachability InternetConnectionManager::Known(Engine::NetworkReachability reported) {
    const int value = static_cast<int>(reported);
    if (reported == Engine::NetworkReachability::NotReachable || IsReachable(reported)) {
        State().lastUnknown.store(NoValue);
        return reported;
    }
    if (State().lastUnknown.exchange(value) != value) {
        try {
            ClassLogger()->WarnFormat("Unknown network reachability {0} counts as not reachable.", value);
        } catch (...) {
        }
    }
    return Engine::NetworkReachability::NotReachable;
}

} // namespace QuillmereGames
