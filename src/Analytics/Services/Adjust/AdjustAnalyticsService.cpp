/*
 * Connects the game's analytics calls to the Adjust SDK. Initialize builds the SDK configuration,
 * starts the SDK, passes on push token, consent, pause and reachability, and then reports the
 * result. The Send methods hand their work to WhenInitialized with copied arguments, so names are
 * checked and tokens looked up when the work runs, not when it is requested. SDK callbacks arrive
 * on other threads and reach the service through PostMain, guarded by a weak copy of alive_. The
 * configuration, settings and store are loaded on first use and then kept.
 */
#include "Analytics/Services/Adjust/AdjustAnalyticsService.h"

#include "Foundation/Modules/Format.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Analytics/PellworthUtility.h"
#include "Analytics/Services/Adjust/AdjustSettings.h"
#include "Analytics/Services/Adjust/AttributionInfo.h"
#include "Analytics/Services/Adjust/NullAttribution.h"
#include "Engine/Core/DeepLinks.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Storage/DataFolder.h"
#include "Foundation/Bridges/IAdjustIdentity.h"
#include "Foundation/Bridges/QZAdmostBridge.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Modules/QZUtility.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Foundation/Runtime/PauseStateManager.h"
#include "Foundation/Startup/StartupModules.h"
#include "Foundation/Storage/Cofferly.h"
#include "Platform/Admost/IAdmostSdk.h"
#include "Platform/Facebook/FacebookSettings.h"

namespace QuillmereGames::PellworthModule::Services::Adjust {

namespace {

using DataUsageConsentModule::Area;
using DataUsageConsentModule::DataUsageConsentManager;
using DataUsageConsentModule::UserResponse;
using Platform::Adjust::AdjustSdk;
using Platform::Adjust::AdjustThirdPartySharing;

// Falls back to the name itself when no token is found, so a missing entry does not stop the
// event: with no token for "level_up", the token sent is "level_up".
std::string TokenOf(std::string_view eventName) {
    return PellworthUtility::GetToken<IAdjustAnalyticsService>(eventName).value_or(std::string(eventName));
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned char because std::tolower has undefined behaviour for negative
    // values, which a plain char can hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The notification module as the start-up table has it: its successful start, however late.
void WhenNotificationsInitialized(std::function<void()> initialized) {
    // Without the module, or without a callback, nothing is subscribed and the callback does not
    // run.
    const StartupModule module = StartupModules::Get(ModuleType::Belvin);
    if (!module || !initialized) {
        return;
    }
    // Shared by all copies of the subscription callback, so that `initialized` runs at most once
    // however often the state is announced. Other states do not use it up: a failure followed by a
    // success still leads to the call.
    auto fired = std::make_shared<bool>(false);
    module.handler->State().Subscribe(Utilities::Subject<InitializationResult>::SubscriptionCallback(
        [fired, initialized = std::move(initialized)](bool, const InitializationResult& state) {
            if (*fired || state != InitializationResult::Initialized) {
                return;
            }
            *fired = true;
            initialized();
        }));
}

// Its device token is empty, and ArrangePushToken drops empty tokens, so no push token reaches the
// SDK until SetPushTokenSource supplies a real source.
AdjustAnalyticsService::PushTokenSource DefaultPushTokenSource() {
    return {&WhenNotificationsInitialized, [] { return std::string(); }};
}

// The mutex guards `source`; readers take a copy through CurrentPushTokenSource instead of holding
// a reference.
struct PushTokenSlot {
    std::mutex mutex;
    AdjustAnalyticsService::PushTokenSource source = DefaultPushTokenSource();
};

PushTokenSlot& PushTokens() {
    // Allocated once and not deleted, so calls made during shutdown still find a valid mutex. The
    // static flag below makes the reset handler register a single time, on first use.
    static PushTokenSlot& slot = *new PushTokenSlot;
    static const bool registered = [] {
        Engine::ProcessState::Register("AdjustAnalyticsService.PushTokenSource",
                                       [] { AdjustAnalyticsService::SetPushTokenSource(DefaultPushTokenSource()); });
        return true;
    }();
    (void)registered;
    return slot;
}

// The copy is made under the lock and used after it is released. A source's callback can therefore
// call SetPushTokenSource without deadlocking on the same mutex.
AdjustAnalyticsService::PushTokenSource CurrentPushTokenSource() {
    auto& slot = PushTokens();
    std::lock_guard lock(slot.mutex);
    return slot.source;
}

// One of the SDK's result records as log lines: a title, then "Name: value" for each field the
// record carries.
struct ResultLines {
    /// The title, then the fields every result record carries.
    template <class TRecord>
    ResultLines(std::string title, const TRecord& record) : lines{std::move(title)} {
        // Added in the constructor, so these three come right after the title whatever fields the
        // caller chains on later.
        Add("Message: ", record.Message).Add("Timestamp: ", record.Timestamp).Add("Adid: ", record.Adid);
    }

    // An absent field leaves no line, while a present but empty one still gives its name.
    // Returning the object allows chaining on a temporary: `.lines` is copied into DebugOnMain's
    // parameter before the temporary ends.
    ResultLines& Add(const char* name, const std::optional<std::string>& value) {
        if (value) {
            lines.push_back(name + *value);
        }
        return *this;
    }
    // A flag has no absent state, so it gives a line for false as well as for true.
    ResultLines& Add(const char* name, bool value) {
        lines.push_back(name + std::string(Utilities::BoolText(value)));
        return *this;
    }

    std::vector<std::string> lines;
};

// A free function, so that posted log lines need no pointer to the service.
std::shared_ptr<Logging::ILog> ServiceLogger() {
    return Logging::LogManager::GetLogger(AdjustAnalyticsService::LoggerName);
}

// Hands `action` to the main thread, where it runs only while the service is still there. Any
// thread: it touches nothing but the copied token.
void PostMain(const std::weak_ptr<char>& alive, std::function<void()> action) {
    // The token is tested when the action runs, not when it is queued, because the service can go
    // away in between. Being weak, the queued copy does not prolong the token's life.
    Engine::MainThreadDispatcher::Enqueue([alive, action = std::move(action)] {
        if (!alive.expired()) {
            action();
        }
    });
}

// Each line as its own Debug line on the main thread, in order. Any thread.
void DebugOnMain(const std::weak_ptr<char>& alive, std::vector<std::string> lines) {
    for (auto& line : lines) {
        // Lines are posted one by one, each with its own test of the token, so those still queued
        // when the service goes are dropped.
        PostMain(alive, [line = std::move(line)] { ServiceLogger()->Debug(line); });
    }
}

/// The service as the SDK bridges see it.
class AdjustServiceIdentity final : public IAdjustIdentity {
public:
    // The result is discarded here: the caller learns that the service is ready, not whether its
    // start succeeded. Callers that need a working SDK use WhenInitialized.
    void WhenReady(std::function<void()> callback) override {
        AdjustAnalyticsService::Instance().WhenReady(
            IAsyncInitialize::ReadyCallback([callback = std::move(callback)](InitializationResult) { callback(); }));
    }
    void WhenInitialized(std::function<void()> callback) override {
        AdjustAnalyticsService::Instance().WhenInitialized(
            Utilities::Delegate<void()>([callback = std::move(callback)] { callback(); }));
    }
    void GetAdId(std::function<void(const std::string& adId)> callback) override {
        AdjustAnalyticsService::GetAdId()->OnCompleted([callback = std::move(callback)](Engine::AsyncOperation& done) {
            auto& result = static_cast<Engine::AsyncResult<std::string>&>(done);
            // A result that did not succeed is passed over in silence, so callers must not count
            // on the callback being run.
            if (result.Succeeded()) {
                callback(result.Result());
            }
        });
    }
    std::string AdjustID() override { return AdjustAnalyticsService::Instance().AdjustID(); }
};

} // namespace

// A source without `whenInitialized` gets the notification module's start as its signal. A missing
// `deviceToken` is kept as it is and ignored when the signal comes. Initialize copies the source
// once, so one set after that does not affect the running service.
void AdjustAnalyticsService::SetPushTokenSource(PushTokenSource source) {
    if (!source.whenInitialized) {
        source.whenInitialized = &WhenNotificationsInitialized;
    }
    auto& slot = PushTokens();
    std::lock_guard lock(slot.mutex);
    slot.source = std::move(source);
}

// Starting from the null attribution rather than a null pointer keeps attribution_ dereferenceable
// before the SDK has answered. The other places that assign it keep this rule.
AdjustAnalyticsService::AdjustAnalyticsService() : attribution_(NullAttribution::Instance()) {}

AdjustAnalyticsService::~AdjustAnalyticsService() = default;

std::shared_ptr<Logging::ILog> AdjustAnalyticsService::Logger() const {
    return ServiceLogger();
}

std::shared_ptr<AdjustAnalyticsServiceConfig> AdjustAnalyticsService::ServiceConfig() {
    auto& self = Instance();
    if (!self.configLoaded_) {
        // Set before the load, so a load that yields no configuration is not tried again: later
        // calls return null, which callers have to handle.
        self.configLoaded_ = true;
        self.config_ = QZUtility::LoadConfig<AdjustAnalyticsServiceConfig>();
        if (self.config_) {
            // Local settings are put on top of the loaded configuration before anyone outside
            // receives it.
            self.Settings().ApplyTo(*self.config_);
        }
    }
    return self.config_;
}

// Read from the data folder on first use and then kept, so a change to the stored settings is not
// seen by a service that has already read them.
const AdjustSettings& AdjustAnalyticsService::Settings() {
    if (!settings_) {
        settings_ = AdjustSettings::Load(Engine::DataFolder::Path());
    }
    return *settings_;
}

void AdjustAnalyticsService::Inject() {
    RunLaunchEntry();
}

// ServiceConfig returns a configuration that already carries the local settings, so they are in
// place before it is registered for remote values. Both configurations are complete before the
// base class registers the service, and the identity that the SDK bridges use is set last.
void AdjustAnalyticsService::RegisterToModule() {
    ModuleLaunch::RegisterRemotely(ServiceConfig());
    if (const auto pellworthConfig = Pellworth::Config()) {
        Instance().Settings().ApplyTo(*pellworthConfig);
    }
    Base::RegisterToModule();
    AdjustIdentities::Set(std::make_shared<AdjustServiceIdentity>());
}

// Opened on first use and then kept. If opening gives null, the next call tries again, which is
// why users of the store test it.
std::shared_ptr<Cofferly> AdjustAnalyticsService::Store() {
    if (!store_) {
        store_ = Cofferly::PlayerPrefs(std::string(StoreId), {}, true);
    }
    return store_;
}

// The stored id wins over the SDK's. The SDK is asked while nothing is stored, and its answer may
// be empty, because an id can arrive some time after the start.
std::string AdjustAnalyticsService::AdjustID() {
    const auto store = Store();
    if (store && store->Has(AdjustIdKey)) {
        return store->Get<std::string>(AdjustIdKey);
    }
    return AdjustSdk::Current()->GetAdid();
}

// Without a store the value is dropped, and reading goes on asking the SDK.
void AdjustAnalyticsService::AdjustID(const std::string& value) {
    if (const auto store = Store()) {
        store->Set(AdjustIdKey, value);
    }
}

// --- start-up ---

Platform::Adjust::AdjustConfig AdjustAnalyticsService::BuildSdkConfig(const AdjustAnalyticsServiceConfig& config) {
    Platform::Adjust::AdjustConfig sdk;
    sdk.appToken = config.AppToken();
    sdk.environment = config.Environment;
    sdk.logLevel = config.AdjustLogLevel;
    sdk.sendInBackground = config.sendInBackground;
    sdk.eventBuffering = config.eventBuffering;
    sdk.launchDeferredDeeplink = config.launchDeferredDeeplink;
    sdk.defaultTracker = config.defaultTracker;
    sdk.urlStrategy = AdjustAnalyticsServiceConfig::UrlStrategyText(config.urlStrategy);
    // The secret id and its four info values are passed by position, so their order here must
    // match the fields of AdjustAppSecret.
    sdk.appSecret =
        Platform::Adjust::AdjustAppSecret{config.secretId, config.info1, config.info2, config.info3, config.info4};
    sdk.delayStart = config.startDelay;
    sdk.needsCost = config.needsCost;
    sdk.preinstallTracking = config.preinstallTracking;
    sdk.preinstallFilePath = config.preinstallFilePath;
    sdk.allowAdServicesInfoReading = config.adServicesInfoReading;
    sdk.allowIdfaReading = config.idfaInfoReading;
    sdk.coppaCompliant = config.coppaCompliant;
    sdk.playStoreKidsApp = config.playStoreKidsApp;
    sdk.linkMe = config.linkMe;
    const std::string facebookAppId = Platform::Facebook::FacebookSettings::AppId();
    // A blank id leaves fbAppId as the SDK configuration sets it, instead of overwriting it with
    // white space.
    if (!Utilities::IsBlank(facebookAppId)) {
        Logger()->Debug(std::string(FacebookAppIdPrefix) + facebookAppId);
        sdk.fbAppId = facebookAppId;
    }
    // Touched only to switch it off; when the option is on, the SDK configuration's own initial
    // value stands.
    if (!config.skAdNetworkHandling) {
        sdk.skAdNetworkHandling = false;
    }

    // The SDK calls back on its own threads: every callback copies the service's token and does
    // its work on the main thread.
    const std::weak_ptr<char> alive = alive_;
    sdk.callbackReceiverName = std::string(CallbackReceiverName);
    sdk.logDelegate = [alive](const std::string& line) { DebugOnMain(alive, {line}); };
    // The answer is turned into strings on the SDK's thread, before the delegate returns, so
    // nothing posted refers to the SDK's record afterwards.
    sdk.eventSuccessDelegate = [alive](const Platform::Adjust::AdjustEventSuccess& answer) {
        DebugOnMain(alive, ResultLines("Event tracked successfully!", answer)
                               .Add("EventToken: ", answer.EventToken)
                               .Add("CallbackId: ", answer.CallbackId)
                               .Add("JsonResponse: ", answer.JsonResponse)
                               .lines);
    };
    sdk.eventFailureDelegate = [alive](const Platform::Adjust::AdjustEventFailure& answer) {
        DebugOnMain(alive, ResultLines("Event tracking failed!", answer)
                               .Add("EventToken: ", answer.EventToken)
                               .Add("CallbackId: ", answer.CallbackId)
                               .Add("JsonResponse: ", answer.JsonResponse)
                               .Add("WillRetry: ", answer.WillRetry)
                               .lines);
    };
    sdk.sessionSuccessDelegate = [alive](const Platform::Adjust::AdjustSessionSuccess& answer) {
        DebugOnMain(
            alive,
            ResultLines("Session tracked successfully!", answer).Add("JsonResponse: ", answer.JsonResponse).lines);
    };
    sdk.sessionFailureDelegate = [alive](const Platform::Adjust::AdjustSessionFailure& answer) {
        DebugOnMain(alive, ResultLines("Session tracking failed!", answer)
                               .Add("WillRetry: ", answer.WillRetry)
                               .Add("JsonResponse: ", answer.JsonResponse)
                               .lines);
    };
    // The raw `this` is used only inside the posted action, which PostMain skips once the service
    // is gone. Calling the method directly here would run it on the SDK's thread and without that
    // test.
    sdk.deferredDeeplinkDelegate = [this, alive](const std::string& url) {
        PostMain(alive, [this, url] { OnDeferredDeeplink(url); });
    };
    // The record is captured by value because the action runs after this delegate has returned.
    sdk.attributionChangedDelegate = [this, alive](const Platform::Adjust::AdjustAttribution& record) {
        PostMain(alive, [this, record] { OnAttributionChanged(record); });
    };
    return sdk;
}

// The order matters. Settings go in before the token is tested, links are passed on before Start,
// and the push token, consent and connection state follow it. The result is reported after all of
// these.
void AdjustAnalyticsService::Initialize(SetResult setResult) {
    const auto config = ServiceConfig();
    if (config) {
        // Remote configuration has put the values it cached in earlier runs into the fields by
        // now; a token, secret or event token set for this run is what the SDK is started with.
        Settings().ApplyTo(*config);
        if (const auto pellworthConfig = Pellworth::Config()) {
            Settings().ApplyTo(*pellworthConfig);
        }
    }
    // Returns before the SDK is started or anything is subscribed. PollAdId relies on the reported
    // failure to stop waiting for an id.
    if (!config || config->AppToken().empty()) {
        Logger()->Error(InvalidAppTokenLine);
        SetFailureReason(Reason::InvalidConfig);
        setResult(InitializationResult::FailedToInitialize);
        return;
    }
    const auto sdk = AdjustSdk::Current();

    // The subscription ends with lifetime_. The handler asks for the current SDK at each link
    // instead of keeping the pointer taken above.
    Engine::DeepLinks::Activated().Subscribe([](const std::string& url) { AdjustSdk::Current()->AppWillOpenUrl(url); },
                                             lifetime_.Token());
    // The link that launched the app, if there is one, is passed on separately. The log shows its
    // query masked, while the SDK receives the whole link.
    if (const std::string launchUrl = Engine::DeepLinks::AbsoluteURL(); !launchUrl.empty()) {
        Logger()->Debug(std::string(ColdStartDeeplinkPrefix) + MaskUrl(launchUrl));
        sdk->AppWillOpenUrl(launchUrl);
    }

    sdk->Start(BuildSdkConfig(*config));
    ArrangePushToken();
    StoreAdIdWhenKnown();
    ApplyConsentSettings();
    FollowPauseAndReachability();
    // Reported after the steps above, so that calls waiting on the result find the SDK started and
    // the known consent already sent.
    setResult(InitializationResult::Initialized);
    // The consent known at start was sent above; this subscription sends the whole set again after
    // each update. It is bound to alive_ because the callback uses `this`.
    DataUsageConsentManager::ConsentUpdated().Subscribe(Utilities::GameEvent<>::EventCallback([this] {
                                                            ApplyConsentSettings();
                                                        }).BoundTo(Utilities::LifetimeGuard(alive_)));
}

void AdjustAnalyticsService::ArrangePushToken() {
    // Works on a copy, so the callback below keeps the token getter that was set at this moment,
    // even if the source is replaced before notifications start.
    const PushTokenSource source = CurrentPushTokenSource();
    if (!source.whenInitialized) {
        return;
    }
    std::weak_ptr<char> alive = alive_;
    source.whenInitialized([alive, deviceToken = source.deviceToken] {
        // The signal may come long after the start, when the service is already gone. A source
        // that has no token getter also ends here.
        if (alive.expired() || !deviceToken) {
            return;
        }
        const std::string token = deviceToken();
        if (token.empty()) {
            return;
        }
        AdjustSdk::Current()->SetDeviceToken(token);
        // The log shows just the start of the token and its length. The line is posted because the
        // source does not say on which thread it calls back.
        const std::string line = std::string(PushTokenPrefix) + Mask(token);
        PostMain(alive, [line] { ServiceLogger()->Info(line); });
    });
}

void AdjustAnalyticsService::StoreAdIdWhenKnown() {
    // Completion may come many polls later, or not at all if the service goes first. Passing the
    // lifetime token keeps the callback from using `this` after that. Once stored, the id is what
    // AdjustID() returns.
    GetAdId()->OnCompleted(
        [this](Engine::AsyncOperation& done) {
            auto& result = static_cast<Engine::AsyncResult<std::string>&>(done);
            if (!result.Succeeded()) {
                return;
            }
            AdjustID(result.Result());
            Logger()->Debug(std::string(StoredAdjustIdPrefix) + result.Result());
        },
        lifetime_.Token());
}

void AdjustAnalyticsService::FollowPauseAndReachability() {
    PauseStateManager::Paused().Subscribe(
        Utilities::Subject<bool>::SubscriptionCallback([](bool init, const bool& paused) {
            // The first call reports the state at subscription, not a change, so passing it on
            // would send the SDK a pause or resume that did not happen.
            if (init) {
                return;
            }
            if (paused) {
                AdjustSdk::Current()->OnPause();
            } else {
                AdjustSdk::Current()->OnResume();
            }
        }).BoundTo(Utilities::LifetimeGuard(alive_)));
    InternetConnectionManager::NetworkReachabilityChanged().Subscribe(
        InternetConnectionManager::ReachabilityEvent::EventCallback([](const Engine::NetworkReachability&
                                                                           reachability) {
            // Handles both directions: losing the network turns offline mode on, and any reachable
            // state turns it off again.
            AdjustSdk::Current()->SetOfflineMode(reachability == Engine::NetworkReachability::NotReachable);
        }).BoundTo(Utilities::LifetimeGuard(alive_)));
    // The event above reports changes, so a start without a connection has to be passed on here. A
    // start with one needs no call.
    if (!InternetConnectionManager::IsReachable(InternetConnectionManager::NetworkReachability())) {
        AdjustSdk::Current()->SetOfflineMode(true);
    }
}

// --- device id ---

std::shared_ptr<Engine::AsyncResult<std::string>> AdjustAnalyticsService::GetAdId() {
    // The poll shares this result with the caller. If the SDK already has an id, the result is
    // complete when this method returns; otherwise a later poll completes it.
    auto result = std::make_shared<Engine::AsyncResult<std::string>>();
    Instance().PollAdId(result);
    return result;
}

// Asks the SDK once, then either completes the result or schedules itself again. An empty id means
// that it is not known yet.
void AdjustAnalyticsService::PollAdId(const std::shared_ptr<Engine::AsyncResult<std::string>>& result) {
    // A service that failed never starts the SDK, so no id will come: the wait ends unanswered.
    if (State().Value() == InitializationResult::FailedToInitialize) {
        return;
    }
    const std::string adId = AdjustSdk::Current()->GetAdid();
    if (!adId.empty()) {
        result->SetResult(adId);
        return;
    }
    // The captured pointer keeps the result alive between polls even if the caller has dropped it.
    // The lifetime token ends the chain with the service, leaving the result unanswered. Real time
    // is used so that the wait does not depend on game time.
    Engine::DelayedCall::After(
        lifetime_.Token(), AdIdPollSeconds, [this, result] { PollAdId(result); }, Engine::TimeKind::Real);
}

// --- consent ---

void AdjustAnalyticsService::ApplyConsentSettings() {
    const auto sdk = AdjustSdk::Current();
    const UserResponse measurement = DataUsageConsentManager::GetConsent(ADJUST_TEMPLATE_ID);
    // Unknown means the user has not answered. It is not sent, since the comparison below would
    // turn it into a refusal.
    if (measurement != UserResponse::Unknown) {
        sdk->TrackMeasurementConsent(measurement == UserResponse::Yes);
        Logger()->DebugFormat(MeasurementConsentLine, Utilities::EnumName(measurement));
    }

    const bool eea = DataUsageConsentManager::CurrentArea() == Area::EuropeEconomicArea;
    const UserResponse personalization = DataUsageConsentManager::GetConsent(GOOGLE_ADVERSTING_PLATFORM_VENDOR_ID,
                                                                             GOOGLE_AD_PERSONALIZATION_PURPOSE_IDS);
    const UserResponse userData =
        DataUsageConsentManager::GetConsent(GOOGLE_ADVERSTING_PLATFORM_VENDOR_ID, GOOGLE_AD_USER_DATA_PURPOSE_IDS);
    AdjustThirdPartySharing google;
    const std::string partner(GoogleDmaPartner);
    // The area is sent in every case, the two consents only once answered. Outside the area, with
    // personalization Yes and user data Unknown, the options are eea "0" and ad_personalization
    // "1", with no ad_user_data.
    google.AddGranularOption(partner, "eea", eea ? "1" : "0");
    if (personalization != UserResponse::Unknown) {
        google.AddGranularOption(partner, "ad_personalization", personalization == UserResponse::Yes ? "1" : "0");
    }
    if (userData != UserResponse::Unknown) {
        google.AddGranularOption(partner, "ad_user_data", userData == UserResponse::Yes ? "1" : "0");
    }
    sdk->TrackThirdPartySharing(google);
    Logger()->DebugFormat(GoogleSharingLine, Utilities::EnumName(personalization), Utilities::EnumName(userData),
                          Utilities::BoolText(eea));

    // The measurement and Google parts above do not need the configuration, so they are sent even
    // when it could not be loaded.
    const auto config = ServiceConfig();
    if (!config) {
        return;
    }
    for (const auto& [name, templateId] : config->partnerSharingDictonary) {
        const UserResponse answer = DataUsageConsentManager::GetConsent(templateId);
        // Skips this partner alone; the loop goes on to partners whose template has an answer.
        if (answer == UserResponse::Unknown) {
            continue;
        }
        const bool yes = answer == UserResponse::Yes;
        AdjustThirdPartySharing sharing;
        // One answer covers all three kinds of data, so a refusal sends false for each rather than
        // leaving a setting out. Each partner gets its own sharing record.
        sharing.AddPartnerSharingSetting(name, "install", yes);
        sharing.AddPartnerSharingSetting(name, "events", yes);
        sharing.AddPartnerSharingSetting(name, "sessions", yes);
        sdk->TrackThirdPartySharing(sharing);
        Logger()->DebugFormat(PartnerSharingLine, name, templateId, Utilities::EnumName(answer));
    }
}

// --- attribution and deep links ---

std::shared_ptr<const IAttributionInfo> AdjustAnalyticsService::GetAttribution() {
    // Asks the SDK anew on each call and replaces the kept record, so the result can differ from
    // the one last given to the change callback. Without an SDK record the caller gets the null
    // attribution, not a null pointer.
    if (const auto record = AdjustSdk::Current()->GetAttribution()) {
        attribution_ = std::make_shared<AttributionInfo>(*record);
    } else {
        attribution_ = NullAttribution::Instance();
    }
    return attribution_;
}

// Holds a single callback: a new one replaces the old, and an empty one switches notification off.
// An attribution that arrived earlier is not replayed to it.
void AdjustAnalyticsService::SetAttributionChangeCallback(AttributionChangedDelegate callback) {
    attributionChanged_ = std::move(callback);
}

void AdjustAnalyticsService::OnAttributionChanged(const Platform::Adjust::AdjustAttribution& record) {
    // Stored before the callback runs, so that the callback and the Admost step below work from
    // the new record.
    attribution_ = std::make_shared<AttributionInfo>(record);
    if (attributionChanged_) {
        attributionChanged_(attribution_);
    }
    // The Admost step reads the attribution current when it runs, not the one of this change.
    QZAdmostBridge::Instance().WhenInitialized(Utilities::Delegate<void()>([this] {
                                                   // This may run much later, once Admost has started.
                                                   // The dereference needs no test, because
                                                   // attribution_ is given either a real record or the
                                                   // null one. Binding to alive_ drops the step if the
                                                   // service has gone.
                                                   const std::string adid = attribution_->adid();
                                                   Platform::Admost::AdmostSdk::Current()->SetAttributionUserId(adid);
                                                   const std::string line = std::string(AdmostAdIdPrefix) + adid;
                                                   PostMain(alive_, [line] { ServiceLogger()->Info(line); });
                                               }).BoundTo(Utilities::LifetimeGuard(alive_)));
}

void AdjustAnalyticsService::OnDeferredDeeplink(const std::string& url) {
    if (url.empty()) {
        return;
    }
    const auto config = ServiceConfig();
    // The option decides whether the link is also tracked as an event; the masked log line below
    // is written either way.
    if (config && config->deeplink) {
        OnDeeplink(url);
    }
    DebugOnMain(alive_, {std::string(DeeplinkUrlPrefix) + MaskUrl(url)});
}

// Tracks the link as an event with the full address as a callback parameter. The work captures
// only the address, so it does not depend on the service object while it waits.
void AdjustAnalyticsService::OnDeeplink(const std::string& url) {
    WhenInitialized(
        [url] {
            Platform::Adjust::AdjustEvent event;
            event.eventToken = TokenOf(DeeplinkEventName);
            event.callbackParameters.emplace_back("deeplink", url);
            AdjustSdk::Current()->TrackEvent(event);
        },
        "OnDeeplink");
}

// --- events ---

void AdjustAnalyticsService::SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) {
    // Name and parameters are copied because the work may wait for the start, by which time the
    // caller's objects may be gone. For the same reason an empty name is reported when the work
    // runs, not at the call.
    WhenInitialized(
        [this, eventName, parameters] {
            if (eventName.empty()) {
                Logger()->Error(InvalidEventNameLine);
                return;
            }
            Platform::Adjust::AdjustEvent event;
            event.eventToken = TokenOf(eventName);
            std::string line = Utilities::Format(CustomEventLine, eventName, event.eventToken);
            // Parameters are optional, and without them the event is still sent. Each one goes
            // both into the event and into the log line, as the same text.
            if (parameters) {
                line += "\nParameters:";
                for (const auto& [name, value] : *parameters) {
                    event.callbackParameters.emplace_back(name, value.ToString());
                    line += "\n" + name + ": " + value.ToString();
                }
            }
            AdjustSdk::Current()->TrackEvent(event);
            Logger()->Debug(line);
        },
        "SendCustom");
}

// This overload takes the single values of an ad impression and derives the source from the SDK's
// name; the two-argument one passes on a ready payload.
void AdjustAnalyticsService::SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                                           const std::string& placement, const std::string& sdkSource,
                                           const std::string& currency) {
    WhenInitialized(
        [this, revenue, networkName, adUnitId, placement, sdkSource, currency] {
            // Written as a negated comparison so that NaN is rejected along with zero and negative
            // amounts; `revenue <= 0.0` would let NaN through.
            if (!(revenue > 0.0)) {
                Logger()->Error(InvalidRevenueLine);
                return;
            }
            // An SDK name that matches no known word gives an empty source, and the record is then
            // not sent.
            const std::string source = AdRevenueSource(sdkSource);
            if (source.empty()) {
                Logger()->Error(InvalidSourceLine);
                return;
            }
            Platform::Adjust::AdjustAdRevenue record;
            record.source = source;
            record.revenue = revenue;
            record.currency = currency;
            record.adRevenueNetwork = networkName;
            record.adRevenueUnit = adUnitId;
            record.adRevenuePlacement = placement;
            AdjustSdk::Current()->TrackAdRevenue(record);
            Logger()->DebugFormat(AdRevenueLine, source, networkName, revenue, currency, adUnitId, placement);
        },
        "SendAdRevenue");
}

// The payload is forwarded as it is, with no check beyond being non-empty. Here the source is
// looked up like an event name, so a source without a token is sent under its own name.
void AdjustAnalyticsService::SendAdRevenue(const std::string& source, const std::string& payload) {
    WhenInitialized(
        [this, source, payload] {
            if (source.empty()) {
                Logger()->Error(InvalidSourceLine);
                return;
            }
            if (payload.empty()) {
                Logger()->Error(InvalidPayloadLine);
                return;
            }
            const std::string token = TokenOf(source);
            AdjustSdk::Current()->TrackAdRevenue(token, payload);
            Logger()->DebugFormat(PayloadAdRevenueLine, source, token);
        },
        "SendAdRevenue");
}

// The value goes out as the event's revenue unchanged, without the factor that TrackRevenueEvent
// applies to purchases.
void AdjustAnalyticsService::SendECPMEvent(const std::string& eventName, double ecpm, const std::string& currency) {
    WhenInitialized(
        [this, eventName, ecpm, currency] {
            if (eventName.empty()) {
                Logger()->Error(InvalidEventNameLine);
                return;
            }
            Platform::Adjust::AdjustEvent event;
            event.eventToken = TokenOf(eventName);
            event.revenue = ecpm;
            event.currency = currency;
            AdjustSdk::Current()->TrackEvent(event);
            Logger()->DebugFormat(EcpmLine, eventName, event.eventToken);
        },
        "SendECPMEvent");
}

// Shared by both purchase overloads. It does not wait for the start itself, so callers have to run
// it inside WhenInitialized, as they do below.
void AdjustAnalyticsService::TrackRevenueEvent(const std::string& eventName, double price, const std::string& currency,
                                               const std::optional<std::string>& transactionId) {
    if (eventName.empty()) {
        Logger()->Error(InvalidEventNameLine);
        return;
    }
    const auto config = ServiceConfig();
    // Without a loaded configuration the factor comes from a default-constructed one, so the
    // scaling still has a defined value.
    const float factor = config ? config->iapPriceRevenueFactor : AdjustAnalyticsServiceConfig().iapPriceRevenueFactor;
    Platform::Adjust::AdjustEvent event;
    event.eventToken = TokenOf(eventName);
    // The factor scales the price before it is sent: a price of 10.0 with a factor of 0.5 is
    // tracked as 5.0, in the currency given by the caller.
    event.revenue = price * static_cast<double>(factor);
    event.currency = currency;
    event.transactionId = transactionId;
    AdjustSdk::Current()->TrackEvent(event);
    // The id is optional so that a purchase without one leaves the field unset instead of sending
    // an empty string. The log line differs in the same way.
    if (transactionId) {
        Logger()->DebugFormat(IapRevenueTransactionLine, eventName, *transactionId, event.eventToken);
    } else {
        Logger()->DebugFormat(IapRevenueLine, eventName, event.eventToken);
    }
}

// For purchases without a transaction id. In the other overload the id comes before the price, so
// the two are told apart by their arguments.
void AdjustAnalyticsService::SendInAppPurchaseRevenueEvent(const std::string& eventName, double price,
                                                           const std::string& currency) {
    WhenInitialized([this, eventName, price, currency] { TrackRevenueEvent(eventName, price, currency, std::nullopt); },
                    "SendInAppPurchaseRevenueEvent");
}

void AdjustAnalyticsService::SendInAppPurchaseRevenueEvent(const std::string& eventName,
                                                           const std::string& transactionId, double price,
                                                           const std::string& currency) {
    WhenInitialized([this, eventName, transactionId, price,
                     currency] { TrackRevenueEvent(eventName, price, currency, transactionId); },
                    "SendInAppPurchaseRevenueEvent");
}

void AdjustAnalyticsService::UpdateConversion(std::int32_t) {
    // Conversion values are the SDK's own matter on this platform; the call only keeps its place in
    // the order of held calls.
    WhenInitialized([] {}, "UpdateConversion");
}

// --- helpers ---

std::string AdjustAnalyticsService::AdRevenueSource(std::string_view sdkSource) {
    // Each entry pairs a word to look for with the source name sent to the SDK. The table is
    // searched from the top, so a name that contains two of the words takes the earlier entry.
    static constexpr std::pair<std::string_view, std::string_view> Sources[] = {
        {"applovin", "applovin_max_sdk"}, {"admost", "admost_sdk"},         {"mopub", "mopub"},
        {"admob", "admob_sdk"},           {"ironsource", "ironsource_sdk"},
    };
    // Lowercasing first makes the match ignore case, and find accepts the word anywhere: "AppLovin
    // MAX" becomes "applovin max", contains "applovin" and gives "applovin_max_sdk".
    const std::string lower = Lower(sdkSource);
    for (const auto& [word, source] : Sources) {
        if (lower.find(word) != std::string::npos) {
            return std::string(source);
        }
    }
    return {};
}

// Keeps the first four characters and the length, enough to tell values apart in a log: "abcdefgh"
// becomes "abcd... (8 characters)". substr accepts texts shorter than four characters.
std::string AdjustAnalyticsService::Mask(std::string_view text) {
    return std::string(text.substr(0, 4)) + "... (" + std::to_string(text.size()) + " characters)";
}

// Masks what follows the first question mark and keeps the part before it readable:
// "open?code=12345678" becomes "open?code... (13 characters)". An address without a query is
// returned unchanged.
std::string AdjustAnalyticsService::MaskUrl(std::string_view url) {
    const auto query = url.find('?');
    if (query == std::string_view::npos) {
        return std::string(url);
    }
    return std::string(url.substr(0, query + 1)) + Mask(url.substr(query + 1));
}

} // namespace QuillmereGames::PellworthModule::Services::Adjust
