#pragma once
// Behaviour attached to an Object. Override the lifecycle hooks you need; the runtime calls them:
//   Awake        once, when the object is first active (at AddComponent when it already is)
//   OnEnable     each time the component becomes enabled on an active object (right after Awake)
//   Start        once, before the first Update (in the start phase of the next frame)
//   FixedUpdate  every fixed step (0.02 s of game time, at most 8 per frame)
//   Update       every frame; LateUpdate after routines, tweens, animation and camera
//   OnDisable    when disabled, deactivated or destroyed while enabled
//   OnDestroy    when torn down (end of the frame of Destroy), if Awake ran
//   OnApplicationPause/Focus/Quit  on every component of an active object
// An exception from a hook is logged and does not stop the frame. Do not call the base class's
// Update/FixedUpdate/LateUpdate: the base versions tell the runtime the hook is not used, so only
// components that override them cost anything per frame. Main thread only.

#include <cstdint>
#include <string>

#include "Engine/Core/EngineObject.h"
#include "Engine/Core/Routine.h"

namespace Engine {

class Object;
class Transform;

class Component : public EngineObject {
public:
    ~Component() override;

    /// The object this component is attached to.
    Object* GetObject() const { return object_; }
    /// The object's transform (null only for a component not attached to an object).
    Transform* GetTransform() const;
    /// The object's name.
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, not being destroyed (OnEnable has run).
    bool IsActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    /// Starts `routine` owned by this component and runs its first step before returning. On an
    /// inactive or destroyed object nothing starts (an error is logged) and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops a routine this component started; other handles are ignored.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Destroy (the deferred one) was asked for this object or one of its parents. Nothing is
    /// marked yet, so an object the component borrowed into the tree can still be moved out of it
    /// and live on. Called once per request, parents' components first.
    virtual void OnDestroyRequested() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend struct CoreAccess;
    friend struct RoutineScheduler;

    enum HookBit : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

    /// Brings Awake and the enabled state in line with the object's state.
    void Refresh();

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    std::uint8_t hooks_ = kFixedUpdate | kUpdate | kLateUpdate;
    std::int32_t hookSlots_[3] = {-1, -1, -1};
    std::int32_t startSlot_ = -1;
    std::uint32_t routineCount_ = 0;
};

} // namespace Engine

#include "Engine/Core/Object.h"
