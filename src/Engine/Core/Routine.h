#pragma once
// Resumable routines on C++20 coroutines. A function returning Routine is a routine body; it does
// nothing until a component starts it (Component::StartRoutine), which runs its first step inside
// the call. Inside, `co_await` one of:
//   NextFrame{}             the routine phase of the next frame (after Update)
//   EndOfFrame{}            the end-of-frame phase of this frame (after LateUpdate)
//   WaitSeconds{s}          s seconds of game time (stalls while the time scale is 0)
//   WaitRealSeconds{s}      s seconds of real time
//   WaitUntil{pred}         the first routine phase, from the next frame on, in which pred() is true
//   WaitWhile{pred}         ... in which pred() is false
//   operation               a std::shared_ptr to an AsyncOperation (or AsyncResult<T>, giving T)
//   OtherRoutine(...)       runs a nested routine to its end, at once, as part of this one
// Every wait but a nested routine suspends at least until the routine phase of a later frame (or
// the end of this frame), so a loop around a wait can never spin inside one frame.
// A routine belongs to the component that started it and ends with it: stopped by StopRoutine,
// StopAllRoutines, destroying the component or its object, or deactivating the object. An exception
// leaving the body is logged (DeviceLog::Exception) and ends that routine only; a nested routine's
// exception reaches its caller's co_await first.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Engine/Core/AsyncOperation.h"

namespace Engine {

class Component;

namespace Detail {
struct RoutineEntry;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Detail::RoutineEntry* entry = nullptr;
        Handle continuation;
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    /// Awaiting a routine inside another runs it nested, to its end.
    struct NestedAwaiter {
        Handle child;
        ~NestedAwaiter();
        NestedAwaiter(Handle handle) : child(handle) {}
        NestedAwaiter(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(const NestedAwaiter&) = delete;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// False for a moved-from or default routine.
    bool Valid() const { return static_cast<bool>(handle_); }

    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter(std::exchange(handle_, {})); }

    /// Gives up ownership of the coroutine (the scheduler takes it when the routine starts).
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Names a started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& other) const = default;

private:
    friend class Component;
    friend struct RoutineScheduler;
    RoutineHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    std::uint32_t index_ = 0xFFFFFFFFu;
    std::uint32_t generation_ = 0;
};

namespace Detail {

enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, While, Operation };

/// Records what the routine whose innermost coroutine is `leaf` waits for.
void SuspendRoutine(Routine::Handle leaf, WaitKind kind, double seconds = 0.0, std::function<bool()> predicate = {},
                    std::shared_ptr<AsyncOperation> operation = {});
/// The routine phase (after Update) or the end-of-frame phase: resumes the routines whose wait is over.
void RunRoutines(bool endOfFrame);
/// Ends every routine (the test reset).
void StopAllRoutinesForReset();

} // namespace Detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle leaf) const { Detail::SuspendRoutine(leaf, Detail::WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle leaf) const { Detail::SuspendRoutine(leaf, Detail::WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

/// Game seconds: scaled by the time scale.
struct WaitSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle leaf) const {
        Detail::SuspendRoutine(leaf, Detail::WaitKind::GameSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

/// Real seconds: not scaled.
struct WaitRealSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle leaf) const {
        Detail::SuspendRoutine(leaf, Detail::WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle leaf) { Detail::SuspendRoutine(leaf, Detail::WaitKind::Until, 0.0, predicate); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle leaf) { Detail::SuspendRoutine(leaf, Detail::WaitKind::While, 0.0, predicate); }
    void await_resume() const noexcept {}
};

template <class Op>
struct OperationAwaiter {
    std::shared_ptr<Op> operation;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle leaf) {
        Detail::SuspendRoutine(leaf, Detail::WaitKind::Operation, 0.0, {}, operation);
    }
    auto await_resume() const {
        if constexpr (requires { operation->Result(); }) {
            if (!operation) {
                throw std::logic_error("A routine waited for an empty operation.");
            }
            using Value = std::remove_cvref_t<decltype(operation->Result())>;
            if constexpr (std::is_void_v<decltype(operation->Result())>) {
                operation->Result();
            } else {
                return Value(operation->Result());
            }
        }
    }
};

/// `co_await operation` for any std::shared_ptr to an AsyncOperation; an empty pointer resumes in
/// the next frame. For an AsyncResult<T> the expression gives a copy of the value (or rethrows its
/// error; an empty pointer throws std::logic_error).
template <class Op>
requires std::is_base_of_v<AsyncOperation, Op> OperationAwaiter<Op>
operator co_await(std::shared_ptr<Op> operation) {
    return OperationAwaiter<Op>{std::move(operation)};
}

} // namespace Engine
