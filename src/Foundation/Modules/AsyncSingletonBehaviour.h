#pragma once
// A scene-object singleton (see SingletonBehaviour.h) that starts asynchronously (see
// AsyncSingleton.h). The differences from AsyncSingleton: State is the observable itself, and a
// result passed after the first changes State (its subscribers are told) but calls no waiter.
// A T that overrides OnApplicationQuit or OnDestroy calls the base's version too. Main thread only.

#include <atomic>
#include <memory>

#include "Engine/Core/Component.h"
#include "Foundation/Modules/AsyncReadiness.h"
#include "Foundation/Modules/AsyncSingleton.h"
#include "Foundation/Modules/IAsyncInitialize.h"
#include "Foundation/Modules/SceneSingleton.h"

namespace QuillmereGames::Utilities {

template <class T>
class AsyncSingletonBehaviour : public Engine::Component, public IAsyncInitialize {
public:
    using SetResult = Detail::AsyncReadiness::SetResult;
    using Callback = Delegate<void()>;

    /// The instance, or null (shutting down, or destroyed).
    static T* Instance() { return Detail::ResolveSceneSingleton<T>(); }
    static bool IsShuttingDown() { return Detail::IsShuttingDown<T>(); }
    static bool IsReady() { return Detail::ReadyFlag<T>().load(std::memory_order_acquire); }

    Subject<InitializationResult>& State() { return readiness_.State(); }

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

    std::size_t WaiterCount() const { return readiness_.WaiterCount(); }

protected:
    AsyncSingletonBehaviour() = default;

    virtual void Initialize(SetResult setResult) = 0;

    void OnApplicationQuit() override { Detail::MarkShuttingDown<T>(); }
    void OnDestroy() override { Detail::MarkShuttingDown<T>(); }

private:
    Detail::AsyncReadiness readiness_{Detail::ReadyFlag<T>(), Detail::AsyncReadiness::LaterResults::ChangeState};
};

} // namespace QuillmereGames::Utilities
