/*
 * Keeps a registry of builders by path and makes live object trees from them on request. A tree
 * record is registered as a builder that calls its Build, so both sorts take the same way through
 * Instantiate: create an inactive root, run the builder, then activate or destroy the result. The
 * deferred form queues that same call on the main thread dispatcher and checks there whether its
 * parent and owner still exist.
 */
#include "Engine/Prototypes/Prototypes.h"

#include <map>
#include <utility>

#include "Engine/Core/Handle.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/ObjectTree.h"

namespace Engine {

namespace {

struct Entry {
    Prototypes::Builder build;
    bool active = true;
    // Empty for tree records and for builders registered without a root type.
    std::optional<std::type_index> rootType;
};

std::map<std::string, Entry, std::less<>>& Registry() {
    // Created at first use, so it does not depend on the order in which static objects are set up.
    // The std::less<> comparison lets a string_view be looked up without making a string.
    static std::map<std::string, Entry, std::less<>> registry;
    return registry;
}

const bool registered = [] {
    ProcessState::Register("Engine::Prototypes", [] { Registry().clear(); });
    return true;
}();

} // namespace

void Prototypes::Register(std::string path, Builder build, bool active) {
    RegisterTyped(std::move(path), std::move(build), active, std::nullopt);
}

void Prototypes::RegisterTyped(std::string path, Builder build, bool active, std::optional<std::type_index> type) {
    // Replaces the whole entry: registering a path again without a root type also drops the type
    // noted before.
    Registry()[std::move(path)] = Entry{std::move(build), active, type};
}

void Prototypes::Register(std::string path, std::shared_ptr<const ObjectTree> tree) {
    if (!tree) {
        DeviceLog::Error("Prototype \"" + path + "\" has no tree");
        return;
    }
    // Read before the call below, where the tree is moved into the builder and the order of the
    // arguments is not fixed.
    const bool active = tree->Root().active;
    Register(
        std::move(path), [tree = std::move(tree)](Object& root) { tree->Build(root); }, active);
}

bool Prototypes::Unregister(std::string_view path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        return false;
    }
    Registry().erase(it);
    return true;
}

bool Prototypes::Has(std::string_view path) {
    return Registry().find(path) != Registry().end();
}

std::optional<std::type_index> Prototypes::RootType(std::string_view path) {
    auto it = Registry().find(path);
    return it != Registry().end() ? it->second.rootType : std::nullopt;
}

std::vector<std::string> Prototypes::Paths() {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : Registry()) {
        paths.push_back(path);
    }
    return paths;
}

std::string Prototypes::RootName(std::string_view path) {
    // "Level/Station 1" gives "Station 1"; a path without "/" is the name as it stands.
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void Prototypes::ReportMissingRoot(std::string_view path) {
    DeviceLog::Error("Prototype \"" + std::string(path) + "\" has no root component of the asked type");
}

Object* Prototypes::Instantiate(std::string_view path, Object* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        DeviceLog::Error("No prototype is registered at \"" + std::string(path) + "\"");
        return nullptr;
    }
    // A copy: the builder may register or replace prototypes while it runs.
    const Entry entry = it->second;
    Object* root = Object::Create(RootName(path), parent);
    if (root == nullptr) {
        return nullptr;
    }
    root->SetActive(false);
    bool built = true;
    if (entry.build) {
        built = SafeCall([&] { entry.build(*root); });
    }
    // A builder may also have destroyed the root without throwing, which counts as a failure too.
    if (!built || root->IsPendingDestroy()) {
        DeviceLog::Error("Prototype \"" + std::string(path) + "\" could not be built");
        Object::DestroyImmediate(root);
        return nullptr;
    }
    if (entry.active) {
        root->SetActive(true);
    }
    return root;
}

void Prototypes::InstantiateAsync(std::string path, Object* parent, std::function<void(Object*)> onDone,
                                  Lifetime owner) {
    // A parent that has gone and a parent never given both end up as a null handle. This flag
    // tells them apart, so that an orphaned instance is not built as a root of the scene.
    const bool hadParent = parent != nullptr;
    MainThreadDispatcher::Enqueue(
        [path = std::move(path), parentHandle = ObjectHandle(parent), hadParent, onDone = std::move(onDone), owner] {
            if (!owner.IsAlive()) {
                return;
            }
            Object* target = parentHandle.Get();
            Object* root = nullptr;
            if (!hadParent || (target != nullptr && !target->IsPendingDestroy())) {
                root = Instantiate(path, target);
            }
            // Asked again because building and activating run other code, which may have ended the
            // owner.
            if (onDone && owner.IsAlive()) {
                onDone(root);
            }
        });
}

} // namespace Engine
