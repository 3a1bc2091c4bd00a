#pragma once
// Owner lifetimes for callbacks. A callback bound to an owner is never called once the owner has
// died: event lists skip it at delivery and drop it at their next change. Objects owned by a
// shared_ptr are watched through it; any other object embeds a `Lifetime` member, which ends with
// the object (or earlier, through End()).
//
// The check is made on the thread that delivers. A shared_ptr owner is kept alive for the length
// of the call; an object with an embedded Lifetime is expected to die on the thread that delivers
// its events (the main thread), as every engine object does.

#include <memory>

namespace QuillmereGames::Utilities {

class Lifetime;

/// Says whether the owner of a callback is still alive. A default guard has no owner and is
/// always alive.
class LifetimeGuard {
public:
    LifetimeGuard() = default;
    template <class T>
    LifetimeGuard(const std::shared_ptr<T>& owner) : owner_(std::shared_ptr<const void>(owner)), guarded_(true) {}
    template <class T>
    LifetimeGuard(const std::weak_ptr<T>& owner) : owner_(owner), guarded_(true) {}
    LifetimeGuard(const Lifetime& owner);

    bool IsGuarded() const { return guarded_; }
    bool Alive() const { return !guarded_ || !owner_.expired(); }
    /// Keeps a shared owner alive while held; null when the owner has died. For an unguarded
    /// callback the result is null too, so test IsGuarded() first.
    std::shared_ptr<const void> Lock() const { return owner_.lock(); }

private:
    std::weak_ptr<const void> owner_;
    bool guarded_ = false;
};

/// The lifetime of the object that holds it. Copies and moves start a lifetime of their own: a
/// copied object is a different owner.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<const char>('\0')) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    /// Ends the lifetime before the holder is destroyed (an object being torn down).
    void End() { token_.reset(); }
    bool Alive() const { return token_ != nullptr; }
    LifetimeGuard Guard() const { return LifetimeGuard(*this); }

private:
    friend class LifetimeGuard;
    std::shared_ptr<const char> token_;
};

inline LifetimeGuard::LifetimeGuard(const Lifetime& owner) : guarded_(true) {
    if (owner.token_) {
        owner_ = std::shared_ptr<const void>(owner.token_);
    }
}

} // namespace QuillmereGames::Utilities
