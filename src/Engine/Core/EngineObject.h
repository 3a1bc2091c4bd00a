#pragma once
// The common base of objects and components: a lifetime (see Lifetime.h) and the destroy state.
// Engine objects are owned by the runtime and created and destroyed through Object's functions;
// keep a Handle, never a raw pointer, across frames.

#include "Engine/Core/Lifetime.h"

namespace Engine {

class EngineObject {
public:
    virtual ~EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    /// Token of this object's lifetime, for binding callbacks to it.
    Lifetime GetLifetime() const { return lifetime_.Token(); }
    /// True once Destroy was asked for (the object is torn down at the end of the frame).
    bool IsPendingDestroy() const { return pendingDestroy_; }
    /// True once the object has been torn down (OnDestroy has run).
    bool IsDestroyed() const { return destroyed_; }

protected:
    EngineObject() = default;

private:
    friend class Object;
    friend class Component;
    friend struct CoreAccess;

    LifetimeSource lifetime_;
    bool pendingDestroy_ = false;
    bool tearingDown_ = false;
    bool destroyed_ = false;
};

} // namespace Engine
