#pragma once
// A plain object with one instance per process that starts asynchronously. Initialize runs the
// subclass's Initialize(setResult) every time it is called (no guard); the first result passed to
// setResult makes the type ready, sets State and calls the waiters; later results are ignored.
// Until then State reads FailedToInitialize and IsReady is false. An exception thrown by the
// subclass's start is written through the logger named after the class and, before the first
// result, counts as FailedToInitialize.
//
//     class PlayerDataManager : public Utilities::AsyncSingleton<PlayerDataManager> {
//         friend class Utilities::AsyncSingleton<PlayerDataManager>;
//     public:
//         static constexpr std::string_view ClassName = "PlayerDataManager";
//         using AsyncSingleton::Initialize;
//     protected:
//         void Initialize(SetResult setResult) override { ...; setResult(InitializationResult::Initialized); }
//     };
//
// The `using` keeps the public Initialize() visible next to the subclass's own Initialize(setResult).
// Waiters are meant for the main thread, where results are set.

#include <atomic>
#include <memory>

#include "Engine/Core/ProcessState.h"
#include "Foundation/Modules/AsyncReadiness.h"
#include "Foundation/Modules/IAsyncInitialize.h"
#include "Foundation/Modules/LazyInstance.h"
#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames::Utilities {

namespace Detail {

/// The per-type ready flag of an asynchronous singleton, false at start and after a reset.
template <class T>
std::atomic<bool>& ReadyFlag() {
    static std::atomic<bool>& ready = *new std::atomic<bool>(false);
    static const bool registered = [] {
        Engine::ProcessState::Register(std::string("Ready flag ") + typeid(T).name(), [] { ReadyFlag<T>() = false; });
        return true;
    }();
    (void)registered;
    return ready;
}

} // namespace Detail

template <class T>
class AsyncSingleton : public IAsyncInitialize {
public:
    using SetResult = Detail::AsyncReadiness::SetResult;
    using Callback = Delegate<void()>;

    static T& Instance() {
        return LazyInstance<T>::Get([] { return std::unique_ptr<T>(new T()); });
    }
    static bool IsReady() { return Detail::ReadyFlag<T>().load(std::memory_order_acquire); }

    /// The current state (FailedToInitialize until the first result).
    InitializationResult State() const { return readiness_.Current(); }

    void Initialize() {
        readiness_.Start(ClassNameOf<T>(), [this](SetResult setResult) { Initialize(std::move(setResult)); });
    }

    void WhenReady(ReadyCallback callback) override { readiness_.WhenReady(std::move(callback)); }
    void WhenInitialized(Callback callback) {
        readiness_.WhenState(InitializationResult::Initialized, std::move(callback));
    }
    void WhenFailedToInitialize(Callback callback) {
        readiness_.WhenState(InitializationResult::FailedToInitialize, std::move(callback));
    }

    /// Waiters still waiting (for tests and debug views).
    std::size_t WaiterCount() const { return readiness_.WaiterCount(); }

protected:
    AsyncSingleton() = default;
    AsyncSingleton(const AsyncSingleton&) = delete;
    AsyncSingleton& operator=(const AsyncSingleton&) = delete;

    /// The subclass's start-up work; calls setResult with Initialized or FailedToInitialize, now or
    /// later (on the main thread).
    virtual void Initialize(SetResult setResult) = 0;

private:
    Detail::AsyncReadiness readiness_{Detail::ReadyFlag<T>(), Detail::AsyncReadiness::LaterResults::Ignore};
};

} // namespace QuillmereGames::Utilities
