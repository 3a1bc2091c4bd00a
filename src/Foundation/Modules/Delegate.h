#pragma once
// A callback with an identity, for every event list of the system.
//
// Identity decides what Unsubscribe removes:
// - an object and one of its member functions: two delegates built from the same object and the
//   same member function are equal, however often they are built;
// - a plain function pointer: equal to any delegate of the same function;
// - any other callable (a lambda): equal only to itself and its copies, so keep the delegate to
//   unsubscribe it later.
// A delegate may be bound to an owner's lifetime (see LifetimeGuard.h): once the owner has died it
// is never called again. A member delegate of an object that has a lifetime of its own (a
// `GetLifetime()` member, as every engine object has) is bound to it by itself, and so is one
// built from a handle (`Get()` and `GetLifetime()`). Binding does not change identity.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Foundation/Modules/LifetimeGuard.h"

namespace QuillmereGames::Utilities {

/// An object that carries its own lifetime token.
template <class C>
concept HasLifetime = requires(const C& object) {
    { object.GetLifetime() } -> LifetimeToken;
};

/// A reference that reads its target (or null) and gives the target's lifetime token.
template <class H>
concept ObjectHandle = requires(const H& handle) {
    { handle.Get() } -> std::convertible_to<const volatile void*>;
    { handle.GetLifetime() } -> LifetimeToken;
};

/// A member function pointer callable on `Object` with `Args`, giving something convertible to R.
template <class M, class Object, class R, class... Args>
concept MethodOf = std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, Object, Args...>;

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Result = R;

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    /// A free function, a lambda or any other callable.
    template <class F>
    Delegate(F&& callable) requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
                                    !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
                                    std::is_invocable_r_v<R, F&, Args...>) {
        using Callable = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Callable> && std::is_function_v<std::remove_pointer_t<Callable>>) {
            if (callable != nullptr) {
                target_ = std::make_shared<FunctionTarget<Callable>>(callable);
            }
        } else {
            target_ = std::make_shared<FunctorTarget<Callable>>(std::forward<F>(callable));
        }
    }

    /// `method` of `object`; equal to every delegate of the same object and member function. An
    /// object with a lifetime of its own binds the delegate to it.
    template <class C, class M>
    Delegate(C* object, M method) requires MethodOf<M, C*, R, Args...> {
        if (object != nullptr && method != nullptr) {
            target_ = std::make_shared<MemberTarget<C, M>>(object, method);
            if constexpr (HasLifetime<C>) {
                guard_ = LifetimeGuard(object->GetLifetime());
            }
        }
    }

    /// `method` of a shared object; the delegate dies with the object.
    template <class C, class M>
    Delegate(const std::shared_ptr<C>& object, M method) requires MethodOf<M, C*, R, Args...>
        : Delegate(object.get(), method) {
        if (target_) {
            guard_ = LifetimeGuard(object);
        }
    }

    /// `method` of a handle's target, bound to the target's lifetime; empty when the handle reads
    /// empty.
    template <ObjectHandle H, class M>
    Delegate(const H& handle, M method) requires MethodOf<M, decltype(std::declval<const H&>().Get()), R, Args...>
        : Delegate(handle.Get(), method) {
        if (target_) {
            guard_ = LifetimeGuard(handle.GetLifetime());
        }
    }

    /// The same callback, never called once `owner` has died.
    Delegate BoundTo(LifetimeGuard owner) const {
        Delegate bound = *this;
        bound.guard_ = std::move(owner);
        return bound;
    }

    bool Empty() const { return target_ == nullptr; }
    explicit operator bool() const { return !Empty(); }
    /// Not empty and its owner (if any) alive.
    bool Alive() const { return target_ != nullptr && guard_.Alive(); }

    /// Calls the callback. A delegate whose owner has died does nothing (and gives R's default
    /// value); an empty one throws std::bad_function_call.
    R operator()(Args... args) const {
        if (target_ == nullptr) {
            throw std::bad_function_call();
        }
        // Held for the call, so that a shared owner cannot die in the middle of it.
        const auto pass = guard_.Enter();
        if (!pass) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return target_->Invoke(std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.target_ == b.target_) {
            return true;
        }
        return a.target_ != nullptr && b.target_ != nullptr && a.target_->SameAs(*b.target_);
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) { return a.Empty(); }

private:
    struct Target {
        virtual ~Target() = default;
        virtual R Invoke(Args... args) const = 0;
        virtual bool SameAs(const Target& other) const { return this == &other; }
    };

    template <class F>
    struct FunctorTarget final : Target {
        template <class G>
        explicit FunctorTarget(G&& callable) : function(std::forward<G>(callable)) {}
        R Invoke(Args... args) const override { return std::invoke(function, std::forward<Args>(args)...); }
        // Lambdas that keep state between calls are allowed.
        mutable F function;
    };

    template <class F>
    struct FunctionTarget final : Target {
        explicit FunctionTarget(F pointer) : function(pointer) {}
        R Invoke(Args... args) const override { return std::invoke(function, std::forward<Args>(args)...); }
        bool SameAs(const Target& other) const override {
            return typeid(other) == typeid(*this) && static_cast<const FunctionTarget&>(other).function == function;
        }
        F function;
    };

    template <class C, class M>
    struct MemberTarget final : Target {
        MemberTarget(C* target, M member) : object(target), method(member) {}
        R Invoke(Args... args) const override { return std::invoke(method, object, std::forward<Args>(args)...); }
        bool SameAs(const Target& other) const override {
            if (typeid(other) != typeid(*this)) {
                return false;
            }
            const auto& same = static_cast<const MemberTarget&>(other);
            return same.object == object && same.method == method;
        }
        C* object;
        M method;
    };

    std::shared_ptr<const Target> target_;
    LifetimeGuard guard_;
};

} // namespace QuillmereGames::Utilities
