#pragma once
// The ordered subscriber list behind every event of the system.
//
// The list itself is immutable: a change builds a new list and swaps it in under a lock that is
// held only for the copy, so Add and Remove are safe from any thread and nobody is ever called
// with the lock held. A delivery works on the list as it was when the delivery began; callbacks
// that add or remove subscribers (themselves included) change the list for the next delivery
// only. Callbacks whose owner has died are skipped at delivery and dropped after it; owners are
// checked only on the delivering thread (an engine object's lifetime is the main thread's), never
// by Add or Remove.
//
// Across threads that means a delivery already running elsewhere may still call a callback just
// removed. An owner that can die on another thread than the one delivering binds its callbacks
// to a shared_ptr (see Delegate), which keeps it alive for the length of a call.

#include <cstddef>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "Foundation/Modules/Delegate.h"

namespace QuillmereGames::Utilities {

template <class Signature>
class CallbackList {
public:
    using Callback = Delegate<Signature>;
    using List = std::vector<Callback>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    /// Appends the callback; a callback may be added more than once. Empty callbacks are ignored.
    void Add(const Callback& callback) {
        if (!callback) {
            return;
        }
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(Copy());
        next->push_back(callback);
        list_ = std::move(next);
    }

    /// Removes the most recent occurrence of an equal callback; false when there is none.
    bool Remove(const Callback& callback) {
        if (!callback) {
            return false;
        }
        std::lock_guard lock(mutex_);
        if (!list_) {
            return false;
        }
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (*it == callback) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + (std::distance(it, list_->rend()) - 1));
                list_ = std::move(next);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        list_ = nullptr;
    }

    /// The list as it is now; later changes do not touch it.
    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }

    /// Callbacks whose owner is alive (asked on the delivering thread).
    std::size_t Count() const {
        auto snapshot = Snapshot();
        std::size_t count = 0;
        if (snapshot) {
            for (const auto& callback : *snapshot) {
                count += callback.Alive() ? 1 : 0;
            }
        }
        return count;
    }
    bool Empty() const { return Count() == 0; }
    bool Contains(const Callback& callback) const {
        auto snapshot = Snapshot();
        if (snapshot) {
            for (const auto& entry : *snapshot) {
                if (entry == callback && entry.Alive()) {
                    return true;
                }
            }
        }
        return false;
    }

    /// Calls every live callback of the current list in order. Nothing is caught: a callback that
    /// throws ends the delivery and the exception reaches the caller.
    template <class... A>
    void Invoke(A&&... args) const {
        Deliver(Snapshot(), args...);
    }

    /// Calls every live callback of a snapshot taken earlier, then drops the dead ones.
    template <class... A>
    void Deliver(const std::shared_ptr<const List>& snapshot, A&&... args) const {
        if (!snapshot) {
            return;
        }
        bool sawDead = false;
        for (const auto& callback : *snapshot) {
            if (callback.Alive()) {
                callback(args...);
            } else {
                sawDead = true;
            }
        }
        if (sawDead) {
            DropDead();
        }
    }

    /// As Invoke, but a callback that throws ends only its own call: `onError()` is called inside
    /// the catch block (it may rethrow-and-catch to see the exception) and delivery goes on.
    template <class OnError, class... A>
    void InvokeEach(OnError&& onError, A&&... args) const {
        const auto snapshot = Snapshot();
        if (!snapshot) {
            return;
        }
        bool sawDead = false;
        for (const auto& callback : *snapshot) {
            if (!callback.Alive()) {
                sawDead = true;
                continue;
            }
            try {
                callback(args...);
            } catch (...) {
                onError();
            }
        }
        if (sawDead) {
            DropDead();
        }
    }

    /// Drops callbacks whose owner has died (on the delivering thread).
    void DropDead() const {
        std::lock_guard lock(mutex_);
        if (!list_) {
            return;
        }
        auto next = std::make_shared<List>();
        next->reserve(list_->size());
        for (const auto& callback : *list_) {
            if (callback.Alive()) {
                next->push_back(callback);
            }
        }
        list_ = std::move(next);
    }

private:
    List Copy() const {
        List copy;
        if (list_) {
            copy.reserve(list_->size() + 1);
            copy = *list_;
        }
        return copy;
    }

    mutable std::mutex mutex_;
    // Dropping dead callbacks after a delivery is a change a const delivery may make.
    mutable std::shared_ptr<const List> list_;
};

} // namespace QuillmereGames::Utilities
