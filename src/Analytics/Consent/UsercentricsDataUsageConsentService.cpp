/*
 * Adapts the Usercentrics platform to the consent module's service contract. Initialize checks the
 * connection and configuration, then starts the platform, whose callbacks OnMain moves to the main
 * thread. OnReady stores the location and area, requests the TCF data and starts a poll; once the
 * data is in or the wait is over, FinishReady fills in the rest, subscribes to later changes and
 * reports success. The state behind the getters is guarded by mutex_, while the bookkeeping of the
 * start (pendingStatus_, tcfDataObtained_, tcfPoll_) has no lock and relies on its steps running
 * on the main thread.
 */
#include "Analytics/Consent/UsercentricsDataUsageConsentService.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Time.h"
#include "Foundation/Logging/Extensions.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/QZUtility.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Platform/Usercentrics/SimulatedUsercentrics.h"

namespace QuillmereGames::DataUsageConsentModule {

namespace UC = Platform::Usercentrics;

namespace {

// Guards configuredPlatform, the one platform instance that services in this process share.
std::mutex platformMutex;
std::shared_ptr<UC::IUsercentrics> configuredPlatform;

// Exists for its initialiser, which registers the reset function. After that function has run, the
// next GetPlatform builds a default platform again.
[[maybe_unused]] const bool platformReset = [] {
    Engine::ProcessState::Register("UsercentricsDataUsageConsentService.Platform", [] {
        std::lock_guard lock(platformMutex);
        configuredPlatform.reset();
    });
    return true;
}();

// With its default error handling, dump throws a type_error for a string that is not valid UTF-8.
std::string Indented(const nlohmann::json& json) {
    return json.dump(2);
}

} // namespace

// platform_ is null when the start never got as far as the platform. The platform is shared and
// can outlive this service, so its callbacks are unsubscribed here.
UsercentricsDataUsageConsentService::~UsercentricsDataUsageConsentService() {
    if (platform_) {
        for (const auto id : subscriptions_) {
            platform_->Unsubscribe(id);
        }
    }
}

// Affects services that have yet to start: Initialize keeps its own pointer in platform_, so a
// started service stays with the platform it took. After a null, the next GetPlatform creates the
// simulated one.
void UsercentricsDataUsageConsentService::SetPlatform(std::shared_ptr<UC::IUsercentrics> platform) {
    std::lock_guard lock(platformMutex);
    configuredPlatform = std::move(platform);
}

// Creation happens under the lock, so concurrent first callers get the same instance.
std::shared_ptr<UC::IUsercentrics> UsercentricsDataUsageConsentService::GetPlatform() {
    std::lock_guard lock(platformMutex);
    if (!configuredPlatform) {
        configuredPlatform = std::make_shared<UC::SimulatedUsercentrics>(UC::UsercentricsScenario::Elsewhere());
    }
    return configuredPlatform;
}

std::shared_ptr<Logging::ILog> UsercentricsDataUsageConsentService::Logger() const {
    return Logging::LogManager::GetLogger(LoggerName);
}

std::shared_ptr<UsercentricsDataUsageConsentServiceConfig>
UsercentricsDataUsageConsentService::TypedServiceConfig() const {
    return QZUtility::LoadConfig<UsercentricsDataUsageConsentServiceConfig>();
}

// This getter and those below return copies made under mutex_. Each locks by itself, so two calls
// in a row may straddle an update, and code in this class calls them with mutex_ released.
bool UsercentricsDataUsageConsentService::IsConsentRequiredInThisLocation() const {
    std::lock_guard lock(mutex_);
    return isConsentRequiredInThisLocation_;
}

bool UsercentricsDataUsageConsentService::ShouldCollectConsent() const {
    std::lock_guard lock(mutex_);
    return shouldCollectConsent_;
}

std::optional<Area> UsercentricsDataUsageConsentService::CurrentArea() const {
    std::lock_guard lock(mutex_);
    return currentArea_;
}

std::optional<IDataUsageConsentService::ConsentMapType> UsercentricsDataUsageConsentService::ConsentMap() const {
    std::lock_guard lock(mutex_);
    return consentMap_;
}

std::set<std::string> UsercentricsDataUsageConsentService::EssentialTemplateIds() const {
    std::lock_guard lock(mutex_);
    return essentialTemplateIds_;
}

std::string UsercentricsDataUsageConsentService::TCString() const {
    std::lock_guard lock(mutex_);
    return tcString_;
}

std::string UsercentricsDataUsageConsentService::ACString() const {
    std::lock_guard lock(mutex_);
    return acString_;
}

std::string UsercentricsDataUsageConsentService::USPString() const {
    std::lock_guard lock(mutex_);
    return uspString_;
}

std::string UsercentricsDataUsageConsentService::CountryCode() const {
    std::lock_guard lock(mutex_);
    return countryCode_;
}

std::string UsercentricsDataUsageConsentService::RegionCode() const {
    std::lock_guard lock(mutex_);
    return regionCode_;
}

void UsercentricsDataUsageConsentService::RegisterToModule() {
    DataUsageConsentManager::RegisterService(this);
}

// The lifetime is tested when the main thread runs the action, not when it is queued. Actions
// capture this, so one still waiting when the service ends has to be dropped.
void UsercentricsDataUsageConsentService::OnMain(Engine::Lifetime alive, std::function<void()> action) {
    Engine::MainThreadDispatcher::Enqueue([alive, action = std::move(action)] {
        if (alive.IsAlive()) {
            action();
        }
    });
}

// The reason is set before the result is reported, so whoever reacts to the result can already
// read it.
void UsercentricsDataUsageConsentService::Fail(QuillmereGames::FailureReason reason) {
    SetFailureReason(reason);
    if (setResult_) {
        setResult_(InitializationResult::FailedToInitialize);
    }
}

// Stores setResult first because Fail reports through it. The connection is tested before the
// configuration, so an offline start without a configuration reports NoInternet. Returning without
// a failure does not mean success; that is reported by FinishReady.
void UsercentricsDataUsageConsentService::Initialize(SetResult setResult) {
    setResult_ = std::move(setResult);
    if (!InternetConnectionManager::IsReachable(InternetConnectionManager::NetworkReachability())) {
        Fail(QuillmereGames::FailureReason::NoInternet);
        return;
    }
    const auto config = TypedServiceConfig();
    if (config == nullptr) {
        Fail(QuillmereGames::FailureReason::InvalidConfig);
        return;
    }
    // This engine has no editor play mode, so the InEditor refusal never applies.
    platform_ = GetPlatform();
    try {
        // Identifiers and options go in before the platform is initialised. A missing id is passed
        // as empty text and does not fail the start here.
        platform_->SetObjectName(std::string(PlatformObjectName));
        platform_->SetRulesetId(config->RulesetID().value_or(std::string()));
        platform_->SetSettingsId(config->SettingsID().value_or(std::string()));
        platform_->SetOptions(config->Options);
        // The status and message are captured by copy, since the queued actions run after the
        // references given to these callbacks may have ended.
        platform_->Initialize(
            [this, alive = alive_](const UC::UsercentricsReadyStatus& status) {
                OnMain(alive, [this, status] { OnReady(status); });
            },
            [this, alive = alive_](const std::string& message) {
                OnMain(alive, [this, message] { OnInitializeError(message); });
            });
    } catch (const std::exception& error) {
        Logging::Extensions::Log(error, "Error occurred while initializing Usercentrics");
        Fail(QuillmereGames::FailureReason::ThirdParty);
    }
}

void UsercentricsDataUsageConsentService::OnInitializeError(const std::string& message) {
    Logger()->Error(message);
    Fail(QuillmereGames::FailureReason::ThirdParty);
}

// First half of a successful start. It reports no result yet, because the TC string is still to
// come.
void UsercentricsDataUsageConsentService::OnReady(const UC::UsercentricsReadyStatus& status) {
    const auto logger = Logger();
    {
        std::lock_guard lock(mutex_);
        shouldCollectConsent_ = status.shouldCollectConsent;
        // A status that cannot place the player, or carries no ruleset, asks for no banner.
        countryCode_ = status.location ? status.location->countryCode : std::string();
        regionCode_ = status.location ? status.location->regionCode : std::string();
        isConsentRequiredInThisLocation_ = status.location.has_value() && status.geolocationRuleset.has_value() &&
                                           status.geolocationRuleset->bannerRequiredAtLocation;
    }
    if (!status.location) {
        logger->Warn("Ready status has no location; consent is treated as not required here");
    }
    if (!status.geolocationRuleset) {
        logger->Warn("Ready status has no geolocation ruleset; consent is treated as not required here");
    }
    logger->Debug(Utilities::Format("Consent required: {0}", ShouldCollectConsent()));
    logger->Debug(Utilities::Format("Consent required in this location: {0}", IsConsentRequiredInThisLocation()));
    logger->Debug("Country code: " + CountryCode());
    logger->Debug("Region code: " + RegionCode());

    const auto cmpData = platform_->GetCmpData();
    std::optional<Area> area;
    if (cmpData) {
        // A variant not listed counts as Safe, whereas absent CMP data leaves the area empty,
        // which the contract reads as the platform giving none.
        switch (cmpData->activeVariant) {
        case UC::UsercentricsVariant::CCPA:
            area = Area::California;
            break;
        case UC::UsercentricsVariant::TCF:
            area = Area::EuropeEconomicArea;
            break;
        case UC::UsercentricsVariant::Default:
        default:
            area = Area::Safe;
            break;
        }
    } else {
        logger->Warn("CMP Data is null");
    }
    {
        std::lock_guard lock(mutex_);
        currentArea_ = area;
    }
    logger->Debug("Current area: " + (area ? Utilities::EnumName(*area) : std::string("Unknown")));

    // The wait is set up before the request, so resetting the flag cannot wipe out an answer that
    // comes quickly.
    pendingStatus_ = status;
    tcfDataObtained_ = false;
    tcfWaitStart_ = Engine::Time::UnscaledTime();
    platform_->GetTCFData([this, alive = alive_](const UC::TCFData& data) {
        OnMain(alive, [this, tcString = data.tcString] {
            {
                std::lock_guard lock(mutex_);
                tcString_ = tcString;
            }
            tcfDataObtained_ = true;
        });
    });
    // The poll uses real time to match the unscaled clock in tcfWaitStart_, so slowing or pausing
    // game time does not stretch the wait.
    tcfPoll_ = Engine::DelayedCall::Every(
        lifetime_.Token(), TcfDataPollSeconds, [this] { PollTcfData(); }, Engine::TimeKind::Real);
}

// Ends the wait at the first tick that finds the data, or the first at or past the limit. If the
// limit were 3 seconds and the wait began at 10, a tick at 12.9 would return and one at 13 would
// go on without the data.
void UsercentricsDataUsageConsentService::PollTcfData() {
    // No pending status means FinishReady has already taken it, so the start is not finished
    // twice.
    if (!pendingStatus_) {
        Engine::DelayedCall::Cancel(tcfPoll_);
        return;
    }
    if (!tcfDataObtained_) {
        if (Engine::Time::UnscaledTime() - tcfWaitStart_ < TcfDataWaitSeconds) {
            return;
        }
        Logger()->Warn(Utilities::Format("TCF data did not arrive within {0} seconds; continuing without a TC string",
                                         TcfDataWaitSeconds));
        // The lock ends with this block, before FinishReady locks mutex_ again. An answer arriving
        // later still stores its string through the callback made in OnReady.
        std::lock_guard lock(mutex_);
        tcString_.clear();
    }
    Engine::DelayedCall::Cancel(tcfPoll_);
    FinishReady();
}

// Needs pendingStatus_ to hold a value, which PollTcfData checks. The status is moved out and
// cleared first, so a further tick finds nothing to finish.
void UsercentricsDataUsageConsentService::FinishReady() {
    const UC::UsercentricsReadyStatus status = std::move(*pendingStatus_);
    pendingStatus_.reset();
    if (const auto ac = platform_->GetAdditionalConsentModeData()) {
        std::lock_guard lock(mutex_);
        acString_ = ac->acString;
    }
    if (const auto usp = platform_->GetUSPData()) {
        std::lock_guard lock(mutex_);
        uspString_ = usp->uspString;
    }
    // Earlier decisions are taken over only where consent is required and no form is due. If the
    // platform wants the form shown, the map waits for the first update event.
    if (!ShouldCollectConsent() && IsConsentRequiredInThisLocation()) {
        ApplyConsents(status.consents);
    }
    // Subscribed after the status's consents are applied, so that older list cannot replace one
    // from an update event. The ids are kept for the destructor.
    subscriptions_.push_back(
        platform_->SubscribeConsentUpdated([this, alive = alive_](const UC::UpdatedConsentEvent& event) {
            OnMain(alive, [this, event] { OnConsentUpdated(event); });
        }));
    subscriptions_.push_back(
        platform_->SubscribeConsentMediation([this, alive = alive_](const UC::MediatedConsentEvent& event) {
            OnMain(alive, [this, event] { OnConsentMediation(event); });
        }));
    // Reported last, so code waiting for the outcome finds the strings, area and any consents
    // already stored.
    if (setResult_) {
        setResult_(InitializationResult::Initialized);
    }
}

// Replaces all three strings: one the event lacks is logged as "null" and stored as empty, not
// kept from before.
void UsercentricsDataUsageConsentService::OnConsentUpdated(const UC::UpdatedConsentEvent& event) {
    const auto logger = Logger();
    const auto orNull = [](const std::optional<std::string>& text) { return text ? *text : std::string("null"); };
    logger->Debug("Controller ID: " + event.controllerId);
    logger->Debug("TC String: " + orNull(event.tcString));
    logger->Debug("AC String: " + orNull(event.acString));
    logger->Debug("USP String: " + orNull(event.uspString));
    {
        std::lock_guard lock(mutex_);
        tcString_ = event.tcString.value_or(std::string());
        acString_ = event.acString.value_or(std::string());
        uspString_ = event.uspString.value_or(std::string());
    }
    ApplyConsents(event.consents);
}

// Builds both collections outside the lock and swaps them in together, so the new list replaces
// the old one entirely. If "ads" and "stats" were stored and the new list holds only "ads",
// "stats" is gone.
void UsercentricsDataUsageConsentService::ApplyConsents(const std::vector<UC::UsercentricsServiceConsent>& consents) {
    ConsentMapType map;
    std::set<std::string> essential;
    for (const auto& consent : consents) {
        // A template listed twice keeps its last decision, the platform's latest word on it.
        map[consent.templateId] = consent.status;
        // The last entry decides here too: a template listed first as essential and then as not
        // essential leaves the set, in step with the map.
        if (consent.isEssential) {
            essential.insert(consent.templateId);
        } else {
            essential.erase(consent.templateId);
        }
    }
    {
        std::lock_guard lock(mutex_);
        consentMap_ = std::move(map);
        essentialTemplateIds_ = std::move(essential);
    }
    // Invoked after the lock is released, because subscribers may call ConsentMap or other getters
    // that take mutex_.
    consentUpdated_.Invoke();
    LogConsents(&consents);
}

void UsercentricsDataUsageConsentService::LogConsents(const std::vector<UC::UsercentricsServiceConsent>* consents) {
    const auto logger = Logger();
    if (consents == nullptr) {
        logger->Debug("Consents are null");
        return;
    }
    if (consents->empty()) {
        logger->Debug("Consents are empty");
        return;
    }
    logger->Debug(Utilities::Format("Consents ({0}):", consents->size()));
    for (const auto& consent : *consents) {
        logger->Debug(Indented(nlohmann::json(consent)));
    }
}

// Only logs; the stored consents change through OnConsentUpdated.
void UsercentricsDataUsageConsentService::OnConsentMediation(const UC::MediatedConsentEvent& event) {
    if (event.appliedConsents) {
        Logger()->Debug("Consent mediation event: " + Indented(nlohmann::json(event)));
    }
}

// Falls back to the shared platform when Initialize has not taken one. The response passed at
// closing is not read: new decisions arrive through the update subscription, and this event says
// only that the form closed.
void UsercentricsDataUsageConsentService::ShowBasicConsentForm() {
    Logger()->Debug("Showing first layer...");
    auto platform = platform_ ? platform_ : GetPlatform();
    platform->ShowFirstLayer([this, alive = alive_](const UC::UsercentricsConsentUserResponse&) {
        OnMain(alive, [this] {
            Logger()->Debug("First layer closed.");
            basicConsentFormClosed_.Invoke();
        });
    });
}

void UsercentricsDataUsageConsentService::ShowAdvancedConsentForm() {
    Logger()->Debug("Showing second layer...");
    auto platform = platform_ ? platform_ : GetPlatform();
    const auto config = TypedServiceConfig();
    // Without a configuration the form still opens, with default options.
    const UC::UsercentricsOptions options = config ? config->Options : UC::UsercentricsOptions{};
    UC::BannerSettings settings;
    settings.generalStyleSettings =
        UC::GeneralStyleSettings{options.androidStatusBarColor, options.androidDisableSystemBackButton, true};
    settings.secondLayerStyleSettings = UC::SecondLayerStyleSettings{true};
    platform->ShowSecondLayer(settings, [this, alive = alive_](const UC::UsercentricsConsentUserResponse&) {
        OnMain(alive, [this] {
            Logger()->Debug("Second layer closed.");
            advancedConsentFormClosed_.Invoke();
        });
    });
}

// Asks the platform afresh and leaves tcString_ alone. The data is copied into the action because
// logging happens later, on the main thread.
void UsercentricsDataUsageConsentService::LogTCFData() {
    auto platform = platform_ ? platform_ : GetPlatform();
    platform->GetTCFData([this, alive = alive_](const UC::TCFData& data) {
        OnMain(alive, [this, data] {
            Logger()->Debug("TCF Data:");
            Logger()->Debug(Indented(nlohmann::json(data)));
        });
    });
}

// The platform returns this data directly, so no callback or lifetime check is involved; without
// data nothing is logged.
void UsercentricsDataUsageConsentService::LogACData() {
    auto platform = platform_ ? platform_ : GetPlatform();
    if (const auto data = platform->GetAdditionalConsentModeData()) {
        Logger()->Debug("AC Data:");
        Logger()->Debug(Indented(nlohmann::json(*data)));
    }
}

// Logs what the platform holds now, which may differ from the copy USPString returns from the
// start or the last update.
void UsercentricsDataUsageConsentService::LogUSPData() {
    auto platform = platform_ ? platform_ : GetPlatform();
    if (const auto data = platform->GetUSPData()) {
        Logger()->Debug("USP Data:");
        Logger()->Debug(Indented(nlohmann::json(*data)));
    }
}

} // namespace QuillmereGames::DataUsageConsentModule
