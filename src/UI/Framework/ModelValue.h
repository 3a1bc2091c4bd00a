#pragma once
// A value of any type, as a screen model holds it: empty (null) or one copy of a value. Texts are
// kept as std::string, whatever text type they were given as, so "abc" and std::string("abc") are
// the same value. Two values are equal when both are empty, or when they hold the same type and
// that type's == (NaN equal to NaN, as a Subject compares) says so; values of a type without ==
// are equal only to copies of themselves. Copies share the held value, which never changes.

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Foundation/Modules/Subject.h"
#include "UI/Framework/FrameworkErrors.h"

namespace QuillmereGames::RavenskCore {

namespace Detail {

template <class T>
using StoredAs =
    std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*> ||
                           std::is_same_v<std::decay_t<T>, std::string_view>,
                       std::string, std::decay_t<T>>;

} // namespace Detail

class ModelValue {
public:
    ModelValue() = default;
    ModelValue(std::nullptr_t) {}

    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, ModelValue> && !std::is_same_v<std::decay_t<T>, std::nullptr_t>)
        ModelValue(T&& value)
        : holder_(std::make_shared<const Typed<Detail::StoredAs<T>>>(Detail::StoredAs<T>(std::forward<T>(value)))) {}

    bool HasValue() const { return holder_ != nullptr; }
    /// The held type; typeid(void) when empty.
    const std::type_info& Type() const { return holder_ ? holder_->Type() : typeid(void); }
    /// The held type's name without namespaces; "null" when empty.
    std::string TypeName() const;

    template <class T>
    bool Is() const {
        return holder_ != nullptr && holder_->Type() == typeid(T);
    }
    /// The held value when it is a T, else null.
    template <class T>
    const T* TryAs() const {
        return Is<T>() ? &static_cast<const Typed<T>&>(*holder_).value : nullptr;
    }
    /// The held value; InvalidConversionError when it is not a T (an empty value is no T either).
    template <class T>
    const T& As() const {
        if (const T* value = TryAs<T>()) {
            return *value;
        }
        ThrowInvalidConversion(typeid(T));
    }

    friend bool operator==(const ModelValue& a, const ModelValue& b) {
        if (a.holder_ == b.holder_) {
            return true;
        }
        return a.holder_ != nullptr && b.holder_ != nullptr && a.holder_->Type() == b.holder_->Type() &&
               a.holder_->Equals(*b.holder_);
    }

private:
    struct Holder {
        virtual ~Holder() = default;
        virtual const std::type_info& Type() const = 0;
        /// `other` holds the same type.
        virtual bool Equals(const Holder& other) const = 0;
    };

    template <class T>
    struct Typed final : Holder {
        explicit Typed(T held) : value(std::move(held)) {}
        const std::type_info& Type() const override { return typeid(T); }
        bool Equals(const Holder& other) const override {
            if constexpr (std::equality_comparable<T>) {
                return Utilities::ValueEquals(value, static_cast<const Typed&>(other).value);
            } else {
                return false;
            }
        }
        T value;
    };

    [[noreturn]] void ThrowInvalidConversion(const std::type_info& wanted) const;

    std::shared_ptr<const Holder> holder_;
};

} // namespace QuillmereGames::RavenskCore
