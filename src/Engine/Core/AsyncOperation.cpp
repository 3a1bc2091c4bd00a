/*
 * Holds completion callbacks until Complete marks the operation done and runs those whose owners
 * are still alive.
 */
#include "Engine/Core/AsyncOperation.h"

#include <cmath>

#include "Engine/Core/SafeCall.h"

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback, Lifetime owner) {
    if (!callback || !owner.IsAlive()) {
        return;
    }
    if (done_) {
        SafeCall([&] { callback(*this); });
        return;
    }
    callbacks_.emplace_back(std::move(callback), owner);
}

void AsyncOperation::SetProgress(float progress) {
    if (done_ || !std::isfinite(progress)) {
        return;
    }
    if (progress < 0.0f) {
        progress = 0.0f;
    }
    if (progress > 1.0f) {
        progress = 1.0f;
    }
    if (progress > progress_) {
        progress_ = progress;
    }
}

void AsyncOperation::Complete() {
    if (done_) {
        return;
    }
    progress_ = 1.0f;
    done_ = true;
    // done_ is already true here, so a callback that registers another one has it run at once and
    // the list being walked does not grow. Owners are checked again because one may have ended
    // since registration.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& entry : callbacks) {
        if (entry.second.IsAlive()) {
            SafeCall([&] { entry.first(*this); });
        }
    }
}

} // namespace Engine
