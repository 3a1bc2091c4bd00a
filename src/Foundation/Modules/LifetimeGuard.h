#pragma once
// Whether the owner of a callback is still alive. A callback bound to an owner is never called once
// the owner has died; event lists skip it at delivery and then drop it.
//
// Owners are watched through what they offer:
// - a shared_ptr or weak_ptr: the owner is kept alive for the length of a call, so it may die on
//   any thread;
// - a lifetime token, any copyable type with `bool IsAlive() const` (the engine's object tokens):
//   checked on the thread that delivers, which for engine objects is the main thread.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace QuillmereGames::Utilities {

template <class T>
concept LifetimeToken = std::copy_constructible<T> && requires(const T& token) {
    { token.IsAlive() } -> std::convertible_to<bool>;
};

class LifetimeGuard {
public:
    /// No owner: always alive.
    LifetimeGuard() = default;
    template <class T>
    LifetimeGuard(const std::shared_ptr<T>& owner) : shared_(std::shared_ptr<const void>(owner)), kind_(Kind::Shared) {}
    template <class T>
    LifetimeGuard(const std::weak_ptr<T>& owner) : shared_(owner), kind_(Kind::Shared) {}
    // The guard itself is excluded first, so that asking whether a guard is copyable does not
    // recurse into this constructor.
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, LifetimeGuard>) && LifetimeToken<T>
    LifetimeGuard(const T& token)
        : token_([token] { return static_cast<bool>(token.IsAlive()); }), kind_(Kind::Token) {}

    bool IsGuarded() const { return kind_ != Kind::None; }
    bool Alive() const {
        switch (kind_) {
        case Kind::Shared:
            return !shared_.expired();
        case Kind::Token:
            return token_();
        case Kind::None:
            break;
        }
        return true;
    }

    /// For the length of a call: none when the owner has died; otherwise what keeps a shared owner
    /// alive (null for the other kinds).
    std::optional<std::shared_ptr<const void>> Enter() const {
        switch (kind_) {
        case Kind::Shared: {
            auto keep = shared_.lock();
            if (!keep) {
                return std::nullopt;
            }
            return keep;
        }
        case Kind::Token:
            if (!token_()) {
                return std::nullopt;
            }
            break;
        case Kind::None:
            break;
        }
        return std::shared_ptr<const void>();
    }

private:
    enum class Kind { None, Shared, Token };

    std::weak_ptr<const void> shared_;
    std::function<bool()> token_;
    Kind kind_ = Kind::None;
};

} // namespace QuillmereGames::Utilities
