/*
 * Opens the one player-data store at start-up and routes the static reads, writes and saves to it.
 * Initialize picks the store from the configuration, opens it, runs the version check if loading
 * raised no error, and only then reports its result, so whoever is told finds the check already
 * done. The store sits in process-wide state rather than in the instance, which is how the static
 * accessors reach it.
 */
#include "Foundation/Startup/PlayerDataManager.h"

#include <exception>
#include <utility>

#include "Engine/Core/ProcessState.h"
#include "Engine/Device/Device.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/QZUtility.h"
#include "Foundation/Runtime/GlobalEventsManager.h"
#include "Foundation/Startup/DottedVersion.h"
#include "Foundation/Startup/PlayerData.h"

namespace QuillmereGames {

namespace {

struct PlayerDataStore {
    std::shared_ptr<Cofferly> cofferly;
    bool savesOnGlobalEvent = false;
};

PlayerDataStore& StoreState() {
    static PlayerDataStore& state = *new PlayerDataStore;
    static const bool registered = [] {
        Engine::ProcessState::Register("Foundation.PlayerDataManager", [] {
            auto& fresh = StoreState();
            fresh.cofferly.reset();
            fresh.savesOnGlobalEvent = false;
        });
        return true;
    }();
    (void)registered;
    return state;
}

constexpr std::string_view LoadErrorLine = "Error loading cofferly: {0}";
constexpr std::string_view SaveErrorLine = "Error saving cofferly: {0}";

} // namespace

std::shared_ptr<Logging::ILog> PlayerDataManager::Logger() {
    return Logging::LogManager::GetLogger(ClassName);
}

std::string PlayerDataManager::StoreId(DataType type) {
    if (type == DataType::PersistentData) {
        return std::string(FileStoreId);
    }
    return Engine::Device::ApplicationId() + std::string(PreferenceStoreSuffix);
}

// A failed load leaves config_ null, so the next call tries again; once loaded, the same object is
// returned from then on.
std::shared_ptr<GameConfig> PlayerDataManager::Config() {
    if (!config_) {
        config_ = QZUtility::LoadConfig<GameConfig>();
    }
    return config_;
}

std::shared_ptr<Cofferly> PlayerDataManager::Store() {
    return StoreState().cofferly;
}

// The key is appended directly to nullLine, so callers end that text with a space: removing
// "Level" without a store logs "Cofferly is null, couldn't remove Level".
Cofferly* PlayerDataManager::StoreOrReport(std::string_view key, std::string_view nullLine) {
    Cofferly* store = StoreState().cofferly.get();
    if (store == nullptr) {
        Logger()->Error(std::string(nullLine) + std::string(key));
    }
    return store;
}

bool PlayerDataManager::Has(std::string_view key) {
    const Cofferly* store = StoreOrReport(key, "Cofferly is null, returning false for ");
    return store != nullptr && store->Has(key);
}

void PlayerDataManager::Remove(std::string_view key) {
    if (Cofferly* store = StoreOrReport(key, "Cofferly is null, couldn't remove ")) {
        if (const auto found = store->storedValues.find(key); found != store->storedValues.end()) {
            store->storedValues.erase(found);
        }
    }
}

void PlayerDataManager::Save() {
    Cofferly* store = StoreState().cofferly.get();
    if (store == nullptr) {
        Logger()->Error("Cofferly is null, couldn't save cofferly");
        return;
    }
    store->Save();
}

void PlayerDataManager::Initialize(SetResult setResult) {
    initEvent_ = std::move(setResult);
    auto& state = StoreState();
    if (state.cofferly) {
        initEvent_(InitializationResult::Initialized);
        return;
    }
    const auto config = Config();
    if (!config) {
        // Without the asset the store's place is unknown; opening a guessed one could hide the
        // player's real data behind an empty store.
        Logger()->Error("GameConfig is missing (Config/GameConfig); the player data cannot be opened.");
        initEvent_(InitializationResult::FailedToInitialize);
        return;
    }
    // Shared with the handler below, which is passed to the store and could be held past the end
    // of this function; a captured reference to a local would then dangle.
    auto errorOnCofferly = std::make_shared<bool>(false);
    // The flag keeps Save from being subscribed a second time when Initialize runs again after an
    // open that left no store.
    if (!config->AutoSave && !state.savesOnGlobalEvent) {
        GlobalEventsManager::Save().Subscribe(&PlayerDataManager::Save);
        state.savesOnGlobalEvent = true;
    }
    CofferlyErrorHandler onError = [errorOnCofferly](CofferlyError error) {
        *errorOnCofferly = true;
        Logger()->ErrorFormat(LoadErrorLine, std::string(ToString(error)));
    };
    const std::string id = StoreId(config->DataType);
    // Errors arrive in two ways: the store calls onError while opening, or the open throws. Both
    // set errorOnCofferly, but after a throw the assignment never happens and state.cofferly stays
    // null.
    try {
        state.cofferly = config->DataType == DataType::PersistentData
                             ? Cofferly::PersistentPath(id, onError, config->AutoSave)
                             : Cofferly::PlayerPrefs(id, onError, config->AutoSave);
    } catch (const std::exception& error) {
        // A file that exists but cannot be read stays untouched: no store is opened over it.
        *errorOnCofferly = true;
        Logger()->Error(Utilities::Format(LoadErrorLine, std::string(ToString(CofferlyError::Unknown))), error);
    }
    // The new handler leaves errorOnCofferly alone, so a save that fails inside the version check
    // is logged but does not change the result reported below.
    if (state.cofferly) {
        // From here on the store reports only its saves (the version check's included).
        state.cofferly->ErrorCallback = [](CofferlyError error) {
            Logger()->ErrorFormat(SaveErrorLine, std::string(ToString(error)));
        };
    }
    // Skipped after a load error: with the stored keys gone, the FirstSession default of true
    // would make a returning player look new.
    if (!*errorOnCofferly) {
        RunVersionCheck();
    }
    initEvent_(*errorOnCofferly ? InitializationResult::FailedToInitialize : InitializationResult::Initialized);
}

// Compares the stored version with the running one, then records the outcome. With "1.2.0" stored,
// "1.3.0" running and FirstSession stored as false, it writes "1.3.0" and decides (false, true,
// "1.2.0"). On a fresh store both keys are absent: the stored version defaults to the running one,
// so nothing counts as updated, and the decision is (true, false, "").
void PlayerDataManager::RunVersionCheck() {
    const std::string running = Engine::Device::Version();
    const std::string storedText = Get<std::string>(PlayerData::AppVersionKey, running);
    const auto stored = DottedVersion::Parse(storedText);
    const auto current = DottedVersion::Parse(running);
    // Returns before anything is written, so the stored version text is kept and the session stays
    // undecided.
    if (!stored || !current) {
        return;
    }
    // A downgrade is not an update, yet the lower version is still stored next. Going from "1.3.0"
    // to "1.2.0" and back therefore counts as an update on the way up.
    const bool updated = *current > *stored;
    Set<std::string>(PlayerData::AppVersionKey, running);
    const bool isFirstSession = Get<bool>(PlayerData::FirstSessionKey, true);
    if (!updated && !isFirstSession) {
        PlayerData::Decide(false, false, {});
        return;
    }
    Set<bool>(PlayerData::FirstSessionKey, false);
    PlayerData::Decide(isFirstSession, updated, updated ? stored->ToString() : std::string());
}

} // namespace QuillmereGames
