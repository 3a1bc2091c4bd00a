#pragma once
// The readiness of the game's static services (level system, terrains, missions, ...): a result
// that starts as NotInitialized, and the callbacks waiting for an outcome. WhenReady answers at
// once once there is an outcome (Initialized or FailedToInitialize), else when it comes, in the
// order the callbacks came. Main thread only.

#include <utility>
#include <vector>

#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/InitializationResult.h"

namespace Kestrine {

class StaticReadiness {
public:
    using Result = QuillmereGames::InitializationResult;
    using ReadyCallback = QuillmereGames::Utilities::Delegate<void(Result)>;

    Result Current() const { return result_; }
    bool IsInitialized() const { return result_ == Result::Initialized; }
    bool HasOutcome() const { return result_ == Result::Initialized || result_ == Result::FailedToInitialize; }

    void Begin() { result_ = Result::Initializing; }
    /// Sets the outcome and answers the waiting callbacks.
    void Complete(Result result) {
        result_ = result;
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& callback : waiting) {
            callback(result);
        }
    }
    void WhenReady(ReadyCallback callback) {
        if (!callback) {
            return;
        }
        if (HasOutcome()) {
            callback(result_);
            return;
        }
        waiting_.push_back(std::move(callback));
    }
    void Reset() {
        result_ = Result::NotInitialized;
        waiting_.clear();
    }

private:
    Result result_ = Result::NotInitialized;
    std::vector<ReadyCallback> waiting_;
};

} // namespace Kestrine
