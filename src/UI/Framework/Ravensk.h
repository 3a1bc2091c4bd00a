#pragma once
// The one place through which screens are created, found and destroyed. A screen is a controller
// on the root object of a template; mounting asks the loader for the template, builds a copy under
// a parent (the UI root by default) through the object manager, leaves the copy inactive and not
// yet opened, and registers its controller under a key: the controller type's short name, or the
// name given. Every mount makes a new copy; copies under one key keep mount order. The registry
// never opens, closes or orders screens.
//
//     auto* win = Ravensk::Instance()->Mount<WinController>();   // inactive, not opened
//     win->Open();
//     Ravensk::Instance()->FindFirst<WinController>();          // the first live copy, or null
//     Ravensk::Instance()->Unmount<WinController>();            // destroys every copy, last first
//
// Named mounts (Mount<X>("Popup")) are not seen by the lookups by type name (FindFirst<X>(),
// IsAny<X>(), MountSingle<X>()); FindAll<X>() and Unmount<X>() search every key. An entry is dead
// once its controller or object is destroyed (or being destroyed); dead entries stay until
// FindFirst, FindAll or CleanNullified meets them, so IsAny may still count them. A key whose list
// becomes empty is removed. Keys are kept in the order they were first added.
//
// Failures: no UI root throws MissingReferenceError; a template that cannot be found logs
// name + " cannot not be loaded.", a copy that cannot be built typeName + " cannot not be spawned."
// (the key, for asynchronous mounts); the mount then gives null (an asynchronous one does not call
// back). Asynchronous mounts complete on the main thread in a later frame, unless the registry has
// gone by then. Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/SingletonBehaviour.h"
#include "Foundation/Modules/TypeName.h"
#include "UI/Framework/Controller.h"
#include "UI/Framework/IObjectManager.h"
#include "UI/Framework/IUiLoader.h"

namespace QuillmereGames::RavenskCore {

class Ravensk : public Utilities::SingletonBehaviour<Ravensk> {
public:
    static constexpr std::string_view ClassName = "Ravensk";
    /// The tag of the scene object that serves as default parent.
    static constexpr std::string_view UIRootTag = "UIRoot";

    /// Receives the mounted controller.
    template <class TController>
    using Callback = Utilities::Delegate<void(TController*)>;

    /// The default parent, assigned in the scene; may be empty (then found by tag).
    Engine::ObjectHandle defaultRoot;

    /// `defaultRoot`, else the object tagged "UIRoot" (kept from then on); MissingReferenceError
    /// when there is neither. The lookup is repeated on every read while no root is known.
    Engine::Object* UiRoot();
    /// A ResourcesUiLoader unless another loader was set.
    IUiLoader& Loader();
    void Loader(std::shared_ptr<IUiLoader> loader) { loader_ = std::move(loader); }
    /// A SimpleObjectManager unless another manager was set.
    IObjectManager& Manager();
    void Manager(std::shared_ptr<IObjectManager> manager) { manager_ = std::move(manager); }

    /// A new inactive copy of the template, registered under the key; null when it could not be
    /// loaded or built.
    template <class TController>
    TController* Mount() {
        Engine::Object* root = UiRoot();
        return Mount<TController>(KeyOf<TController>(), root);
    }
    template <class TController>
    TController* Mount(std::string name) {
        Engine::Object* root = UiRoot();
        return Mount<TController>(std::move(name), root);
    }
    template <class TController>
    TController* Mount(Engine::Object* root) {
        return Mount<TController>(KeyOf<TController>(), root);
    }
    template <class TController>
    TController* Mount(std::string name, Engine::Object* root);

    /// The first live copy under the key, moved under the parent (keeping its place on the screen,
    /// its active and open state), else a new copy as Mount makes it.
    template <class TController>
    TController* MountSingle() {
        Engine::Object* root = UiRoot();
        return MountSingle<TController>(KeyOf<TController>(), root);
    }
    template <class TController>
    TController* MountSingle(std::string name) {
        Engine::Object* root = UiRoot();
        return MountSingle<TController>(std::move(name), root);
    }
    template <class TController>
    TController* MountSingle(Engine::Object* root) {
        return MountSingle<TController>(KeyOf<TController>(), root);
    }
    template <class TController>
    TController* MountSingle(std::string name, Engine::Object* root);

    /// As Mount, with the template loaded asynchronously: `onLoad` (when given) receives the copy in
    /// a later frame, or is never called when loading or building fails.
    template <class TController>
    void MountAsync(Callback<TController> onLoad) {
        Engine::Object* root = UiRoot();
        MountAsync<TController>(KeyOf<TController>(), root, std::move(onLoad));
    }
    template <class TController>
    void MountAsync(Engine::Object* root, Callback<TController> onLoad) {
        MountAsync<TController>(KeyOf<TController>(), root, std::move(onLoad));
    }
    template <class TController>
    void MountAsync(std::string name, Engine::Object* root, Callback<TController> onLoad);

    /// A live copy under the type name is moved under the parent and handed to `onLoad` at once,
    /// inside this call; otherwise as MountAsync.
    template <class TController>
    void MountSingleAsync(Callback<TController> onLoad) {
        Engine::Object* root = UiRoot();
        MountSingleAsync<TController>(root, std::move(onLoad));
    }
    template <class TController>
    void MountSingleAsync(Engine::Object* root, Callback<TController> onLoad);

    /// The first live TController under the type name (or `name`), or null. When none matched and
    /// a dead entry was met, every key is cleaned.
    template <class TController>
    TController* FindFirst() {
        return FindFirst<TController>(KeyOf<TController>());
    }
    template <class TController>
    TController* FindFirst(const std::string& name);
    /// Every live TController under every key, keys in order, then mount order. Cleans every key
    /// when a dead entry was met.
    template <class TController>
    std::vector<TController*> FindAll();

    /// At least one key exists (dead entries count).
    bool IsAny() const { return !activeControllers_.empty(); }
    /// The type name is a key (dead entries count).
    template <class TController>
    bool IsAny() const {
        return IsAny(KeyOf<TController>());
    }
    bool IsAny(const std::string& key) const { return FindList(key) != nullptr; }

    /// Removes the controller from the registry (when registered) and destroys its object through
    /// the manager, registered or not. The controller's Close is not run.
    void Unmount(const Engine::Handle<Controller<>>& instance);
    template <class TController>
    void Unmount(const Engine::Handle<TController>& instance) {
        Unmount(Engine::Handle<Controller<>>(instance.Get()));
    }
    /// Every copy of TController under any key, the last found first.
    template <class TController>
    void Unmount();
    /// Every entry under `name`, in order.
    void Unmount(const std::string& name);

    /// Live and dead entries under `key` (0 for no key); for tests and debug views.
    std::size_t EntryCount(const std::string& key) const;
    /// The keys in order.
    std::vector<std::string> Keys() const;

protected:
    /// Appends `controller` under `name` (a new key goes last); no check for an earlier entry. A
    /// subclass also enters controllers that already sit in the scene this way.
    void Register(const std::string& name, Controller<>* controller);
    /// Removes dead entries from every key, and keys left empty.
    void CleanNullified();
    void CleanNullified(const std::string& key);

private:
    using Entries = std::vector<Engine::Handle<Controller<>>>;
    struct KeyEntries {
        std::string key;
        Entries entries;
    };

    template <class TController>
    static std::string KeyOf() {
        return Utilities::ClassNameOf<TController>();
    }
    static bool IsDead(const Engine::Handle<Controller<>>& entry) { return !entry.GetLifetime().IsAlive(); }
    static void ReportNotLoaded(const std::string& name);
    static void ReportNotSpawned(const std::string& name);
    /// Moves the controller's object under `root`, keeping its place on the screen.
    static void MoveUnder(Controller<>& controller, Engine::Object* root);

    const Entries* FindList(const std::string& key) const;
    /// Takes `instance` out of the first list that holds it; false when none does.
    bool Remove(const Engine::Handle<Controller<>>& instance);

    template <class TController>
    void FinishMountAsync(const std::string& name, const UiTemplate& original, bool hadRoot,
                          const Engine::ObjectHandle& root, const Callback<TController>& onLoad);

    std::vector<KeyEntries> activeControllers_;
    std::shared_ptr<IUiLoader> loader_;
    std::shared_ptr<IObjectManager> manager_;
};

template <class TController>
TController* Ravensk::Mount(std::string name, Engine::Object* root) {
    const UiTemplate original = Loader().Load<TController>(name);
    if (!original) {
        ReportNotLoaded(name);
        return nullptr;
    }
    TController* copy = Manager().Spawn<TController>(original, root);
    if (copy == nullptr) {
        ReportNotSpawned(KeyOf<TController>());
        return nullptr;
    }
    copy->GetObject()->SetActive(false);
    Register(name, copy);
    return copy;
}

template <class TController>
TController* Ravensk::MountSingle(std::string name, Engine::Object* root) {
    if (TController* found = FindFirst<TController>(name)) {
        MoveUnder(*found, root);
        return found;
    }
    return Mount<TController>(std::move(name), root);
}

template <class TController>
void Ravensk::MountAsync(std::string name, Engine::Object* root, Callback<TController> onLoad) {
    Loader().LoadAsync<TController>(name, [owner = Engine::Handle<Ravensk>(this), name,
                                           parent = Engine::ObjectHandle(root), hadRoot = root != nullptr,
                                           onLoad = std::move(onLoad)](const UiTemplate& original) {
        // A registry that has gone has nowhere to register the copy.
        if (!owner.GetLifetime().IsAlive()) {
            return;
        }
        owner->FinishMountAsync<TController>(name, original, hadRoot, parent, onLoad);
    });
}

template <class TController>
void Ravensk::FinishMountAsync(const std::string& name, const UiTemplate& original, bool hadRoot,
                               const Engine::ObjectHandle& root, const Callback<TController>& onLoad) {
    if (!original) {
        ReportNotLoaded(name);
        return;
    }
    TController* copy = nullptr;
    // A parent that went while the template loaded takes no copy (nor does the scene in its place).
    if (!hadRoot || root.GetLifetime().IsAlive()) {
        copy = Manager().Spawn<TController>(original, root.Get());
    }
    if (copy == nullptr) {
        ReportNotSpawned(name);
        return;
    }
    copy->GetObject()->SetActive(false);
    Register(name, copy);
    if (onLoad) {
        onLoad(copy);
    }
}

template <class TController>
void Ravensk::MountSingleAsync(Engine::Object* root, Callback<TController> onLoad) {
    if (TController* found = FindFirst<TController>()) {
        MoveUnder(*found, root);
        if (onLoad) {
            onLoad(found);
        }
        return;
    }
    MountAsync<TController>(root, std::move(onLoad));
}

template <class TController>
TController* Ravensk::FindFirst(const std::string& name) {
    const Entries* list = FindList(name);
    if (list == nullptr) {
        return nullptr;
    }
    bool sawDead = false;
    for (const auto& entry : *list) {
        if (IsDead(entry)) {
            sawDead = true;
            continue;
        }
        if (auto* match = dynamic_cast<TController*>(entry.Get())) {
            return match;
        }
    }
    if (sawDead) {
        CleanNullified();
    }
    return nullptr;
}

template <class TController>
std::vector<TController*> Ravensk::FindAll() {
    std::vector<TController*> found;
    bool sawDead = false;
    for (const auto& key : activeControllers_) {
        for (const auto& entry : key.entries) {
            if (IsDead(entry)) {
                sawDead = true;
                continue;
            }
            if (auto* match = dynamic_cast<TController*>(entry.Get())) {
                found.push_back(match);
            }
        }
    }
    if (sawDead) {
        CleanNullified();
    }
    return found;
}

template <class TController>
void Ravensk::Unmount() {
    // Held as handles: a manager may destroy at once, and a copy may sit inside another copy.
    std::vector<Engine::Handle<Controller<>>> found;
    for (TController* match : FindAll<TController>()) {
        found.emplace_back(match);
    }
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (*it) {
            Unmount(*it);
        }
    }
}

} // namespace QuillmereGames::RavenskCore
