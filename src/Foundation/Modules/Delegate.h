#pragma once
// A callback with an identity, for every event list of the system.
//
// Identity decides what Unsubscribe removes:
// - an object and one of its member functions: two delegates built from the same object and the
//   same member function are equal, however often they are built;
// - a plain function pointer: equal to any delegate of the same function;
// - any other callable (a lambda): equal only to itself and its copies, so keep the delegate to
//   unsubscribe it later.
// A delegate may be bound to an owner's lifetime (see Lifetime.h): once the owner has died it is
// never called again. Binding does not change identity.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Foundation/Modules/Lifetime.h"

namespace QuillmereGames::Utilities {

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
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F&& callable) {
        using Callable = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Callable> && std::is_function_v<std::remove_pointer_t<Callable>>) {
            if (callable != nullptr) {
                target_ = std::make_shared<FunctionTarget<Callable>>(callable);
            }
        } else {
            target_ = std::make_shared<FunctorTarget<Callable>>(std::forward<F>(callable));
        }
    }

    /// `method` of `object`; equal to every delegate of the same object and member function.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, C*, Args...> Delegate(C* object,
                                                                                                       M method) {
        if (object != nullptr && method != nullptr) {
            target_ = std::make_shared<MemberTarget<C, M>>(object, method);
        }
    }

    /// `method` of a shared object; the delegate dies with the object.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, C*, Args...>
    Delegate(const std::shared_ptr<C>& object, M method) : Delegate(object.get(), method) {
        if (object) {
            guard_ = LifetimeGuard(object);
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
        std::shared_ptr<const void> keep;
        if (guard_.IsGuarded()) {
            keep = guard_.Lock();
            if (keep == nullptr) {
                if constexpr (std::is_void_v<R>) {
                    return;
                } else {
                    return R{};
                }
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
