/*
 * Keeps the loaded configuration and a flat list of its items in one process-wide state. Load
 * fills both, and the accessors and filters read them without loading anything themselves.
 */
#include "Purchases/Inventory/ItemDatabase.h"

#include "Engine/Core/ProcessState.h"
#include "Foundation/Modules/QZUtility.h"

namespace QuillmereGames::TuckeryModule {

namespace {

struct DatabaseState {
    std::shared_ptr<TuckeryConfig> config;
    std::vector<std::shared_ptr<Item>> items;
};

DatabaseState& Shared() {
    // Allocated once and never destroyed, so it stays usable during static destruction; the
    // registered callback empties it in place.
    static DatabaseState& state = *new DatabaseState;
    static const bool registered = [] {
        Engine::ProcessState::Register("Tuckery.ItemDatabase", [] {
            auto& fresh = Shared();
            fresh.config.reset();
            fresh.items.clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

void ItemDatabase::Load() {
    auto& state = Shared();
    state.config = QZUtility::LoadConfig<TuckeryConfig>();
    // Cleared before the null check, so a reload that finds no configuration leaves no items from
    // the previous one.
    state.items.clear();
    if (!state.config) {
        return;
    }
    for (const auto& [id, item] : state.config->itemDatabase.Entries()) {
        // Shares ownership with the configuration: both point to the same Item objects.
        state.items.push_back(item);
    }
}

std::shared_ptr<TuckeryConfig> ItemDatabase::Config() {
    return Shared().config;
}

const std::vector<std::shared_ptr<Item>>& ItemDatabase::GetItems() {
    return Shared().items;
}

std::vector<std::shared_ptr<Item>> ItemDatabase::Filter(const std::function<bool(const Item&)>& predicate) {
    // The explicit <Item> selects the template; a plain Filter(predicate) would prefer this
    // overload and recurse without end.
    return Filter<Item>(predicate);
}

} // namespace QuillmereGames::TuckeryModule
