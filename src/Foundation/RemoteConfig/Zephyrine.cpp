/*
 * Overrides marked configuration fields with remote values, with a local cache between the two.
 * Configurations and providers are registered first; Initialize waits for the consent module's
 * outcome, then InternalStart checks the cache's version, loads cached values into the fields and
 * starts the providers. Once each started provider has answered, a handler per field copies the
 * provider's value into the cache and, unless the start was late, from the cache into the field;
 * then the cache is saved and the result reported. The module instance holds registrations,
 * defaults and handlers, while the cache sits in a process-wide slot.
 */
#include "Foundation/RemoteConfig/Zephyrine.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Device/Device.h"
#include "Engine/Json/JsonReader.h"
#include "Foundation/Logging/Extensions.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/RemoteConfig/ZephyrineUtility.h"
#include "Foundation/Startup/StartupLinks.h"
#include "Foundation/Startup/StartupModules.h"

namespace QuillmereGames::RemoteConfig {

namespace {

// These two constants exist for the side effects of their initializers, which hook the module into
// the launch without an explicit call.
[[maybe_unused]] const bool launchEntry =
    Zephyrine::DeclareLaunchEntry(ModuleLaunch::AfterSceneLoad, RemoteConfigRegistration::Skip);
[[maybe_unused]] const bool registrations = Zephyrine::InstallRegistrations();

// The mutex guards the pointer, not the contents of the store it points to.
struct StoreSlot {
    std::mutex mutex;
    std::shared_ptr<QuillmereGames::Cofferly> store;
};

// The slot is allocated once and never deleted, so it stays usable while other static objects are
// being destroyed. The reset callback calls Store() again, so it must not run during Register
// itself: re-entering the initialization of a local static is undefined behaviour.
StoreSlot& Store() {
    static StoreSlot& slot = *new StoreSlot;
    static const bool registered = [] {
        Engine::ProcessState::Register("Foundation.Zephyrine.Cofferly", [] {
            auto& fresh = Store();
            std::lock_guard lock(fresh.mutex);
            fresh.store.reset();
        });
        return true;
    }();
    (void)registered;
    return slot;
}

/// The exception line of remote configuration: Fatal, with the error, through the error's logger.
void WriteException(const std::exception& error, const std::string& line) {
    Engine::SafeCall([&] {
        if (const auto* own = dynamic_cast<const ZephyrineError*>(&error)) {
            Logging::Extensions::Log(*own, line);
        } else {
            Logging::Extensions::Log(error, line);
        }
    });
}

// Needs a non-null pointer, since rethrowing a null exception_ptr is undefined. Something thrown
// that is not a std::exception has no message to show, so a ZephyrineError stands in for it.
void WriteException(const std::exception_ptr& error, const std::string& line) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        WriteException(thrown, line);
    } catch (...) {
        WriteException(ZephyrineError("unknown error"), line);
    }
}

/// The JSON reader's errors quote the text they stopped at; for a secret the line carries an error
/// that says only what went wrong.
void WriteParseException(const std::exception& error, bool sensitive, const std::string& line) {
    if (sensitive) {
        WriteException(ZephyrineError("the text is not JSON of the field's type"), line);
    } else {
        WriteException(error, line);
    }
}

} // namespace

std::shared_ptr<Logging::ILog> Zephyrine::Logger() const {
    return Logging::LogManager::GetLogger(ClassName);
}

// Both hooks end in RegisterConfig. The module hook ignores its first argument because the binding
// already identifies the asset.
bool Zephyrine::InstallRegistrations() {
    ModuleLaunch::SetRemoteConfigRegistration(
        [](const std::shared_ptr<ModuleConfig>&, const RemoteConfigBinding& binding) { RegisterConfig(binding); });
    StartupLinks::SetRemoteConfigRegistration(
        [](const std::shared_ptr<GameConfig>& config) { RegisterConfig(RemoteConfigBinding::Of(config)); });
    return true;
}

// Works before the module's own asset can be read: the binding then waits in pendingConfigs_ until
// ConfigList merges it. Registering the same asset twice keeps the first entry, so its fields do
// not get two sets of handlers.
void Zephyrine::RegisterConfig(const RemoteConfigBinding& config) {
    Zephyrine& module = Instance();
    if (config.Empty()) {
        module.Logger()->Error(NullConfigLine);
        return;
    }
    // Marks secrets before anything of this configuration is logged, because the log lines ask
    // IsSensitive by cache id. The id must be built from the same three parts as in
    // LoadOrCreateCache and SyncValue, or a secret's value would be printed.
    for (const BoundRemoteField& field : config.Fields()) {
        if (field.marker.Sensitive) {
            module.sensitiveIds_.insert(
                ZephyrineUtility::GetCacheId(field.marker.Name, config.ClassName(), field.fieldName));
        }
    }
    const auto moduleConfig = Config();
    auto& list = moduleConfig ? moduleConfig->ConfigLists : module.pendingConfigs_;
    const bool known = std::any_of(list.begin(), list.end(),
                                   [&config](const RemoteConfigBinding& other) { return other.SameAsset(config); });
    if (!known) {
        list.push_back(config);
    }
}

// Keeps the raw pointer without owning it, so the provider must outlive its use here. The first
// registration of a name wins, a later one only logs a warning, and null is ignored. The order of
// registration is the order in which StartProviders starts them.
void Zephyrine::RegisterService(const std::string& name, IRemoteSettingsService* service) {
    if (service == nullptr) {
        return;
    }
    Zephyrine& module = Instance();
    if (Service(name) != nullptr) {
        module.Logger()->Warn(name + std::string(AlreadyAddedSuffix));
        return;
    }
    module.services_.emplace_back(name, service);
    module.Logger()->Debug(name + std::string(RegisteredSuffix));
}

const std::vector<Zephyrine::ServiceEntry>& Zephyrine::Services() {
    return Instance().services_;
}

IRemoteSettingsService* Zephyrine::Service(std::string_view name) {
    for (const auto& entry : Instance().services_) {
        if (entry.first == name) {
            return entry.second;
        }
    }
    return nullptr;
}

// Returns a copy, so a caller can loop over it while another configuration is being registered.
// The duplicate check is repeated for pending entries because the same asset may since have been
// added directly: a list of A with A and B pending becomes A, B.
std::vector<RemoteConfigBinding> Zephyrine::ConfigList() {
    Zephyrine& module = Instance();
    const auto moduleConfig = Config();
    if (!moduleConfig) {
        return module.pendingConfigs_;
    }
    if (!module.pendingConfigs_.empty()) {
        // Registered while the asset could not be read; they join the list in their order.
        for (auto& pending : module.pendingConfigs_) {
            auto& list = moduleConfig->ConfigLists;
            if (std::none_of(list.begin(), list.end(),
                             [&pending](const RemoteConfigBinding& other) { return other.SameAsset(pending); })) {
                list.push_back(pending);
            }
        }
        module.pendingConfigs_.clear();
    }
    return moduleConfig->ConfigLists;
}

// Creates the store on first use and again after the slot was reset. The shared pointer keeps a
// store alive for a caller that still holds it when the slot is cleared.
std::shared_ptr<QuillmereGames::Cofferly> Zephyrine::Cofferly() {
    auto& slot = Store();
    std::lock_guard lock(slot.mutex);
    if (!slot.store) {
        slot.store = QuillmereGames::Cofferly::PlayerPrefs(std::string(CacheStoreId), nullptr, false);
    }
    return slot.store;
}

std::optional<StoredValue> Zephyrine::DefaultValue(const std::string& cacheId) {
    const auto& defaults = Instance().defaultRemoteVariables_;
    const auto found = defaults.find(cacheId);
    if (found == defaults.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool Zephyrine::IsSensitive(const std::string& id) {
    return Instance().sensitiveIds_.contains(id);
}

void Zephyrine::LogDefaultVariables() {
    for (const auto& entry : defaultRemoteVariables_) {
        Logger()->Debug(ZephyrineUtility::EntryLine(entry.first, entry.second, IsSensitive(entry.first)));
    }
}

void Zephyrine::LogCachedVariables() {
    const auto cache = Cofferly();
    for (const auto& entry : cache->storedValues) {
        Logger()->Debug(ZephyrineUtility::EntryLine(entry.first, entry.second, IsSensitive(entry.first)));
    }
}

// Keeps the callback for Report, which may run much later, after the consent module and the
// providers have answered.
void Zephyrine::Initialize(SetResult setResult) {
    initEvent_ = std::move(setResult);
    if (services_.empty()) {
        Logger()->Error(NoServiceLine);
        // The reason is set before reporting, so whoever receives the failure can already read it.
        SetFailureReason(Reason::NoService);
        Report(InitializationResult::FailedToInitialize);
        return;
    }
    const StartupModule consent = StartupModules::Get(ModuleType::DataUsageConsentManager);
    if (!consent) {
        // A build without the consent module has nothing to wait for.
        InternalStart();
        return;
    }
    if (consent.handler->State().Value() != InitializationResult::Initialized) {
        Logger()->Warn(ConsentRequiredLine);
    }
    // The outcome's value is ignored: a failed consent module also lets the start go on. The
    // callback captures this, so it is bound to the lifetime guard in case the module is gone by
    // the time the answer comes.
    consent.waiter->WhenReady(
        ReadyCallback([this](InitializationResult) { InternalStart(); }).BoundTo(Utilities::LifetimeGuard(alive_)));
}

// The order matters. The version check may empty the cache, so it precedes reading it; the fields
// are set up before the providers start, because providers that answer at once can trigger the
// sync handlers from inside StartProviders.
void Zephyrine::InternalStart() {
    const auto cache = Cofferly();
    CheckVersion(*cache);
    for (const RemoteConfigBinding& config : ConfigList()) {
        if (config.Expired()) {
            continue;
        }
        Logger()->InfoFormat(StartingConfigurationLine, config.ClassName());
        SetUpConfiguration(config, *cache);
    }
    StartProviders();
}

// Drops values cached by another version, whose fields and defaults may differ. With "1.0" stored
// and "1.1" running, everything is cleared and "1.1" is written; the version must be set after the
// clear or it would be erased too. A cache without a version entry reads as an empty string and is
// treated the same way.
void Zephyrine::CheckVersion(QuillmereGames::Cofferly& cache) {
    std::string stored;
    try {
        stored = cache.Get<std::string>(VersionKey, std::string());
    } catch (const std::exception&) {
        // A version entry of another kind names no version: the cache is from an unknown build.
        stored.clear();
    }
    const std::string version = Engine::Device::Version();
    if (stored != version) {
        cache.storedValues.clear();
        cache.Set(VersionKey, version);
    }
}

// Cached values reach the field first, through LoadOrCreateCache, and the default is extracted
// afterwards, so it reflects the field as it stands after the cache was applied.
void Zephyrine::SetUpConfiguration(const RemoteConfigBinding& config, QuillmereGames::Cofferly& cache) {
    for (const BoundRemoteField& field : config.Fields()) {
        const std::string cacheId = LoadOrCreateCache(config, field, cache);
        if (cacheId.empty()) {
            continue;
        }
        const auto existing = defaultRemoteVariables_.find(cacheId);
        // If fields share an id, the first one supplies the default and a later one replaces it
        // only when marked UseAsDefault. With values 1, 2 (marked) and 3, the default goes from 1
        // to 2 and stays 2.
        if (existing == defaultRemoteVariables_.end() || field.marker.UseAsDefault) {
            try {
                defaultRemoteVariables_[cacheId] = ZephyrineUtility::ExtractValue(field, field.marker.ParserType);
            } catch (const std::exception& error) {
                WriteException(error, std::string(UpdateCacheLine));
            }
        }
        // The lookup is repeated because a failed extraction leaves no entry: the right side of
        // the assignment is evaluated before operator[] would insert one.
        const auto held = defaultRemoteVariables_.find(cacheId);
        const std::string shown = held == defaultRemoteVariables_.end()
                                      ? std::string()
                                      : ZephyrineUtility::ValueText(held->second, IsSensitive(cacheId));
        Logger()->DebugFormat(WaitingLine, field.marker.Name, field.fieldName, cacheId, shown);

        // Both handlers share one copy of the binding and field. The binding does not own the
        // asset, so Sync has to check for expiry. Both are added now because only
        // AllProvidersReported knows whether the start turned out late.
        auto slot = std::make_shared<FieldSlot>(FieldSlot{config, field});
        lateSyncEvent_.Add(Utilities::Delegate<void()>([this, slot] { Sync(slot, true); }));
        syncEvent_.Add(Utilities::Delegate<void()>([this, slot] { Sync(slot, false); }));
    }
}

// Without a cache entry, the field's value is copied into the cache; with one, the cached value is
// written to the field. Either way the id is returned, even after an error, so the caller still
// sets up the default and the handlers.
std::string Zephyrine::LoadOrCreateCache(const RemoteConfigBinding& config, const BoundRemoteField& field,
                                         QuillmereGames::Cofferly& cache) {
    const std::string id = ZephyrineUtility::GetCacheId(field.marker.Name, config.ClassName(), field.fieldName);
    const bool sensitive = IsSensitive(id);
    const Parser parser = field.marker.ParserType;
    const auto found = cache.storedValues.find(id);
    try {
        if (found == cache.storedValues.end()) {
            cache.storedValues[id] = ZephyrineUtility::ExtractValue(field, parser);
            return id;
        }
        StoredValue value = found->second;
        // UpdateCache stores null when a provider has no value, so a later start can find one
        // here; a string field takes it as empty text. Only the local copy changes, not the cache
        // entry.
        if (value.IsNull() && field.valueType == RemoteValueType::String) {
            value = StoredValue(std::string());
        }
        if (parser == Parser::JSON) {
            const auto* text = value.TryGet<std::string>();
            // Null or empty text means there is no JSON to apply, so the field keeps its value.
            if (value.IsNull() || (text != nullptr && text->empty())) {
                return id;
            }
            // Errors in JSON text stay inside this inner try: they are logged and the cache entry
            // is left as it is, unlike other mismatches, which reach the outer catch and have
            // their entry replaced.
            try {
                if (text == nullptr) {
                    throw ZephyrineError("the cached value of " + field.fieldName + " is not JSON text");
                }
                const auto parsed = Engine::JsonReader::Parse(*text);
                if (!field.write(parsed)) {
                    throw ZephyrineError("the cached JSON text does not fit the field " + field.fieldName);
                }
            } catch (const std::exception& error) {
                WriteParseException(
                    error, sensitive,
                    Utilities::Format(CachedParseLine, field.fieldName, ZephyrineUtility::ValueText(value, sensitive)));
            }
            return id;
        }
        if (field.valueType == RemoteValueType::Enumeration) {
            // A number the enumeration refuses is thrown to the outer catch, while a value that
            // cannot be read as the field's number is replaced below without logging an error.
            if (const auto number = ZephyrineUtility::FieldValue(value, field.valueType, false)) {
                if (!field.write(*number)) {
                    throw ZephyrineError("the enumeration field " + field.fieldName + " refused the cached number");
                }
                return id;
            }
            // Another width or kind than the module writes: the field's own number replaces it.
            const StoredValue current = ZephyrineUtility::ExtractValue(field, parser);
            cache.storedValues[id] = current;
            field.write(ZephyrineUtility::ToJson(current));
            return id;
        }
        const auto fieldValue = ZephyrineUtility::FieldValue(value, field.valueType, false);
        if (!fieldValue || !field.write(*fieldValue)) {
            throw ZephyrineError("the cached value does not fit the field " + field.fieldName);
        }
        return id;
    } catch (const std::exception& error) {
        WriteException(error, std::string(ReAddingPrefix) + field.marker.Name + std::string(ReAddingSuffix));
        // Replaces the unusable entry with the field's own value. If extraction fails too, the
        // assignment never happens and the cache stays as it was.
        try {
            cache.storedValues[id] = ZephyrineUtility::ExtractValue(field, parser);
        } catch (const std::exception& extractError) {
            WriteException(extractError, std::string(UpdateCacheLine));
        }
        return id;
    }
}

// Resets the counter before the loop because a provider may answer while it is being started. The
// list is copied so that a registration made during the start neither disturbs the loop nor
// changes the total. With three providers where two answer at once and the third throws, the count
// runs 1, 2, 3 and the start still completes.
void Zephyrine::StartProviders() {
    reported_ = 0;
    // The providers of this start; the module waits for exactly these.
    const std::vector<ServiceEntry> started = services_;
    for (const auto& entry : started) {
        // A provider answers once; one that throws instead counts as failed, so that it cannot hold
        // the module back for good.
        auto answered = std::make_shared<bool>(false);
        const auto answer = [this, answered, name = entry.first, total = started.size()](InitializationResult result) {
            if (*answered) {
                return;
            }
            *answered = true;
            OnProviderReady(name, total, result);
        };
        IRemoteSettingsService* service = entry.second;
        // WhenReady is asked only if Initialize did not throw; a throw from either one becomes a
        // failed answer.
        const bool startedWell =
            Engine::SafeCall([service] { service->Initialize(); }) && Engine::SafeCall([this, service, answer] {
                service->WhenReady(ReadyCallback(answer).BoundTo(Utilities::LifetimeGuard(alive_)));
            });
        if (!startedWell) {
            answer(InitializationResult::FailedToInitialize);
        }
    }
}

// A failure counts like a success: the result is logged but does not affect the total. Comparing
// for equality runs the final step exactly when the last expected answer arrives.
void Zephyrine::OnProviderReady(const std::string& name, std::size_t total, InitializationResult result) {
    ++reported_;
    Logger()->InfoFormat(ServiceResultLine, LateInitialized() ? "Late" : "", reported_, total, name,
                         Utilities::EnumName(result));
    if (static_cast<std::size_t>(reported_) == total) {
        AllProvidersReported();
    }
}

// Each handler runs in its own SafeCall so that one failing field does not stop the others. Saving
// comes after the handlers, to include the values they fetched, and reporting comes last, so
// listeners find the fields already updated. The result is Initialized even if providers failed;
// their fields are still handled, with whatever GetValue gives.
void Zephyrine::AllProvidersReported() {
    const auto handlers = LateInitialized() ? lateSyncEvent_.Snapshot() : syncEvent_.Snapshot();
    if (handlers) {
        for (const auto& handler : *handlers) {
            Engine::SafeCall([&handler] { handler(); });
        }
    }
    Cofferly()->Save();
    Report(InitializationResult::Initialized);
}

// Looks up the provider's name by remote key, then the provider by that name. The caller must pass
// providerName in empty, as it is left untouched when no mapping exists. A name made only of
// spaces counts as no provider.
IRemoteSettingsService* Zephyrine::ProviderOf(const FieldSlot& slot, std::string& providerName) {
    const std::string& name = slot.field.marker.Name;
    const auto moduleConfig = Config();
    if (moduleConfig) {
        const auto found = moduleConfig->settingProviderMap.find(name);
        if (found != moduleConfig->settingProviderMap.end()) {
            providerName = found->second;
        }
    }
    if (providerName.empty() || std::all_of(providerName.begin(), providerName.end(),
                                            [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
        Logger()->ErrorFormat(NoProviderLine, name);
        return nullptr;
    }
    IRemoteSettingsService* provider = Service(providerName);
    if (provider == nullptr) {
        Logger()->ErrorFormat(InvalidProviderLine, name, providerName);
    }
    return provider;
}

// A late answer updates only the cache, so a configuration already in use does not change midway;
// LoadOrCreateCache applies the value on a later start, provided the version is unchanged.
void Zephyrine::Sync(const std::shared_ptr<FieldSlot>& slot, bool late) {
    if (slot->config.Expired()) {
        return;
    }
    std::string providerName;
    IRemoteSettingsService* provider = ProviderOf(*slot, providerName);
    if (provider == nullptr) {
        return;
    }
    const auto cache = Cofferly();
    if (late) {
        Logger()->DebugFormat(ProvidedLateLine, slot->field.marker.Name, providerName);
        UpdateCache(*provider, *slot, *cache);
        return;
    }
    Logger()->DebugFormat(ProvidedByLine, slot->field.marker.Name, providerName);
    UpdateCache(*provider, *slot, *cache);
    const std::string id =
        ZephyrineUtility::GetCacheId(slot->field.marker.Name, slot->config.ClassName(), slot->field.fieldName);
    // Reads the value back from the cache rather than from the provider, so when the provider
    // threw, the entry from before is applied instead.
    const auto found = cache->storedValues.find(id);
    SyncValue(*slot, found != cache->storedValues.end() ? found->second : StoredValue());
}

void Zephyrine::UpdateCache(IRemoteSettingsService& provider, const FieldSlot& slot, QuillmereGames::Cofferly& cache) {
    const std::string id =
        ZephyrineUtility::GetCacheId(slot.field.marker.Name, slot.config.ClassName(), slot.field.fieldName);
    // No answer is stored as null and overwrites the old entry, whereas an exception leaves the
    // old entry in place, since GetValue finishes before the cache is touched.
    try {
        const std::optional<StoredValue> answer = provider.GetValue(slot.field.valueType, slot.field.marker.Name);
        cache.storedValues[id] = answer.value_or(StoredValue());
    } catch (const std::exception& error) {
        WriteException(error, std::string(UpdateCacheLine));
    } catch (...) {
        WriteException(std::current_exception(), std::string(UpdateCacheLine));
    }
}

// Writes one value to the field. A value that is missing, of the wrong type or refused leaves the
// field unchanged, and errors end here as log lines. The cache entry is not corrected;
// LoadOrCreateCache deals with it on the next start.
void Zephyrine::SyncValue(const FieldSlot& slot, const StoredValue& value) {
    const BoundRemoteField& field = slot.field;
    const bool sensitive =
        IsSensitive(ZephyrineUtility::GetCacheId(field.marker.Name, slot.config.ClassName(), field.fieldName));
    try {
        if (field.marker.ParserType == Parser::JSON) {
            const auto* text = value.TryGet<std::string>();
            if (value.IsNull() || (text != nullptr && text->empty())) {
                return;
            }
            try {
                if (text == nullptr) {
                    throw ZephyrineError("the remote value of " + field.fieldName + " is not JSON text");
                }
                const auto parsed = Engine::JsonReader::Parse(*text);
                if (!field.write(parsed)) {
                    throw ZephyrineError("the remote JSON text does not fit the field " + field.fieldName);
                }
            } catch (const std::exception& error) {
                WriteParseException(
                    error, sensitive,
                    Utilities::Format(RemoteParseLine, field.fieldName, ZephyrineUtility::ValueText(value, sensitive)));
            }
            return;
        }
        const auto fieldValue =
            ZephyrineUtility::FieldValue(value, field.valueType, field.valueType == RemoteValueType::Enumeration);
        if (!fieldValue) {
            throw ZephyrineError("the value for " + field.fieldName + " is not of the field's type");
        }
        if (!field.write(*fieldValue)) {
            throw ZephyrineError("the field " + field.fieldName + " refused the value");
        }
    } catch (const std::exception& error) {
        WriteException(error, std::string(SetValueLine));
    }
}

// Empties initEvent_ before calling, so a second report does nothing, and a new Initialize made
// from inside the callback does not have its own callback wiped afterwards.
void Zephyrine::Report(InitializationResult result) {
    SetResult setResult = std::move(initEvent_);
    initEvent_ = {};
    if (setResult) {
        setResult(result);
    }
}

} // namespace QuillmereGames::RemoteConfig
