#pragma once
// Generation-checked references to engine objects and components. A handle reads its target until
// the target is torn down (at the end of the frame in which it was destroyed) and empty from then
// on; the check is O(1). Store handles, not raw pointers, across frames. Main thread only.

#include <cstdint>
#include <type_traits>

#include "Engine/Core/Lifetime.h"

namespace Engine {

class Object;

template <class T>
class Handle {
public:
    Handle() = default;
    /// `target` must be an engine object (an Object or a Component) or null.
    Handle(T* target) : target_(target) {
        if (target != nullptr) {
            token_ = target->GetLifetime();
        }
    }

    /// The target, or null once it has been torn down.
    T* Get() const { return token_.Exists() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The target's lifetime token (ends when Destroy is asked for).
    Lifetime GetLifetime() const { return token_; }
    void Reset() { *this = Handle(); }

    bool operator==(const Handle& other) const { return token_ == other.token_; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target_ = nullptr;
    Lifetime token_;
};

using ObjectHandle = Handle<Object>;

} // namespace Engine
