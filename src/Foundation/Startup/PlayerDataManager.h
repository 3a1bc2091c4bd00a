#pragma once
// The game's general save-data store: one encrypted key-value store (Cofferly) holding the
// player's progress and any value the game keeps, opened by the start-up chain as its first step.
// Where it lives follows GameConfig.DataType: the preference text "<application id>_playerData",
// or the file "playerData.cofferly" in the persistent data folder. With GameConfig.AutoSave every
// Set writes the store; otherwise it is written on every global save event (pause changes, quit)
// and by Save().
//
// Initialize() opens the store and decides the first session and update (PlayerData); it reports
// FailedToInitialize after a load error (the store is then empty, and the first save replaces the
// damaged form, which the store has kept aside) and when the store cannot be opened at all (then
// there is no store, and every access logs "Cofferly is null, ..." and does nothing). A load
// error is logged as "Error loading cofferly: <error>"; once the store is open, a failed save is
// logged as "Error saving cofferly: <error>". A second Initialize() reports Initialized at once and
// changes nothing. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/AsyncSingleton.h"
#include "Foundation/Startup/DataType.h"
#include "Foundation/Startup/GameConfig.h"
#include "Foundation/Storage/Cofferly.h"

namespace QuillmereGames {

class PlayerDataManager : public Utilities::AsyncSingleton<PlayerDataManager> {
    friend class Utilities::AsyncSingleton<PlayerDataManager>;

public:
    static constexpr std::string_view ClassName = "PlayerDataManager";
    /// The id of the file-backed store.
    static constexpr std::string_view FileStoreId = "playerData";
    /// The preference-backed store's id is the application id followed by this.
    static constexpr std::string_view PreferenceStoreSuffix = "_playerData";

    using AsyncSingleton::Initialize;

    /// The logger "PlayerDataManager".
    static std::shared_ptr<Logging::ILog> Logger();
    /// The id of the store for `type`.
    static std::string StoreId(DataType type);
    /// The configuration, loaded on first use and held; null while there is no asset.
    std::shared_ptr<GameConfig> Config();

    /// The stored value, or `defaultValue` when the key is absent (or there is no store). A value
    /// stored with another type throws CofferlyTypeMismatch: read each key with the type written.
    template <Storable T>
    static T Get(std::string_view key, T defaultValue) {
        const Cofferly* store = StoreOrReport(key, "Cofferly is null, returning defaultValue for ");
        return store != nullptr ? store->Get<T>(key, std::move(defaultValue)) : defaultValue;
    }
    static std::string Get(std::string_view key, const char* defaultValue) {
        return Get<std::string>(key, std::string(defaultValue));
    }
    /// Stores the value; written at once only when AutoSave is on.
    template <Storable T>
    static void Set(std::string_view key, const T& value) {
        if (Cofferly* store = StoreOrReport(key, "Cofferly is null, couldn't save ")) {
            store->Set(key, value);
        }
    }
    static void Set(std::string_view key, const char* value) { Set<std::string>(key, std::string(value)); }
    static bool Has(std::string_view key);
    /// Deletes the key in memory; the next save writes the change.
    static void Remove(std::string_view key);
    /// Writes the store now.
    static void Save();

    /// The open store; null before the first Initialize, and when it could not be opened.
    static std::shared_ptr<Cofferly> Store();

protected:
    void Initialize(SetResult setResult) override;

private:
    PlayerDataManager() = default;

    /// The store, or null after logging `nullLine` followed by the key.
    static Cofferly* StoreOrReport(std::string_view key, std::string_view nullLine);
    static void RunVersionCheck();

    SetResult initEvent_;
    std::shared_ptr<GameConfig> config_;
};

} // namespace QuillmereGames
