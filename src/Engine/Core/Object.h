#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a parent with ordered children, and
// components. Objects are created with Object::Create, live in a scene (the active one, or the one
// being set up), and are owned by the runtime. Destroy defers the teardown to the end of the frame
// (OnDisable, then OnDestroy, then handles read empty); DestroyImmediate tears down at once (tests
// and teardown code). Routines and delayed calls of a destroyed object stop at the Destroy call.
// Raw pointers stay valid until the end of the frame in which the target is destroyed; keep a
// Handle across frames. Every object has a Transform (its place in 3D space) whose parent chain is
// the object tree. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/EngineObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"

namespace Engine {

class Object final : public EngineObject {
public:
    static constexpr std::string_view DefaultName = "New Object";
    static constexpr std::string_view Untagged = "Untagged";
    static constexpr int LayerCount = 32;

    /// Creates an active object in the scene being set up, else in the active scene, under `parent`
    /// when given (a parent that is being destroyed is refused with an error; the object is then a
    /// root object). Its transform starts at the identity in its parent's space.
    static Object* Create(std::string name = std::string(DefaultName), Object* parent = nullptr);
    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    /// Layers 0..31; other values are refused with an error.
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    Object* Parent() const { return parent_; }
    /// Moves the object under `parent` (null: to the root of its scene), last among the children.
    /// With `worldPositionStays` the world position, rotation and scale are kept (the local values
    /// change); without, the local values are kept. Refused (false, error logged) when it would
    /// make a cycle or `parent` is being destroyed.
    bool SetParent(Object* parent, bool worldPositionStays = true);
    Object* Root();
    std::span<Object* const> Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    /// The child at `index`, or null.
    Object* GetChild(std::size_t index) const;
    std::size_t SiblingIndex() const;
    /// Moves the object among its siblings (an index past the end means last).
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by child name or "child/grandchild" path, inactive ones included; null if none.
    Object* FindChild(std::string_view path) const;
    /// True when `ancestor` is this object's parent, grandparent, ...
    bool IsChildOf(const Object* ancestor) const;
    Scene GetScene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// This object first, then the descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object first, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    std::size_t ComponentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t index) const;

    /// The first active object (creation order) with this name, or, for "root/child/..." paths, the
    /// object found from an active root; null when none.
    static Object* Find(std::string_view nameOrPath);
    static Object* FindWithTag(std::string_view tag);
    static std::vector<Object*> FindObjectsWithTag(std::string_view tag);
    /// The first component of type T (creation order) on an active object, or null. Objects being
    /// destroyed are never found.
    template <class T>
    static T* FindFirstObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    /// Iteration over every object the runtime owns: slots in creation order, some may be empty.
    static std::size_t ObjectSlotCount();
    static Object* ObjectAt(std::size_t slot);

    /// Deferred: the object, its descendants and their components are torn down at the end of the
    /// frame. Null, pending and destroyed targets are ignored.
    static void Destroy(Object* object);
    static void Destroy(Component* component);
    /// Destroys the object after `delaySeconds` of game time (unless it went before).
    static void Destroy(Object* object, double delaySeconds);
    static void DestroyImmediate(Object* object);
    static void DestroyImmediate(Component* component);
    /// Keeps the object's root (and with it the object) across single scene loads.
    static void DontDestroyOnLoad(Object* object);

private:
    friend class Component;
    friend struct CoreAccess;
    friend struct SceneAccess;

    explicit Object(std::string name);

    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool active);
    void Detach();
    bool CanTakeComponents() const;

    std::string name_;
    std::string tag_ = std::string(Untagged);
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
    int sceneHandle_ = 0;
    std::size_t slot_ = 0;
};

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if (!CanTakeComponents()) {
        return nullptr;
    }
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    Attach(std::move(owned));
    return component;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& component : components_) {
        if (component->IsPendingDestroy()) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->IsPendingDestroy()) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (auto* own = GetComponent<T>()) {
        return own;
    }
    for (const Object* child : children_) {
        if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) {
        return found;
    }
    auto own = GetComponents<T>();
    found.insert(found.end(), own.begin(), own.end());
    for (const Object* child : children_) {
        auto below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T>
T* Object::GetComponentInParent(bool includeInactive) const {
    for (const Object* at = this; at != nullptr; at = at->parent_) {
        if (!includeInactive && !at->activeInHierarchy_) {
            continue;
        }
        if (auto* found = at->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Object::FindFirstObjectOfType(bool includeInactive) {
    for (std::size_t slot = 0; slot < ObjectSlotCount(); ++slot) {
        const Object* object = ObjectAt(slot);
        if (object == nullptr || object->IsPendingDestroy() || (!includeInactive && !object->activeInHierarchy_)) {
            continue;
        }
        if (auto* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (std::size_t slot = 0; slot < ObjectSlotCount(); ++slot) {
        const Object* object = ObjectAt(slot);
        if (object == nullptr || object->IsPendingDestroy() || (!includeInactive && !object->activeInHierarchy_)) {
            continue;
        }
        auto own = object->GetComponents<T>();
        found.insert(found.end(), own.begin(), own.end());
    }
    return found;
}

inline Transform* Component::GetTransform() const {
    return object_ != nullptr ? &object_->GetTransform() : nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_ != nullptr ? object_->GetComponent<T>() : nullptr;
}

} // namespace Engine
