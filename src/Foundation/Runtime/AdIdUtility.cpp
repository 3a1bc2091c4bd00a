/*
 * Holds one advertising id for the process behind a mutex and fetches it on demand. A request that
 * finds no id notes the current epoch and queues Fetch on the main thread; the provider's answer
 * is queued there again for Finish, which stores it, logs a failure and runs the callback. An
 * answer whose epoch has passed stores nothing and calls nobody back.
 */
#include "Foundation/Runtime/AdIdUtility.h"

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Device/Device.h"
#include "Foundation/Logging/LogManager.h"

namespace QuillmereGames {

namespace {

constexpr const char* FetchError = "Error while fetching Ad ID";

struct AdIdState {
    std::mutex mutex;
    std::string value;
    // Answers of a fetch begun before the last reset belong to another test and are dropped.
    std::uint64_t epoch = 0;
};

AdIdState& State() {
    static AdIdState state;
    static const bool registered = [] {
        Engine::ProcessState::Register("Foundation.AdIdUtility", [] {
            std::lock_guard lock(state.mutex);
            state.value.clear();
            ++state.epoch;
        });
        return true;
    }();
    (void)registered;
    return state;
}

std::uint64_t CurrentEpoch() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.epoch;
}

void Finish(const AdIdUtility::Callback& callback, std::uint64_t epoch, const Engine::AdvertisingIdInfo& info) {
    auto& state = State();
    std::string value;
    {
        std::lock_guard lock(state.mutex);
        if (state.epoch != epoch) {
            return;
        }
        // A failure stores an empty text, which FetchAndDo reads as "not known", so its next call
        // fetches again.
        state.value = info.ok ? info.id : std::string();
        value = state.value;
    }
    // Runs after the lock is released: the mutex is not recursive, so a callback that calls
    // Value() or FetchAndDo would otherwise deadlock.
    if (!info.ok || info.id.empty()) {
        const std::runtime_error error(!info.ok ? info.error : std::string("the advertising-id service gave no id"));
        AdIdUtility::Logger()->Error(FetchError, error);
    }
    if (callback) {
        callback(value);
    }
}

// On the main thread.
void Fetch(const AdIdUtility::Callback& callback, std::uint64_t epoch) {
    auto provider = Engine::Device::AdvertisingIdProvider();
    if (!provider) {
        Engine::AdvertisingIdInfo none;
        none.error = "this device offers no advertising-id service";
        Finish(callback, epoch, none);
        return;
    }
    provider->FetchAdvertisingId([callback, epoch](const Engine::AdvertisingIdInfo& info) {
        Engine::MainThreadDispatcher::Enqueue([callback, epoch, info] { Finish(callback, epoch, info); });
    });
}

} // namespace

std::shared_ptr<Logging::ILog> AdIdUtility::Logger() {
    return Logging::LogManager::GetLogger("AdIdUtility");
}

void AdIdUtility::FetchAndDo(Callback callback) {
    std::string known = Value();
    if (!known.empty()) {
        if (callback) {
            callback(known);
        }
        return;
    }
    // The epoch is read here, not in Fetch, so a reset that comes before the queued fetch counts
    // too: noted as 3, raised to 4, the answer is dropped.
    const auto epoch = CurrentEpoch();
    Engine::MainThreadDispatcher::Enqueue([callback = std::move(callback), epoch] { Fetch(callback, epoch); });
}

std::string AdIdUtility::Value() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.value;
}

} // namespace QuillmereGames
