/*
 * Keeps mounted controllers in a vector of keys, each with its handles in mount order, so lookups
 * are linear scans and the order of keys survives. The mount templates in the header take the
 * root, loader and manager from here and then call Register. Removal and cleaning both drop a key
 * along with its last entry, which is why a key that exists has at least one entry, live or dead.
 */
#include "UI/Framework/Ravensk.h"

#include <algorithm>

#include "Engine/Device/DeviceLog.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Framework/FrameworkErrors.h"
#include "UI/Framework/ResourcesUiLoader.h"
#include "UI/Framework/SimpleObjectManager.h"

namespace QuillmereGames::RavenskCore {

Engine::Object* Ravensk::UiRoot() {
    if (!defaultRoot || defaultRoot->IsPendingDestroy()) {
        defaultRoot = Engine::Object::FindWithTag(UIRootTag);
    }
    if (!defaultRoot) {
        throw MissingReferenceError(
            "Default root is not assigned in Ravensk and cannot find an object with \"UIRoot\" tag.");
    }
    return defaultRoot.Get();
}

// Created at the first read, so a loader set earlier is used instead. Setting a null one brings
// the default back at the next read; Manager() works the same way.
IUiLoader& Ravensk::Loader() {
    if (!loader_) {
        loader_ = std::make_shared<ResourcesUiLoader>();
    }
    return *loader_;
}

IObjectManager& Ravensk::Manager() {
    if (!manager_) {
        manager_ = std::make_shared<SimpleObjectManager>();
    }
    return *manager_;
}

void Ravensk::Register(const std::string& name, Controller<>* controller) {
    for (auto& key : activeControllers_) {
        if (key.key == name) {
            key.entries.emplace_back(controller);
            return;
        }
    }
    activeControllers_.push_back(KeyEntries{name, Entries{Engine::Handle<Controller<>>(controller)}});
}

const Ravensk::Entries* Ravensk::FindList(const std::string& key) const {
    for (const auto& entry : activeControllers_) {
        if (entry.key == key) {
            return &entry.entries;
        }
    }
    return nullptr;
}

bool Ravensk::Remove(const Engine::Handle<Controller<>>& instance) {
    for (auto key = activeControllers_.begin(); key != activeControllers_.end(); ++key) {
        auto found = std::find(key->entries.begin(), key->entries.end(), instance);
        if (found == key->entries.end()) {
            continue;
        }
        key->entries.erase(found);
        if (key->entries.empty()) {
            // Erasing the key invalidates the loop's iterators, so the function must return
            // without another step.
            activeControllers_.erase(key);
        }
        return true;
    }
    return false;
}

void Ravensk::Unmount(const Engine::Handle<Controller<>>& instance) {
    // The registry the game sees is the one to take the entry out of; without one (shutting down)
    // the copy is still destroyed.
    if (Ravensk* registry = Instance()) {
        registry->Remove(instance);
    }
    // This object's manager destroys the copy, even when Instance() gave a different registry for
    // the removal.
    Manager().Dispose(instance);
}

void Ravensk::Unmount(const std::string& name) {
    const Entries* list = FindList(name);
    if (list == nullptr) {
        return;
    }
    // Each Unmount below erases from the registered list and finally its key, which would leave
    // `list` dangling; the loop therefore walks a copy.
    const Entries snapshot = *list;
    for (const auto& entry : snapshot) {
        Unmount(entry);
    }
}

void Ravensk::CleanNullified() {
    // Names are copied because cleaning a key may erase it from the vector being walked.
    std::vector<std::string> keys = Keys();
    for (const auto& key : keys) {
        CleanNullified(key);
    }
}

void Ravensk::CleanNullified(const std::string& key) {
    auto found = std::find_if(activeControllers_.begin(), activeControllers_.end(),
                              [&](const KeyEntries& entry) { return entry.key == key; });
    if (found == activeControllers_.end()) {
        return;
    }
    Entries& entries = found->entries;
    // Runs from the back, so an erase shifts only entries already checked. With live, dead, dead,
    // i = 3 and i = 2 erase indexes 2 and 1, and i = 1 keeps index 0.
    for (std::size_t i = entries.size(); i > 0; --i) {
        if (IsDead(entries[i - 1])) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i - 1));
        }
    }
    if (entries.empty()) {
        activeControllers_.erase(found);
    }
}

std::size_t Ravensk::EntryCount(const std::string& key) const {
    const Entries* list = FindList(key);
    return list != nullptr ? list->size() : 0;
}

std::vector<std::string> Ravensk::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(activeControllers_.size());
    for (const auto& entry : activeControllers_) {
        keys.push_back(entry.key);
    }
    return keys;
}

void Ravensk::ReportNotLoaded(const std::string& name) {
    Engine::DeviceLog::Error(name + " cannot not be loaded.");
}

void Ravensk::ReportNotSpawned(const std::string& name) {
    Engine::DeviceLog::Error(name + " cannot not be spawned.");
}

void Ravensk::MoveUnder(Controller<>& controller, Engine::Object* root) {
    Engine::Object* object = controller.GetObject();
    if (auto* rect = Engine::RectTransform::Of(object)) {
        rect->SetParent(root, true);
    } else {
        object->SetParent(root);
    }
}

} // namespace QuillmereGames::RavenskCore
