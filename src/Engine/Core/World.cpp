/*
 * Runs the life cycle of objects and components, from the first Start through the per-frame hooks
 * to teardown and release. Components wait in a start queue, join the hook lists once Start has
 * run, and leave by having their entry set to null, so a running loop keeps its indices. Teardown
 * marks things as pending, calls OnDisable and OnDestroy, then moves ownership into a graveyard.
 * EndFrameCleanup frees that graveyard, so raw pointers to something torn down stay readable until
 * then. All of it works on the one World, whose lists hooks may change while they are being
 * walked.
 */
#include "Engine/Core/World.h"

#include <utility>

#include "Engine/Core/SafeCall.h"

namespace Engine {

namespace Detail {

World& GetWorld() {
    // Never destroyed: objects are torn down by Runtime::Shutdown, not by static destruction.
    static auto* world = new World();
    return *world;
}

} // namespace Detail

namespace {

using Detail::GetWorld;
using Detail::HookKind;

// Safety valve for teardown hooks that keep creating objects to destroy.
constexpr int kTeardownRounds = 16;

// One bit per kind, tested against a component's hooks_ mask. The kinds themselves serve as
// indices 0 to 2 into the hook lists and hookSlots_.
constexpr std::uint8_t BitOf(HookKind kind) {
    switch (kind) {
    case HookKind::Fixed:
        return 1;
    case HookKind::Update:
        return 2;
    case HookKind::Late:
        return 4;
    }
    return 0;
}

} // namespace

// The world owns the object from here on. The slot lets TeardownObject find the owning pointer
// without a search, so it must be kept right whenever entries move.
void CoreAccess::AddObject(std::unique_ptr<Object> object) {
    auto& world = GetWorld();
    object->slot_ = world.objects.size();
    world.objects.push_back(std::move(object));
}

// Ends the component's routines and lifetime at once, while its OnDisable and OnDestroy wait for
// the teardown. Repeated calls do nothing.
void CoreAccess::MarkPendingDestroy(Component* component) {
    if (component == nullptr || component->pendingDestroy_ || component->destroyed_) {
        return;
    }
    component->pendingDestroy_ = true;
    component->StopAllRoutines();
    component->lifetime_.End();
}

// The flag is set before going down the tree, so a call that comes back to this object returns at
// once. A child that is already pending is skipped together with its subtree.
void CoreAccess::MarkPendingDestroy(Object* object) {
    if (object == nullptr || object->pendingDestroy_ || object->destroyed_) {
        return;
    }
    object->pendingDestroy_ = true;
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        MarkPendingDestroy(object->components_[i].get());
    }
    for (std::size_t i = 0; i < object->children_.size(); ++i) {
        MarkPendingDestroy(object->children_[i]);
    }
    object->lifetime_.End();
}

// Takes down a whole subtree in separate passes: mark, collect, disable, OnDestroy, retire.
// Because each pass finishes before the next begins, an OnDestroy here runs after the subtree's
// components have been disabled.
void CoreAccess::TeardownObject(Object* root) {
    if (root == nullptr || root->destroyed_ || root->tearingDown_) {
        return;
    }
    // A pending object can take no new children or components, so the subtree is fixed from here.
    MarkPendingDestroy(root);
    // The list grows while it is walked, which puts parents before children. A with children B and
    // C, and D under B, gives A, B, C, D; the retire pass below goes backwards, from D to A.
    std::vector<Object*> subtree{root};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        Object* object = subtree[i];
        object->tearingDown_ = true;
        for (Object* child : object->children_) {
            if (!child->destroyed_ && !child->tearingDown_) {
                subtree.push_back(child);
            }
        }
    }
    for (Object* object : subtree) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            DisableComponent(object->components_[i].get());
        }
    }
    for (Object* object : subtree) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component* component = object->components_[i].get();
            // A component that was never awoken gets no OnDestroy. The flag is set before the call
            // so that a TeardownComponent on it from inside the hook returns early instead of
            // running the hook again.
            if (component->awoken_ && !component->tearingDown_) {
                component->tearingDown_ = true;
                SafeCall([&] { component->OnDestroy(); });
            }
            component->tearingDown_ = true;
        }
    }
    auto& world = GetWorld();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        Object* object = *it;
        for (auto& component : object->components_) {
            RetireComponent(component.get());
        }
        object->destroyed_ = true;
        object->activeInHierarchy_ = false;
        // A parent that is staying must forget this child. One that is being torn down too clears
        // its whole list itself, so searching it would be wasted work.
        if (object->parent_ != nullptr && !object->parent_->tearingDown_) {
            auto& siblings = object->parent_->children_;
            std::erase(siblings, object);
        }
        object->parent_ = nullptr;
        object->children_.clear();
        object->lifetime_.Release();
        // Only the ownership moves; the object's memory lives on in the graveyard. The slot stays
        // behind empty, so other objects keep their slot numbers, and is counted for
        // EndFrameCleanup.
        auto& slot = world.objects[object->slot_];
        if (slot.get() == object) {
            world.graveyard.push_back(std::move(slot));
            ++world.emptyObjectSlots;
        }
    }
}

// Takes down a single component while its object lives on. Calls for one already torn down, or in
// the middle of it, return early, so a hook may ask for its own component's teardown again.
void CoreAccess::TeardownComponent(Component* component) {
    if (component == nullptr || component->destroyed_ || component->tearingDown_) {
        return;
    }
    MarkPendingDestroy(component);
    component->tearingDown_ = true;
    DisableComponent(component);
    if (component->awoken_) {
        SafeCall([&] { component->OnDestroy(); });
    }
    RetireComponent(component);
    Object* object = component->object_;
    if (object == nullptr) {
        return;
    }
    auto& components = object->components_;
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it->get() == component) {
            // Ownership has to move out before the erase, which would otherwise delete the
            // component on the spot while callers may still be using it.
            GetWorld().graveyard.push_back(std::move(*it));
            components.erase(it);
            break;
        }
    }
}

// live_ is cleared before the hook runs, so a nested call finds nothing to do and OnDisable runs
// once per live period.
void CoreAccess::DisableComponent(Component* component) {
    if (!component->live_) {
        return;
    }
    component->live_ = false;
    RemoveFromHooks(component);
    SafeCall([&] { component->OnDisable(); });
}

// Clears the component out of the start queue and hook lists, so neither keeps a pointer that
// would dangle once the graveyard is emptied.
void CoreAccess::RetireComponent(Component* component) {
    component->destroyed_ = true;
    component->live_ = false;
    RemoveFromStarts(component);
    RemoveFromHooks(component);
    component->lifetime_.Release();
}

// Each round takes the queued lists away before working on them, because hooks may queue more
// destroys meanwhile. Those land in the emptied lists and are handled in the next round. Whatever
// is left after the last round stays queued for the next call. An entry queued twice is harmless,
// as the second teardown sees destroyed_ and returns.
void CoreAccess::ProcessDeferredDestroys() {
    auto& world = GetWorld();
    for (int round = 0; round < kTeardownRounds; ++round) {
        if (world.destroyComponents.empty() && world.destroyObjects.empty()) {
            return;
        }
        auto components = std::move(world.destroyComponents);
        world.destroyComponents.clear();
        auto objects = std::move(world.destroyObjects);
        world.destroyObjects.clear();
        for (Component* component : components) {
            TeardownComponent(component);
        }
        for (Object* object : objects) {
            TeardownObject(object);
        }
    }
}

void CoreAccess::RunStarts() {
    auto& world = GetWorld();
    auto& starts = world.starts;
    // The count is fixed up front, so a component queued by another's Start waits for the next
    // call. With 3 queued and one more added during the loop, the first 3 are erased afterwards
    // and the new one moves to slot 0.
    const std::size_t count = starts.size();
    if (count == 0) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = starts[i];
        if (component == nullptr) {
            continue;
        }
        // The entry is released before Start runs, so a removal from inside Start finds no slot to
        // clear.
        starts[i] = nullptr;
        component->startSlot_ = -1;
        component->startQueued_ = false;
        // A component disabled while waiting drops out without being started. Its queued flag is
        // already cleared, so QueueStart will accept it again later.
        if (!component->live_ || component->pendingDestroy_ || component->started_) {
            continue;
        }
        component->started_ = true;
        SafeCall([&] { component->Start(); });
        // Start may have disabled or destroyed its own component, so both are checked again.
        // Joining the lists only now puts its first frame hook after Start.
        if (component->live_ && !component->pendingDestroy_) {
            AddToHooks(component);
        }
    }
    starts.erase(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(count));
    std::size_t kept = 0;
    // Closes the gaps left by removals among the newcomers and rewrites each startSlot_, which
    // RemoveFromStarts depends on.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (starts[i] != nullptr) {
            starts[kept] = starts[i];
            starts[kept]->startSlot_ = static_cast<std::int32_t>(kept);
            ++kept;
        }
    }
    starts.resize(kept);
    world.startHoles = 0;
}

// Calls one hook on the components that were listed when the call began; those added meanwhile
// wait for the next run. Entries are reached by index because a hook may make the list grow and
// move its storage.
void CoreAccess::RunHooks(HookKind kind) {
    auto& list = GetWorld().hooks[static_cast<int>(kind)];
    const int which = static_cast<int>(kind);
    const std::uint8_t bit = BitOf(kind);
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list.items[i];
        if (component == nullptr || component->pendingDestroy_) {
            continue;
        }
        SafeCall([&] {
            switch (kind) {
            case HookKind::Fixed:
                component->FixedUpdate();
                break;
            case HookKind::Update:
                component->Update();
                break;
            case HookKind::Late:
                component->LateUpdate();
                break;
            }
        });
        // If the component's bit for this kind is clear after the call, it gives up its place
        // here. The second test covers a hook that removed the component itself, where the entry
        // is already null and the hole counted.
        if ((component->hooks_ & bit) == 0 && list.items[i] == component) {
            list.items[i] = nullptr;
            component->hookSlots_[which] = -1;
            ++list.holes;
        }
    }
    if (list.holes == 0) {
        return;
    }
    // Packs the list in place and keeps the calling order: A, null, C becomes A, C, and C's slot
    // goes from 2 to 1.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        Component* component = list.items[i];
        if (component != nullptr) {
            list.items[kept] = component;
            component->hookSlots_[which] = static_cast<std::int32_t>(kept);
            ++kept;
        }
    }
    list.items.resize(kept);
    list.holes = 0;
}

// The test for a negative slot keeps a component from being listed twice, so adding it again is
// harmless.
void CoreAccess::AddToHooks(Component* component) {
    auto& world = GetWorld();
    for (int which = 0; which < 3; ++which) {
        const std::uint8_t bit = BitOf(static_cast<HookKind>(which));
        if ((component->hooks_ & bit) != 0 && component->hookSlots_[which] < 0) {
            auto& items = world.hooks[which].items;
            component->hookSlots_[which] = static_cast<std::int32_t>(items.size());
            items.push_back(component);
        }
    }
}

// Sets the entry to null instead of erasing it, since RunHooks may be partway through this list
// and the later components rely on their slots. RunHooks packs the list afterwards.
void CoreAccess::RemoveFromHooks(Component* component) {
    auto& world = GetWorld();
    for (int which = 0; which < 3; ++which) {
        const std::int32_t slot = component->hookSlots_[which];
        if (slot >= 0) {
            auto& list = world.hooks[which];
            if (static_cast<std::size_t>(slot) < list.items.size() && list.items[slot] == component) {
                list.items[slot] = nullptr;
                ++list.holes;
            }
            component->hookSlots_[which] = -1;
        }
    }
}

// Refuses a component that is waiting or has already started, so enabling it again cannot bring a
// second Start.
void CoreAccess::QueueStart(Component* component) {
    if (component->startQueued_ || component->started_) {
        return;
    }
    auto& starts = GetWorld().starts;
    component->startQueued_ = true;
    component->startSlot_ = static_cast<std::int32_t>(starts.size());
    starts.push_back(component);
}

// Leaves a null that RunStarts skips, so removing an entry is fine even while the queue is
// running.
void CoreAccess::RemoveFromStarts(Component* component) {
    if (component->startSlot_ >= 0) {
        auto& world = GetWorld();
        const auto slot = static_cast<std::size_t>(component->startSlot_);
        if (slot < world.starts.size() && world.starts[slot] == component) {
            world.starts[slot] = nullptr;
            ++world.startHoles;
        }
    }
    component->startSlot_ = -1;
    component->startQueued_ = false;
}

// Tears down the roots, and their children go with them. The size is read anew at each step, so
// objects that hooks append are caught in the same pass; rounds repeat until a pass finds nothing
// or the limit is reached. The deferred queues are emptied last, because their entries need no
// further teardown.
void CoreAccess::DestroyAll() {
    auto& world = GetWorld();
    for (int round = 0; round < kTeardownRounds; ++round) {
        bool any = false;
        for (std::size_t slot = 0; slot < world.objects.size(); ++slot) {
            Object* object = world.objects[slot].get();
            if (object != nullptr && !object->destroyed_ && object->parent_ == nullptr) {
                TeardownObject(object);
                any = true;
            }
        }
        if (!any) {
            break;
        }
    }
    world.destroyObjects.clear();
    world.destroyComponents.clear();
}

// Only roots are compared, since the scene of a tree is the handle on its root. Skipping roots in
// teardown lets a hook call this while its own tree is going down.
void CoreAccess::DestroySceneObjects(int sceneHandle) {
    auto& world = GetWorld();
    for (int round = 0; round < kTeardownRounds; ++round) {
        bool any = false;
        for (std::size_t slot = 0; slot < world.objects.size(); ++slot) {
            Object* object = world.objects[slot].get();
            if (object != nullptr && !object->destroyed_ && !object->tearingDown_ && object->parent_ == nullptr &&
                object->sceneHandle_ == sceneHandle) {
                TeardownObject(object);
                any = true;
            }
        }
        if (!any) {
            break;
        }
    }
}

// Visits awoken components on active objects, including disabled ones, as live_ is not asked for.
// Walking by index lets fn create objects, and those appended during the walk are visited too if
// they qualify.
void CoreAccess::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    auto& world = GetWorld();
    for (std::size_t slot = 0; slot < world.objects.size(); ++slot) {
        Object* object = world.objects[slot].get();
        if (object == nullptr || !object->activeInHierarchy_ || object->pendingDestroy_) {
            continue;
        }
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component* component = object->components_[i].get();
            if (component->awoken_ && !component->pendingDestroy_) {
                fn(*component);
            }
        }
    }
}

void CoreAccess::CallPause(Component& component, bool paused) {
    SafeCall([&] { component.OnApplicationPause(paused); });
}

void CoreAccess::CallFocus(Component& component, bool focused) {
    SafeCall([&] { component.OnApplicationFocus(focused); });
}

void CoreAccess::CallQuit(Component& component) {
    SafeCall([&] { component.OnApplicationQuit(); });
}

void CoreAccess::EndFrameCleanup() {
    auto& world = GetWorld();
    // Packing waits until at least a quarter of the slots are empty: with 100 slots, 24 empty ones
    // are left alone and 25 trigger it. This spares most frames a walk over the whole list.
    if (world.emptyObjectSlots > 0 && world.emptyObjectSlots * 4 >= world.objects.size()) {
        std::size_t kept = 0;
        for (std::size_t slot = 0; slot < world.objects.size(); ++slot) {
            if (world.objects[slot]) {
                if (kept != slot) {
                    world.objects[kept] = std::move(world.objects[slot]);
                }
                // TeardownObject looks up the owner through slot_, so a stale number would leave
                // the object out of the graveyard.
                world.objects[kept]->slot_ = kept;
                ++kept;
            }
        }
        world.objects.resize(kept);
        world.emptyObjectSlots = 0;
    }
    if (!world.graveyard.empty()) {
        // Destructors may destroy more; those land in the fresh graveyard for the next frame.
        auto dead = std::move(world.graveyard);
        world.graveyard.clear();
        dead.clear();
    }
}

int CoreAccess::RootSceneOf(const Object& object) {
    const Object* at = &object;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    return at->sceneHandle_;
}

// Writes to the root, so giving any child a scene moves its whole tree, matching what RootSceneOf
// reads.
void CoreAccess::SetSceneOf(Object& object, int sceneHandle) {
    Object* at = &object;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    at->sceneHandle_ = sceneHandle;
}

} // namespace Engine
