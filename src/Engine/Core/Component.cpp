/*
 * Turns changes of a component's flags into lifecycle calls. SetEnabled records the flag and calls
 * Refresh, which runs Awake if it is due and then compares the wanted state with live_.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/SafeCall.h"
#include "Engine/Core/World.h"

namespace Engine {

Component::~Component() = default;

const std::string& Component::Name() const {
    static const std::string unattached;
    return object_ != nullptr ? object_->Name() : unattached;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Refresh();
}

void Component::Refresh() {
    if (object_ == nullptr || destroyed_ || tearingDown_) {
        return;
    }
    if (!awoken_ && object_->activeInHierarchy_ && !pendingDestroy_) {
        // Set before the call, so a nested Refresh, for example from SetEnabled inside Awake, does
        // not run Awake twice.
        awoken_ = true;
        SafeCall([this] { Awake(); });
    }
    // Worked out after Awake, which may itself have disabled the component.
    const bool wanted = awoken_ && enabled_ && !pendingDestroy_ && !destroyed_ && object_->activeInHierarchy_;
    if (wanted && !live_) {
        live_ = true;
        SafeCall([this] { OnEnable(); });
        if (!live_) {
            return; // OnEnable disabled it again; the nested Refresh has finished the job.
        }
        // A component that has had its Start rejoins the per-frame hooks directly; others are
        // queued for Start first.
        if (started_) {
            CoreAccess::AddToHooks(this);
        } else {
            CoreAccess::QueueStart(this);
        }
    } else if (!wanted) {
        CoreAccess::DisableComponent(this);
    }
}

// The base hooks only tell the runtime that a component does not use them.
void Component::FixedUpdate() {
    hooks_ &= static_cast<std::uint8_t>(~kFixedUpdate);
}
void Component::Update() {
    hooks_ &= static_cast<std::uint8_t>(~kUpdate);
}
void Component::LateUpdate() {
    hooks_ &= static_cast<std::uint8_t>(~kLateUpdate);
}

} // namespace Engine
