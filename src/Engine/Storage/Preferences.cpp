/*
 * Forwards each static call to one shared PreferenceStore, which is opened when first needed.
 * Store() compares the data folder's generation with the one the store was opened for and replaces
 * the store when they differ. The mutex here guards just the choice of store; the calls themselves
 * run outside it, under the store's own lock.
 */
#include "Engine/Storage/Preferences.h"

#include <memory>
#include <mutex>

#include "Engine/Core/ProcessState.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/PreferenceStore.h"

namespace Engine {

namespace {

struct FacadeState {
    std::mutex mutex;
    std::shared_ptr<PreferenceStore> store;
    std::uint64_t generation = 0;
};

FacadeState& State() {
    static FacadeState state;
    // A static initializer runs once even when threads race, so the close hook is registered a
    // single time, on first use.
    static const bool registered = [] {
        ProcessState::Register("Engine.Preferences", [] { Preferences::Close(); });
        return true;
    }();
    (void)registered;
    return state;
}

// The store of the current data folder; a change of folder closes the old store unsaved.
std::shared_ptr<PreferenceStore> Store() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto generation = DataFolder::Generation();
    if (!state.store || state.generation != generation) {
        // The old store is released before the new one is built, so its database closes first
        // unless a call on another thread still holds it.
        state.store.reset();
        state.store = std::make_shared<PreferenceStore>(DataFolder::Path() / std::string(Preferences::FileName));
        state.generation = generation;
    }
    // The caller's shared_ptr keeps the store alive until its call ends, even if Close runs
    // meanwhile.
    return state.store;
}

} // namespace

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Store()->GetInt(key, defaultValue);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Store()->GetFloat(key, defaultValue);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Store()->GetString(key, defaultValue);
}

bool Preferences::SetInt(std::string_view key, std::int32_t value) {
    return Store()->SetInt(key, value);
}
bool Preferences::SetFloat(std::string_view key, float value) {
    return Store()->SetFloat(key, value);
}
bool Preferences::SetString(std::string_view key, std::string_view value) {
    return Store()->SetString(key, value);
}
bool Preferences::HasKey(std::string_view key) {
    return Store()->HasKey(key);
}
bool Preferences::DeleteKey(std::string_view key) {
    return Store()->DeleteKey(key);
}
bool Preferences::DeleteAll() {
    return Store()->DeleteAll();
}
bool Preferences::Save() {
    return Store()->Save();
}

void Preferences::Close() {
    auto& state = State();
    // The database closes when `closing` goes, outside the facade's lock.
    std::shared_ptr<PreferenceStore> closing;
    {
        std::lock_guard lock(state.mutex);
        // The move leaves state.store null, which is what makes the next Store() open a new one.
        closing = std::move(state.store);
        state.generation = 0;
    }
}

} // namespace Engine
