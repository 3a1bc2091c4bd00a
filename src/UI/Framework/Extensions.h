#pragma once
// Shorthands of the screen framework: mounting under a node and unmounting a controller through
// the registry, finding a view's direct child by name, making an image an invisible full-size touch
// panel, and adding a component to a template as an editor would.
//
// Without a registry (the game shutting down) Mount logs an error and gives null; Unmount logs an
// error and still destroys the controller's object.

#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "Foundation/Modules/TypeName.h"
#include "UI/Framework/Ravensk.h"

namespace QuillmereGames::RavenskCore::Extensions {

namespace Detail {
void ReportNoRegistry(std::string_view what);
} // namespace Detail

/// Ravensk::Instance()->Mount<TController>(t).
template <class TController>
TController* Mount(Engine::Object* t) {
    Ravensk* registry = Ravensk::Instance();
    if (registry == nullptr) {
        Detail::ReportNoRegistry(Utilities::ClassNameOf<TController>() + " cannot be mounted.");
        return nullptr;
    }
    return registry->Mount<TController>(t);
}

/// Ravensk::Instance()->Unmount(c).
void Unmount(const Engine::Handle<Controller<>>& c);
template <class TController>
void Unmount(const Engine::Handle<TController>& c) {
    Unmount(Engine::Handle<Controller<>>(c.Get()));
}

/// The first direct child of the view's object, in child order, named `name`; null when none.
Engine::Object* FindInChildren(const Engine::Component& view, std::string_view name);

/// Makes `image` a panel that covers its parent, all but invisible (black at alpha 1/256), and
/// catches touches: sliced, centre filled, pixels-per-unit multiplier 1, anchors (0, 0) to (1, 1),
/// no offsets.
void SetOverlayFillPanel(Engine::Image& image);

/// Adds T to a template object and runs its authoring reset and validation hooks (when it has
/// them), as adding the component in an editor does. Use on an object that is not active yet (a
/// prototype builder's), so that the creation hook sees the authored state.
template <class T>
T* AddOnTemplate(Engine::Object& object) {
    T* component = object.AddComponent<T>();
    if (component == nullptr) {
        return nullptr;
    }
    if constexpr (requires { component->AuthoringReset(); }) {
        component->AuthoringReset();
    }
    if constexpr (requires { component->AuthoringValidate(); }) {
        component->AuthoringValidate();
    }
    return component;
}

} // namespace QuillmereGames::RavenskCore::Extensions
