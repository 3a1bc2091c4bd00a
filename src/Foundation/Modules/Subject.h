#pragma once
// An observable value. Writing a different value tells every subscriber (init = false); a new
// subscriber is told the current value at once (init = true). Writing an equal value does
// nothing. Equality is by value: numbers, enumerations and texts by value (NaN equals NaN),
// shared and raw pointers by the pointed-to values when their type has ==, else by identity,
// and two empty pointers are equal.
//
// Subscribing and unsubscribing are safe from any thread. Writes are made on the main thread;
// callbacks run on the thread that writes (or, for the first call, that subscribes), never under
// a lock.

#include <cmath>
#include <concepts>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "Foundation/Modules/CallbackList.h"

namespace QuillmereGames::Utilities {

namespace Detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class P>
bool PointeeEquals(const P& a, const P& b) {
    if (a == nullptr || b == nullptr) {
        return a == nullptr && b == nullptr;
    }
    using Pointee = std::remove_cvref_t<decltype(*a)>;
    if constexpr (std::equality_comparable<Pointee>) {
        return a == b || *a == *b;
    } else {
        return a == b;
    }
}

} // namespace Detail

/// Value equality as a Subject decides it.
template <class T>
bool ValueEquals(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (Detail::IsSharedPtr<T>::value || std::is_pointer_v<T>) {
        return Detail::PointeeEquals(a, b);
    } else {
        static_assert(std::equality_comparable<T>, "a Subject's value type needs ==");
        return a == b;
    }
}

template <class T>
class Subject {
public:
    using SubscriptionCallback = Delegate<void(bool, const T&)>;

    explicit Subject(T initialValue = T{}) : value_(std::move(initialValue)) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    T Value() const {
        std::lock_guard lock(mutex_);
        return value_;
    }

    /// Stores a different value and then tells every subscriber, in subscription order; an equal
    /// value is neither stored nor told. A throwing subscriber ends the delivery; the value is
    /// already stored then.
    void Value(T newValue) {
        std::shared_ptr<const typename CallbackList<void(bool, const T&)>::List> subscribers;
        {
            std::lock_guard lock(mutex_);
            if (ValueEquals(value_, newValue)) {
                return;
            }
            value_ = newValue;
            subscribers = callbacks_.Snapshot();
        }
        callbacks_.Deliver(subscribers, false, newValue);
    }

    /// Stores the value and tells nobody, even when it differs.
    void SetWithoutNotify(T newValue) {
        std::lock_guard lock(mutex_);
        value_ = std::move(newValue);
    }

    /// Back to a fresh start in place: stores the value and drops every subscriber, telling nobody.
    /// For process resets, which must leave the object where references to it point.
    void Reset(T initialValue) {
        std::lock_guard lock(mutex_);
        value_ = std::move(initialValue);
        callbacks_.Clear();
    }

    /// Appends the callback and calls it at once with (true, current value); nobody else is called.
    void Subscribe(const SubscriptionCallback& callback) {
        if (!callback) {
            return;
        }
        // The value is read with the subscription, so a write from another thread is either seen
        // here or delivered to the new subscriber.
        T current = [&] {
            std::lock_guard lock(mutex_);
            callbacks_.Add(callback);
            return value_;
        }();
        callback(true, current);
    }

    /// Removes the most recent occurrence of the callback; nobody is called.
    void Unsubscribe(const SubscriptionCallback& callback) { callbacks_.Remove(callback); }

    /// Live subscribers (for tests and debug views).
    std::size_t SubscriberCount() const { return callbacks_.Count(); }

    operator T() const { return Value(); }

private:
    mutable std::mutex mutex_;
    T value_;
    CallbackList<void(bool, const T&)> callbacks_;
};

} // namespace QuillmereGames::Utilities
