#pragma once
// Remote configuration: fields of configuration assets marked as remote settings are overridden
// by values from registered providers. Providers register by name and configurations register
// before the module starts; a start first writes the values remembered from the last run into the
// fields (the cache store "Zephyrine", emptied when the application's version changes), collects
// every key's default, starts every provider and, once each has answered (whatever the answer),
// asks each key's provider for its value, remembers it and writes it into the field. A late start
// (after an offline first attempt) only remembers the new values; they reach the fields at the next
// start. Secrets (markers with Sensitive set) appear as "<redacted>" in every line and dump.
//
//     Zephyrine::RegisterService("FirebaseRemoteConfigService", &FirebaseRemoteConfigService::Instance());
//     Zephyrine::RegisterConfig(gameConfig);           // any configuration with RemoteSettings()
//     Zephyrine::Instance().Initialize();              // then WhenReady(...)
//
// No error leaves the module: a field whose value cannot be read, parsed or written keeps its value.
// Main thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/CallbackList.h"
#include "Foundation/Modules/Module.h"
#include "Foundation/RemoteConfig/IRemoteSettingsService.h"
#include "Foundation/RemoteConfig/RemoteConfigBinding.h"
#include "Foundation/RemoteConfig/ZephyrineConfig.h"
#include "Foundation/RemoteConfig/ZephyrineDebugger.h"
#include "Foundation/Storage/Cofferly.h"
#include "Foundation/Storage/StoredValue.h"

namespace QuillmereGames::RemoteConfig {

class Zephyrine : public Module<Zephyrine, ZephyrineConfig, ZephyrineDebugger> {
    friend class Module<Zephyrine, ZephyrineConfig, ZephyrineDebugger>;

public:
    static constexpr std::string_view ClassName = "Zephyrine";
    /// The cache store's id and its entry holding the version that filled it.
    static constexpr std::string_view CacheStoreId = "Zephyrine";
    static constexpr std::string_view VersionKey = "___version___";

    static constexpr std::string_view NullConfigLine = "You can't register a null object!";
    static constexpr std::string_view AlreadyAddedSuffix = " is already added to Zephyrine";
    static constexpr std::string_view RegisteredSuffix = " is registered to Zephyrine";
    static constexpr std::string_view NoServiceLine = "There is no service registered!";
    static constexpr std::string_view ConsentRequiredLine =
        "DataUsageConsentManager is required for Zephyrine. Will continue after DataUsageConsentManager initialization";
    static constexpr std::string_view StartingConfigurationLine = "Starting configuration: {0}";
    static constexpr std::string_view ServiceResultLine = "{0}Initialized service {1}/{2}: {3}; Status: {4}";
    static constexpr std::string_view WaitingLine =
        "Remote variable field \"{0} ({1} - cache id: {2})\" is waiting for configuration with default value: {3}";
    static constexpr std::string_view NoProviderLine = "Remote setting field \"{0}\" doesn't have a provider";
    static constexpr std::string_view InvalidProviderLine =
        "Remote setting field \"{0}\" has an invalid provider! (provider: {1})";
    static constexpr std::string_view ProvidedByLine = "Remote setting field \"{0}\" is provided by {1}";
    static constexpr std::string_view ProvidedLateLine =
        "Remote setting field \"{0}\" is provided by {1} [LATE INITIALIZE - CACHE UPDATE ONLY]";
    static constexpr std::string_view CachedParseLine = "Couldn't parse {0} : {1}";
    static constexpr std::string_view RemoteParseLine = "Couldn't parse {0}: {1}";
    static constexpr std::string_view ReAddingPrefix = "Re-adding ";
    static constexpr std::string_view ReAddingSuffix = " to cache";
    static constexpr std::string_view UpdateCacheLine = "Couldn't update cache";
    static constexpr std::string_view SetValueLine = "Couldn't set value to config field";

    using Module::Initialize;
    using ServiceEntry = std::pair<std::string, IRemoteSettingsService*>;

    /// The logger "Zephyrine".
    std::shared_ptr<Logging::ILog> Logger() const override;

    /// Adds a configuration to the configurations served, once; an empty binding writes
    /// NullConfigLine. A configuration registered after the start is not served in this run.
    static void RegisterConfig(const RemoteConfigBinding& config);
    template <class TConfig>
    static void RegisterConfig(const std::shared_ptr<TConfig>& config) {
        RegisterConfig(RemoteConfigBinding::Of(config));
    }
    /// Adds a provider under `name`; a name already taken keeps the first provider (with a warning).
    /// A provider must live for the rest of the process, as the providers' singletons do.
    static void RegisterService(const std::string& name, IRemoteSettingsService* service);
    /// The providers in registration order.
    static const std::vector<ServiceEntry>& Services();
    /// The provider registered under `name`, or null.
    static IRemoteSettingsService* Service(std::string_view name);
    /// The configurations served (none while the module has no configuration asset).
    static std::vector<RemoteConfigBinding> ConfigList();

    /// The cache store, opened on first use from the preference store without autosave.
    static std::shared_ptr<QuillmereGames::Cofferly> Cofferly();
    /// Cache id -> default value; providers read it.
    const StoredMap& DefaultRemoteVariables() const { return defaultRemoteVariables_; }
    /// The default for `cacheId`, or none.
    static std::optional<StoredValue> DefaultValue(const std::string& cacheId);
    /// Whether the field under this cache id (or remote key) is a secret.
    static bool IsSensitive(const std::string& id);

    /// Writes every default, and every cache entry, at debug level ("key = value").
    void LogDefaultVariables();
    void LogCachedVariables();

    /// Installs the registration steps of the module launch entries and of the start-up chain
    /// (done when this module is linked in; tests that replaced them call it again).
    static bool InstallRegistrations();

protected:
    void Initialize(SetResult setResult) override;

private:
    struct FieldSlot {
        RemoteConfigBinding config;
        BoundRemoteField field;
    };

    Zephyrine() = default;

    void InternalStart();
    void CheckVersion(QuillmereGames::Cofferly& cache);
    void SetUpConfiguration(const RemoteConfigBinding& config, QuillmereGames::Cofferly& cache);
    std::string LoadOrCreateCache(const RemoteConfigBinding& config, const BoundRemoteField& field,
                                  QuillmereGames::Cofferly& cache);
    void StartProviders();
    void OnProviderReady(const std::string& name, std::size_t total, InitializationResult result);
    void AllProvidersReported();
    /// The provider of the field's key, or null after writing why there is none.
    IRemoteSettingsService* ProviderOf(const FieldSlot& slot, std::string& providerName);
    void Sync(const std::shared_ptr<FieldSlot>& slot, bool late);
    void UpdateCache(IRemoteSettingsService& provider, const FieldSlot& slot, QuillmereGames::Cofferly& cache);
    void SyncValue(const FieldSlot& slot, const StoredValue& value);
    void Report(InitializationResult result);

    std::vector<ServiceEntry> services_;
    std::vector<RemoteConfigBinding> pendingConfigs_;
    std::set<std::string, std::less<>> sensitiveIds_;
    StoredMap defaultRemoteVariables_;
    SetResult initEvent_;
    Utilities::CallbackList<void()> lateSyncEvent_;
    Utilities::CallbackList<void()> syncEvent_;
    std::int32_t reported_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::RemoteConfig
