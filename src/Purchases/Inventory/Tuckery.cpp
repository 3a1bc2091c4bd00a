#include "Purchases/Inventory/Tuckery.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

#include "Engine/Core/Launch.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Runtime/GlobalEventsManager.h"
#include "Foundation/Storage/StoredConvert.h"
#include "Purchases/Inventory/DefaultDataStore.h"
#include "Purchases/Inventory/ItemDatabase.h"
#include "Purchases/Inventory/Models/InventoryPayload.h"

namespace QuillmereGames::TuckeryModule {

namespace {

struct TuckeryState {
    /// Null: DefaultDataStore.
    std::shared_ptr<ITuckeryDataStore> dataStore;
    std::shared_ptr<Cofferly> store;
    InventoryMap inventory;
    InventoryEvent itemAdded;
    InventoryEvent itemRemoved;
    /// A ChangeSet is open.
    bool holding = false;
};

TuckeryState& Shared() {
    static TuckeryState& state = *new TuckeryState;
    static const bool registered = [] {
        Engine::ProcessState::Register("Tuckery", [] {
            auto& fresh = Shared();
            fresh.dataStore.reset();
            fresh.store.reset();
            fresh.inventory = InventoryMap();
            fresh.itemAdded.Clear();
            fresh.itemRemoved.Clear();
            fresh.holding = false;
        });
        return true;
    }();
    (void)registered;
    return state;
}

/// Quantities are 32-bit; sums and differences of two of them are worked out wider and kept
/// within that range, so that no change wraps a large stock around to a negative one.
std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool IsReady() {
    return Tuckery::Instance().Ready();
}

/// The database item of `itemId`, or null.
std::shared_ptr<Item> DatabaseItem(std::string_view itemId) {
    const auto config = Tuckery::Config();
    return config != nullptr ? config->itemDatabase.Find(itemId) : nullptr;
}

bool AutoSaveOn() {
    const auto config = Tuckery::Config();
    return config != nullptr && config->AutoSave;
}

// The database is complete before any module starts; the module's entry then starts the debugger
// and, when the configuration asks for it, the module itself.
constexpr int ItemDatabaseLaunchOrder = -1;

[[maybe_unused]] const bool itemDatabaseLaunch =
    Engine::Launch::Register(ModuleLaunch::BeforeSceneLoad, std::string(ItemDatabase::LaunchEntryName),
                             &ItemDatabase::Load, ItemDatabaseLaunchOrder);

[[maybe_unused]] const bool launch =
    Tuckery::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Skip);

} // namespace

const ItemEntry* InventoryMap::Find(std::string_view itemId) const {
    const auto found = index_.find(itemId);
    return found != index_.end() ? &entries_[found->second].second : nullptr;
}

ItemEntry* InventoryMap::Find(std::string_view itemId) {
    const auto found = index_.find(itemId);
    return found != index_.end() ? &entries_[found->second].second : nullptr;
}

bool InventoryMap::Add(std::string itemId, ItemEntry entry) {
    if (Contains(itemId)) {
        return false;
    }
    index_.emplace(itemId, entries_.size());
    entries_.emplace_back(std::move(itemId), std::move(entry));
    return true;
}

void Tuckery::Initialize(std::shared_ptr<ITuckeryDataStore> dataStore) {
    Shared().dataStore = std::move(dataStore);
    Initialize();
}

std::shared_ptr<Logging::ILog> Tuckery::Logger() const {
    return Logging::LogManager::GetLogger(ClassName);
}

void Tuckery::Initialize(SetResult setResult) {
    auto& state = Shared();
    // The store reads its records on opening, so their classes must be known first.
    RegisterRecordClass<Models::InventoryPayload>();

    const auto logger = Logger();
    state.store = DataStore().GetCofferly([logger](CofferlyError error) {
        if (logger) {
            logger->Error(std::string(LoadErrorText) + std::string(ToString(error)));
        }
    });
    if (!state.store) {
        throw std::runtime_error("The inventory's data store opened no store.");
    }
    state.inventory = InventoryMap();

    const auto payload = state.store->Get<Models::InventoryPayload>(InventoryKey, Models::InventoryPayload{});
    for (const Models::InventoryEntry& stored : payload.items) {
        auto item = DatabaseItem(stored.itemId);
        // Items gone from the database are dropped by the next save; a repeated id (never written
        // by this module) keeps its first quantity.
        if (!item || state.inventory.Contains(stored.itemId)) {
            continue;
        }
        if (logger) {
            logger->DebugFormat(LoadEntryText, stored.itemId, stored.quantity);
        }
        state.inventory.Add(stored.itemId, ItemEntry{stored.quantity, std::move(item)});
    }

    if (!AutoSaveOn()) {
        GlobalEventsManager::Save().Subscribe(&Tuckery::Save);
    }
    setResult(InitializationResult::Initialized);
}

bool Tuckery::HasItem(std::string_view itemId) {
    if (!IsReady()) {
        return false;
    }
    const ItemEntry* entry = Shared().inventory.Find(itemId);
    return entry != nullptr && entry->quantity > 0;
}

std::int32_t Tuckery::GetOwnedQuantity(std::string_view itemId) {
    if (!IsReady()) {
        return 0;
    }
    const ItemEntry* entry = Shared().inventory.Find(itemId);
    return entry != nullptr ? entry->quantity : 0;
}

bool Tuckery::IsMaxCapacity(std::string_view itemId) {
    if (!IsReady()) {
        return false;
    }
    const auto item = DatabaseItem(itemId);
    const ItemEntry* entry = Shared().inventory.Find(itemId);
    if (!item || entry == nullptr) {
        return false;
    }
    const std::int32_t max = item->MaxQuantity();
    return max > 0 && entry->quantity >= max;
}

void Tuckery::AddItem(const std::string& requestedId, std::int32_t quantity) {
    if (!IsReady()) {
        return;
    }
    // Our own copy: the caller's text may live in an entry that a listener's change moves.
    const std::string itemId = requestedId;
    auto item = DatabaseItem(itemId);
    if (!item) {
        return;
    }
    auto& state = Shared();
    const std::int32_t max = item->MaxQuantity();
    std::int32_t announced = quantity;
    if (ItemEntry* entry = state.inventory.Find(itemId)) {
        const std::int64_t sum = static_cast<std::int64_t>(entry->quantity) + quantity;
        entry->quantity = max > 0 ? static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, max)) : ToInt32(sum);
    } else {
        if (max > 0 && quantity > max) {
            announced = max;
        }
        state.inventory.Add(itemId, ItemEntry{announced, std::move(item)});
    }
    Raise(state.itemAdded, itemId, announced);
    SaveIfAutoSave();
}

void Tuckery::RemoveItem(const std::string& requestedId, std::int32_t quantity) {
    if (!IsReady() || !DatabaseItem(requestedId)) {
        return;
    }
    const std::string itemId = requestedId;
    auto& state = Shared();
    ItemEntry* entry = state.inventory.Find(itemId);
    if (entry == nullptr) {
        return;
    }
    const std::int64_t before = entry->quantity;
    const std::int64_t after = std::max<std::int64_t>(before - std::llabs(static_cast<std::int64_t>(quantity)), 0);
    entry->quantity = static_cast<std::int32_t>(after);
    // The entry may move while listeners add items; nothing below reads it again.
    Raise(state.itemRemoved, itemId, ToInt32(before - after));
    SaveIfAutoSave();
}

void Tuckery::SetOwnedQuantity(const std::string& itemId, std::int32_t quantity) {
    const std::int64_t difference = static_cast<std::int64_t>(quantity) - GetOwnedQuantity(itemId);
    if (difference < 0) {
        RemoveItem(itemId, ToInt32(-difference));
    } else if (difference > 0) {
        AddItem(itemId, ToInt32(difference));
    }
}

std::vector<ItemEntry> Tuckery::GetEntries() {
    std::vector<ItemEntry> entries;
    if (!IsReady()) {
        return entries;
    }
    const auto& inventory = Shared().inventory;
    entries.reserve(inventory.Size());
    for (const auto& [itemId, entry] : inventory.Entries()) {
        entries.push_back(entry);
    }
    return entries;
}

void Tuckery::Save() {
    if (Shared().holding) {
        return;
    }
    Write();
}

bool Tuckery::Write() {
    auto& state = Shared();
    if (!IsReady() || !state.store) {
        return false;
    }
    Models::InventoryPayload payload;
    payload.items.reserve(state.inventory.Size());
    for (const auto& [itemId, entry] : state.inventory.Entries()) {
        payload.items.push_back(Models::InventoryEntry{itemId, entry.quantity});
    }
    // Put in place and saved by one explicit save, whether or not the store saves itself on every
    // write, so that the outcome of that one save is known.
    state.store->storedValues.insert_or_assign(std::string(InventoryKey), ToStoredValue(payload));
    return state.store->Save();
}

Tuckery::ChangeSet::ChangeSet() {
    auto& state = Shared();
    if (state.holding) {
        throw std::logic_error("An inventory change set is already open.");
    }
    state.holding = true;
    before_ = state.inventory;
}

Tuckery::ChangeSet::~ChangeSet() {
    if (open_) {
        Engine::SafeCall([this] { Discard(); });
    }
}

bool Tuckery::ChangeSet::Commit() {
    if (open_) {
        open_ = false;
        Shared().holding = false;
    }
    wrote_ = true;
    return Write();
}

void Tuckery::ChangeSet::Discard() {
    auto& state = Shared();
    if (open_) {
        open_ = false;
        state.holding = false;
    }
    InventoryMap changed = std::move(state.inventory);
    state.inventory = before_;
    // The listeners heard every change of the set; they hear it taken back the same way.
    for (const auto& [itemId, entry] : changed.Entries()) {
        const ItemEntry* kept = before_.Find(itemId);
        const std::int64_t difference = static_cast<std::int64_t>(entry.quantity) - (kept ? kept->quantity : 0);
        if (difference > 0) {
            Raise(state.itemRemoved, itemId, ToInt32(difference));
        } else if (difference < 0) {
            Raise(state.itemAdded, itemId, ToInt32(-difference));
        }
    }
    if (wrote_) {
        Write();
    }
}

InventoryEvent& Tuckery::ItemAdded() {
    return Shared().itemAdded;
}

InventoryEvent& Tuckery::ItemRemoved() {
    return Shared().itemRemoved;
}

const InventoryMap& Tuckery::Inventory() {
    return Shared().inventory;
}

ITuckeryDataStore& Tuckery::DataStore() {
    auto& state = Shared();
    if (state.dataStore) {
        return *state.dataStore;
    }
    return DefaultDataStore::Instance();
}

std::shared_ptr<Cofferly> Tuckery::Store() {
    return Shared().store;
}

void Tuckery::Raise(InventoryEvent& event, const std::string& itemId, std::int32_t quantity) {
    // A listener that throws must cost neither the other listeners their notice nor the change its save.
    event.RaiseEach([] { Engine::LogCurrentException(); }, itemId, quantity);
}

void Tuckery::SaveIfAutoSave() {
    if (AutoSaveOn()) {
        Save();
    }
}

} // namespace QuillmereGames::TuckeryModule
