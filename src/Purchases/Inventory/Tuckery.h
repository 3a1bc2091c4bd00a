#pragma once
// The item inventory: how many of each item of the database the player owns. Quantities change
// only through AddItem, RemoveItem and SetOwnedQuantity, within each item's maximum; every change
// is announced (ItemAdded, ItemRemoved) and kept in the encrypted store "tuckery", at once when the
// configuration says AutoSave, else on the global save signal (quit and pause changes).
//
//     Tuckery::Instance().WhenReady([](InitializationResult) { ... });   // wait before changing
//     Tuckery::AddItem(TuckeryItemIds::Coinpack1, 1);
//     if (Tuckery::HasItem(TuckeryItemIds::Noads)) ...
//     Tuckery::ItemAdded().Subscribe(InventoryEventDelegate(this, &Shop::OnItemAdded));
//
// Until the module is Initialized every query answers false, 0 or nothing and every change and
// save is ignored without a message. Ids the database does not know are ignored the same way. A
// stored inventory that cannot be read is logged ("Error loading tuckery cofferly: CorruptedFile"),
// kept aside by the store and replaced by an empty inventory. Listeners run inside the change,
// after the quantity changed and before the save; one that throws is logged and does not stop the
// others or the save. Main thread only; subscribing is safe from any thread.
//
// Changes that belong together (the grant of a purchase) go into a ChangeSet: none of them is saved
// on its own, one save stores them all, and a set that does not hold is taken back whole.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/Module.h"
#include "Foundation/Storage/Cofferly.h"
#include "Purchases/Inventory/ITuckeryDataStore.h"
#include "Purchases/Inventory/ItemEntry.h"
#include "Purchases/Inventory/TuckeryConfig.h"
#include "Purchases/Inventory/TuckeryDebugger.h"

namespace QuillmereGames::TuckeryModule {

/// The event of an added or removed item: (item id, quantity).
using InventoryEvent = Utilities::GameEvent<std::string, std::int32_t>;
/// A listener of ItemAdded or ItemRemoved.
using InventoryEventDelegate = InventoryEvent::Callback;

/// The inventory's entries by item id, in the order they were created. An entry stays once made.
class InventoryMap {
public:
    /// The entry of `itemId`, or null.
    const ItemEntry* Find(std::string_view itemId) const;
    ItemEntry* Find(std::string_view itemId);
    bool Contains(std::string_view itemId) const { return Find(itemId) != nullptr; }
    /// Adds an entry; false (nothing changed) when `itemId` has one.
    bool Add(std::string itemId, ItemEntry entry);
    /// Item ids and entries in creation order.
    const std::vector<std::pair<std::string, ItemEntry>>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    std::vector<std::pair<std::string, ItemEntry>> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

class Tuckery : public Module<Tuckery, TuckeryConfig, TuckeryDebugger> {
    friend class Module<Tuckery, TuckeryConfig, TuckeryDebugger>;

public:
    static constexpr std::string_view ClassName = "Tuckery";
    /// The store value that holds the InventoryPayload.
    static constexpr std::string_view InventoryKey = "inventory";
    /// Followed by the error's name.
    static constexpr std::string_view LoadErrorText = "Error loading tuckery cofferly: ";
    static constexpr std::string_view LoadEntryText = "Load inventory entry: {0} - {1}";

    /// The logger's declared levels (console, file, report).
    static inline const Logging::AddToLoggerConfigAttribute LoggerDeclaration{
        std::string(ClassName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using Module::Initialize;

    /// Replaces the data store (null: DefaultDataStore again), then starts the module (Initialize()).
    void Initialize(std::shared_ptr<ITuckeryDataStore> dataStore);

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// Ready, an entry for the item and a quantity above 0.
    static bool HasItem(std::string_view itemId);
    /// The entry's quantity when ready and the entry exists; else 0.
    static std::int32_t GetOwnedQuantity(std::string_view itemId);
    /// Ready, a database item with a maximum above 0, an entry and a quantity at least that maximum.
    static bool IsMaxCapacity(std::string_view itemId);

    /// Adds `quantity` (may be negative): an existing entry takes the sum, kept within 0 and the
    /// item's maximum when it has one, and ItemAdded carries `quantity` as asked; a new entry takes
    /// `quantity` cut to the maximum (no lower limit), and ItemAdded carries what it took.
    static void AddItem(const std::string& itemId, std::int32_t quantity);
    /// Removes |quantity| from an existing entry, down to 0 at most; ItemRemoved carries the old
    /// quantity minus the new one.
    static void RemoveItem(const std::string& itemId, std::int32_t quantity);
    /// Adds or removes the difference between `quantity` and the owned quantity.
    static void SetOwnedQuantity(const std::string& itemId, std::int32_t quantity);
    /// The entries in creation order, as they are now; empty when not ready.
    static std::vector<ItemEntry> GetEntries();
    /// Writes the inventory to the store and has it persisted; nothing when not ready or while a
    /// ChangeSet is open.
    static void Save();

    /// Changes kept together. While a set is open the inventory saves nothing by itself, whatever
    /// AutoSave says and whatever the global save signal asks. Commit() saves once and tells
    /// whether that save reached storage. Discard() puts every entry back as it was when the set
    /// opened, announcing each difference (ItemRemoved for what goes, ItemAdded for what comes
    /// back), and, when the set had written, writes that state over what it wrote; a set that ends
    /// neither committed nor discarded is discarded. One set at a time.
    class ChangeSet {
    public:
        /// Opens the set; throws std::logic_error while another one is open.
        ChangeSet();
        ~ChangeSet();
        ChangeSet(const ChangeSet&) = delete;
        ChangeSet& operator=(const ChangeSet&) = delete;

        /// Closes the set with one save; true when the inventory's stored form is in place (false
        /// when the module is not ready or the store could not write).
        bool Commit();
        /// Takes the set's changes back (also after a Commit).
        void Discard();

    private:
        InventoryMap before_;
        bool open_ = true;
        bool wrote_ = false;
    };

    static InventoryEvent& ItemAdded();
    static InventoryEvent& ItemRemoved();

    /// The inventory in memory (empty until the start).
    static const InventoryMap& Inventory();
    /// The data store the next start opens.
    static ITuckeryDataStore& DataStore();
    /// The store opened by the start; null before it.
    static std::shared_ptr<Cofferly> Store();

protected:
    void Initialize(SetResult setResult) override;

private:
    Tuckery() = default;

    static void Raise(InventoryEvent& event, const std::string& itemId, std::int32_t quantity);
    /// Writes the payload and has the store persist it; true when the stored form is in place.
    static bool Write();
    /// Saves after a change when AutoSave is on.
    static void SaveIfAutoSave();
};

} // namespace QuillmereGames::TuckeryModule
