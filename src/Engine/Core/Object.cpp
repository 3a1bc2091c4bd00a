/*
 * Builds and rearranges the object tree, and finds and destroys the objects in it. World owns the
 * objects in slots, while parent_ and children_ are plain pointers that must agree with each
 * other. An object has its own active flag and an effective one that also depends on its parents;
 * PropagateActive carries changes of the latter down the tree. Destroy marks and queues its
 * target, which keeps its slot until the teardown, so Find and the tag searches skip pending
 * objects. Component hooks can change the tree in the middle of a method, so state is read again
 * after them.
 */
#include "Engine/Core/Object.h"

#include <algorithm>

#include <fmt/format.h>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

Object* Object::Create(std::string name, Object* parent) {
    std::unique_ptr<Object> owned(new Object(std::move(name)));
    Object* object = owned.get();
    object->sceneHandle_ = Detail::SceneForNewObjects();
    // Ownership moves to the runtime before SetParent is tried, so a refused parent still leaves a
    // valid root object to return.
    CoreAccess::AddObject(std::move(owned));
    if (parent != nullptr) {
        // A new object is placed in its parent's space: its local pose is the one it was made with.
        object->SetParent(parent, false);
    }
    return object;
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount) {
        DeviceLog::Error(
            fmt::format("Layer {} refused for object '{}': layers are 0 to {}.", layer, name_, LayerCount - 1));
        return;
    }
    layer_ = layer;
}

void Object::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // The own flag is stored even under an inactive parent: SetActive(true) there sets
    // activeSelf_, but the effective state stays false until the parent becomes active.
    PropagateActive(activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_));
}

// Stops where the effective state already matches, so a child switched off by its own flag keeps
// its whole subtree untouched when the parent changes.
void Object::PropagateActive(bool active) {
    if (destroyed_ || activeInHierarchy_ == active) {
        return;
    }
    activeInHierarchy_ = active;
    // Hooks may change the state again; each step looks at the state as it is now.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == active; ++i) {
        Component* component = components_[i].get();
        if (!active) {
            component->StopAllRoutines();
        }
        component->Refresh();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Object* child = children_[i];
        // Uses the current state, not the argument, because a hook above may have flipped it.
        child->PropagateActive(activeInHierarchy_ && child->activeSelf_);
    }
}

bool Object::SetParent(Object* parent, bool worldPositionStays) {
    if (destroyed_ || pendingDestroy_) {
        DeviceLog::Error(fmt::format("Object '{}' cannot be moved: it is being destroyed.", name_));
        return false;
    }
    // Setting the same parent again succeeds without moving the object to the end of its siblings.
    if (parent == parent_) {
        return true;
    }
    if (parent != nullptr) {
        // If A holds B and B holds C, moving A under C is caught because the parent chain of C
        // reaches A. IsChildOf starts at the parent, so the object itself needs its own test.
        if (parent == this || parent->IsChildOf(this)) {
            DeviceLog::Error(
                fmt::format("Object '{}' cannot be moved under '{}': that would make a cycle.", name_, parent->name_));
            return false;
        }
        if (parent->pendingDestroy_ || parent->destroyed_) {
            DeviceLog::Error(fmt::format("Object '{}' cannot be moved under '{}': the parent is being destroyed.",
                                         name_, parent->name_));
            return false;
        }
    }
    // Scene and world pose are read while the old parent is still linked; after Detach the old
    // root can no longer be reached from here.
    const int scene = CoreAccess::RootSceneOf(*this);
    const glm::vec3 position = transform_.Position();
    const glm::quat rotation = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();
    Detach();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        sceneHandle_ = scene;
    }
    transform_.MarkStale();
    // The world values are put back only once the new parent is linked, so that the local ones are
    // worked out against it.
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        transform_.SetLossyScale(scale);
    }
    PropagateActive(activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_));
    return true;
}

void Object::Detach() {
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
}

Object* Object::Root() {
    Object* at = this;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    return at;
}

Object* Object::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

std::size_t Object::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts places after the object has been taken out: in A, B, C, moving A to 1
    // leaves B, C and gives B, A, C. Index 9 is cut to 2, the last place.
    const std::size_t at = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(parent_ != nullptr ? parent_->children_.size() : 0);
}

// Walks down one name per step: "Arm/Hand" looks for a child Arm, then for Hand under it. The
// first child with a matching name is taken with no way back, so if only a second Arm has a Hand,
// the result is null.
Object* Object::FindChild(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const Object* at = this;
    while (!path.empty() && at != nullptr) {
        const auto cut = path.find('/');
        const std::string_view part = path.substr(0, cut);
        // With no slash left the path becomes empty, which ends the loop; "Arm/" ends the same way
        // and returns Arm.
        path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
        const Object* next = nullptr;
        for (const Object* child : at->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return const_cast<Object*>(at);
}

bool Object::IsChildOf(const Object* ancestor) const {
    if (ancestor == nullptr) {
        return false;
    }
    for (const Object* at = parent_; at != nullptr; at = at->parent_) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

Scene Object::GetScene() const {
    if (destroyed_) {
        return {};
    }
    return SceneAccess::Make(CoreAccess::RootSceneOf(*this));
}

Component* Object::GetComponentAt(std::size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
}

// AddComponent asks this before it constructs the component, so a refused call builds nothing.
bool Object::CanTakeComponents() const {
    if (pendingDestroy_ || destroyed_) {
        DeviceLog::Error(fmt::format("No component added to object '{}': it is being destroyed.", name_));
        return false;
    }
    return true;
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    // Comes last, so that hooks run from here can reach the object and find the component in its
    // list.
    raw->Refresh();
}

Object* Object::Find(std::string_view nameOrPath) {
    const auto cut = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, cut);
    for (std::size_t slot = 0; slot < ObjectSlotCount(); ++slot) {
        Object* object = ObjectAt(slot);
        if (object == nullptr || object->pendingDestroy_ || !object->activeInHierarchy_ || object->name_ != first) {
            continue;
        }
        if (cut == std::string_view::npos) {
            return object;
        }
        // Paths start at a root only. When the rest is not found under this one, the loop goes on
        // to later roots of the same name.
        if (object->parent_ != nullptr) {
            continue;
        }
        Object* found = object->FindChild(nameOrPath.substr(cut + 1));
        if (found != nullptr && found->activeInHierarchy_ && !found->pendingDestroy_) {
            return found;
        }
    }
    return nullptr;
}

Object* Object::FindWithTag(std::string_view tag) {
    for (std::size_t slot = 0; slot < ObjectSlotCount(); ++slot) {
        Object* object = ObjectAt(slot);
        if (object != nullptr && !object->pendingDestroy_ && object->activeInHierarchy_ && object->tag_ == tag) {
            return object;
        }
    }
    return nullptr;
}

std::vector<Object*> Object::FindObjectsWithTag(std::string_view tag) {
    std::vector<Object*> found;
    for (std::size_t slot = 0; slot < ObjectSlotCount(); ++slot) {
        Object* object = ObjectAt(slot);
        if (object != nullptr && !object->pendingDestroy_ && object->activeInHierarchy_ && object->tag_ == tag) {
            found.push_back(object);
        }
    }
    return found;
}

std::size_t Object::ObjectSlotCount() {
    return Detail::GetWorld().objects.size();
}

Object* Object::ObjectAt(std::size_t slot) {
    const auto& objects = Detail::GetWorld().objects;
    return slot < objects.size() ? objects[slot].get() : nullptr;
}

void Object::Destroy(Object* object) {
    if (object == nullptr || object->pendingDestroy_ || object->destroyed_) {
        return;
    }
    // The tree as it is now; what a component moves out while it is told stays out of it.
    std::vector<Handle<Component>> told;
    std::vector<Object*> tree{object};
    // The list grows while it is walked, parents before children; an index survives the
    // reallocation that insert may cause, an iterator would not.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (const auto& component : tree[i]->components_) {
            if (component->awoken_ && !component->IsPendingDestroy()) {
                told.emplace_back(component.get());
            }
        }
        tree.insert(tree.end(), tree[i]->children_.begin(), tree[i]->children_.end());
    }
    // These are handles because one hook may destroy a component that is still waiting to be told.
    for (const auto& entry : told) {
        if (Component* component = entry.Get()) {
            SafeCall([component] { component->OnDestroyRequested(); });
        }
    }
    // A hook may have destroyed this object itself; without a second check it would be queued
    // twice.
    if (object->pendingDestroy_ || object->destroyed_) {
        return;
    }
    CoreAccess::MarkPendingDestroy(object);
    Detail::GetWorld().destroyObjects.push_back(object);
}

void Object::Destroy(Component* component) {
    if (component == nullptr || component->pendingDestroy_ || component->destroyed_) {
        return;
    }
    CoreAccess::MarkPendingDestroy(component);
    Detail::GetWorld().destroyComponents.push_back(component);
}

void Object::Destroy(Object* object, double delaySeconds) {
    if (object == nullptr || object->pendingDestroy_ || object->destroyed_) {
        return;
    }
    // Written as a negation so that NaN, like zero and negative delays, takes the path without a
    // timer.
    if (!(delaySeconds > 0.0)) {
        Destroy(object);
        return;
    }
    // The callback holds a handle, not a pointer: if the object went first, Get gives null and
    // Destroy ignores it.
    DelayedCall::After(object->GetLifetime(), delaySeconds, [target = ObjectHandle(object)] { Destroy(target.Get()); });
}

void Object::DestroyImmediate(Object* object) {
    CoreAccess::TeardownObject(object);
}

void Object::DestroyImmediate(Component* component) {
    CoreAccess::TeardownComponent(component);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr || object->pendingDestroy_ || object->destroyed_) {
        return;
    }
    CoreAccess::SetSceneOf(*object, Detail::DontDestroyOnLoadScene());
}

} // namespace Engine
