/*
 * Turns the first result into readiness: Set raises the shared flag, changes the state, then tells
 * the waiters. Start supplies the setter and turns an exception into a failed result; WhenReady
 * and WhenState answer at once or queue a waiter.
 */
#include "Foundation/Modules/AsyncReadiness.h"

#include <utility>

#include "Engine/Core/SafeCall.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/StartupErrors.h"

namespace QuillmereGames::Utilities::Detail {

AsyncReadiness::AsyncReadiness(std::atomic<bool>& ready, LaterResults laterResults)
    : ready_(ready), laterResults_(laterResults) {}

AsyncReadiness::SetResult AsyncReadiness::Setter() {
    return SetResult([this](InitializationResult result) { Set(result); }).BoundTo(LifetimeGuard(alive_));
}

void AsyncReadiness::Set(InitializationResult result) {
    // The exchange sets the flag and reveals in one step whether this result is the first.
    if (ready_.exchange(true, std::memory_order_acq_rel)) {
        if (laterResults_ == LaterResults::ChangeState) {
            Engine::SafeCall([&] { state_.Value(result); });
        }
        return;
    }
    // A state subscriber that throws must not keep the waiters from their result.
    Engine::SafeCall([&] { state_.Value(result); });
    // Read back from the state, since a subscriber may have set a later result meanwhile under
    // ChangeState.
    waiters_.Notify(state_.Value());
}

void AsyncReadiness::Start(const std::string& loggerName, const std::function<void(SetResult)>& start) {
    try {
        start(Setter());
    } catch (...) {
        ReportStartupException(Logging::LogManager::GetLogger(loggerName).get());
        // Keeps a result set before the throw from being replaced by a failure.
        if (!IsReady()) {
            Set(InitializationResult::FailedToInitialize);
        }
    }
}

void AsyncReadiness::WhenReady(Delegate<void(InitializationResult)> callback) {
    if (!callback) {
        return;
    }
    if (IsReady()) {
        // Guarded as a waiter told later is: the caller never gets the callback's exception.
        Engine::SafeCall([&] { callback(state_.Value()); });
        return;
    }
    waiters_.Add([](InitializationResult) { return true; }, std::move(callback));
}

void AsyncReadiness::WhenState(InitializationResult wanted, Delegate<void()> callback) {
    if (!callback) {
        return;
    }
    // The flag is needed too: the state reads FailedToInitialize before any result, so a failure
    // callback would otherwise run too early.
    if (IsReady() && state_.Value() == wanted) {
        Engine::SafeCall([&] { callback(); });
        return;
    }
    waiters_.Add([wanted](InitializationResult current) { return current == wanted; }, std::move(callback));
}

} // namespace QuillmereGames::Utilities::Detail
