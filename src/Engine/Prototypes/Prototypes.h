#pragma once
// Named prototypes of object trees (screen templates "Ravensk/" + controller type, labels, level
// objects and the like). A prototype is a C++ builder or an object-tree record: instantiating one
// creates its root object under the given parent (local placement as the builder sets it), lets the
// builder fill it with components and children while it is still inactive, and then activates it
// when the prototype is saved active, so every Awake sees the whole tree. Nothing is cloned.
//
// The registry is process state: the test reset empties it. The system registers its prototypes in
// a BeforeSceneLoad launch entry, so they are there again after every reset and boot. Main thread
// only.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Engine/Core/Object.h"

namespace Engine {

class ObjectTree;

class Prototypes {
public:
    using Builder = std::function<void(Object& root)>;

    /// Registers (or replaces) the prototype at `path`. `active`: the root is active once built.
    static void Register(std::string path, Builder build, bool active = true);
    /// As Register, noting that the root carries a `TRoot` component (see Provides).
    template <class TRoot>
    static void Register(std::string path, Builder build, bool active = true) {
        RegisterTyped(std::move(path), std::move(build), active, std::type_index(typeid(TRoot)));
    }
    /// Registers (or replaces) the prototype at `path` that builds `tree` (see ObjectTree); active
    /// once built when the tree's root is.
    static void Register(std::string path, std::shared_ptr<const ObjectTree> tree);
    static bool Unregister(std::string_view path);
    static bool Has(std::string_view path);
    /// True when the prototype at `path` was registered with root type T (exactly that type).
    template <class T>
    static bool Provides(std::string_view path) {
        const auto type = RootType(path);
        return type.has_value() && *type == std::type_index(typeid(T));
    }
    static std::vector<std::string> Paths();

    /// Builds the prototype under `parent` (null: a root of the scene being set up or the active
    /// scene). Null, with an error in the device log, for an unknown path or a builder that threw
    /// (what it had built is destroyed).
    static Object* Instantiate(std::string_view path, Object* parent = nullptr);
    /// The instance's root component of type T; when the root has none, the instance is destroyed
    /// again, an error is logged and null returned.
    template <class T>
    static T* Instantiate(std::string_view path, Object* parent = nullptr) {
        Object* root = Instantiate(path, parent);
        if (root == nullptr) {
            return nullptr;
        }
        if (T* component = root->GetComponent<T>()) {
            return component;
        }
        ReportMissingRoot(path);
        Object::DestroyImmediate(root);
        return nullptr;
    }
    /// Builds the prototype in a later frame and hands the root (or null, also when the parent
    /// went in the meantime) to `onDone`, unless `owner` has gone by then.
    static void InstantiateAsync(std::string path, Object* parent, std::function<void(Object*)> onDone,
                                 Lifetime owner = Lifetime::Unbound());

    /// The name a root gets: the last segment of the path.
    static std::string RootName(std::string_view path);

private:
    static void RegisterTyped(std::string path, Builder build, bool active, std::optional<std::type_index> type);
    static std::optional<std::type_index> RootType(std::string_view path);
    static void ReportMissingRoot(std::string_view path);
};

} // namespace Engine
