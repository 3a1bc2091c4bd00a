#pragma once
// Work that finishes in a later frame: a scene load, an asset load, a task's result. Progress runs
// from 0 to 1; IsDone turns true exactly once, on the main thread, and the completion callbacks run
// then in the order they were added. A routine can wait for one with `co_await operation`.
// Main thread only (Tasks completes its results through the dispatcher).

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Engine/Core/SafeCall.h"

namespace Engine {

class AsyncOperation {
public:
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }

    /// Scene loads only: while false, a load holds at progress 0.9 and does not activate.
    bool allowSceneActivation = true;

    /// Runs `callback` when the operation completes while `owner` is alive; at once when it is done.
    void OnCompleted(std::function<void(AsyncOperation&)> callback, Lifetime owner = Lifetime::Unbound());

    /// For producers: progress is kept within 0..1 and never goes back; non-finite values are ignored.
    void SetProgress(float progress);
    /// For producers: progress 1, IsDone, callbacks. A second call does nothing.
    void Complete();

private:
    float progress_ = 0.0f;
    bool done_ = false;
    std::vector<std::pair<std::function<void(AsyncOperation&)>, Lifetime>> callbacks_;
};

/// An operation with a value or an error.
template <class T>
class AsyncResult : public AsyncOperation {
public:
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    bool Succeeded() const { return IsDone() && !error_; }
    bool Failed() const { return IsDone() && static_cast<bool>(error_); }
    std::exception_ptr Error() const { return error_; }
    /// The message of the error (what() of a std::exception), empty when there is none.
    std::string ErrorMessage() const { return ExceptionMessage(error_); }

    /// The value; rethrows the error of a failed operation, std::logic_error when not done yet.
    decltype(auto) Result() const {
        if (!IsDone()) {
            throw std::logic_error("The operation has not completed yet.");
        }
        if (error_) {
            std::rethrow_exception(error_);
        }
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            return static_cast<const T&>(*value_);
        }
    }

    template <class... A>
    void SetResult(A&&... value) {
        if (IsDone()) {
            return;
        }
        if constexpr (!std::is_void_v<T>) {
            value_.emplace(std::forward<A>(value)...);
        } else {
            value_.emplace();
        }
        Complete();
    }

    void SetError(std::exception_ptr error) {
        if (IsDone()) {
            return;
        }
        error_ = std::move(error);
        Complete();
    }

private:
    friend class Tasks;
    std::optional<Stored> value_;
    std::exception_ptr error_;
};

} // namespace Engine
