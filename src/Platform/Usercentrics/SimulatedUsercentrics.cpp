/*
 * Plays the consent platform from a script: setters store a scenario and outcomes, and the
 * platform calls record themselves, read or change that state under one mutex, and answer from it.
 * Callbacks are bound to copied data under the lock and handed over to a worker after it is
 * released, so a callback may call back into the object. A layer answer and the accept or deny
 * calls share one decision path that rewrites the services and the TC string, then raises the
 * events. The mutex is not recursive and recording a call takes it too, so each call records
 * itself before it locks.
 */
#include "Platform/Usercentrics/SimulatedUsercentrics.h"

#include <utility>

#include <fmt/format.h>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Tasks.h"
#include "Platform/Tcf/TcModel.h"
#include "Platform/Tcf/TcStringEncoder.h"

namespace Platform::Usercentrics {

namespace {

// An essential service starts consented and any other starts refused. Scenarios where consent is
// already given raise the remaining flags themselves afterwards.
UsercentricsServiceConsent Service(std::string templateId, std::string processor, bool essential = false) {
    UsercentricsServiceConsent consent;
    consent.templateId = std::move(templateId);
    consent.dataProcessor = std::move(processor);
    consent.version = "1.0.0";
    consent.isEssential = essential;
    consent.status = essential;
    return consent;
}

/// The platform's TC string: vendor 755 with purposes 1-10 consented when `accepted`, nothing
/// consented otherwise.
std::string TcStringOf(bool accepted) {
    Tcf::TcModel model;
    model.core.cmpId = 5;
    model.core.cmpVersion = 1;
    model.core.vendorListVersion = 40;
    model.core.tcfPolicyVersion = 2;
    model.core.consentLanguage = "EN";
    model.core.publisherCountryCode = "DE";
    // The fields above are the same in both strings, so an accepted and a denied string differ
    // only in the consents filled in here.
    if (accepted) {
        model.core.vendorConsents = Tcf::IdSet{755};
        model.core.purposesConsent.AddRange(1, 10);
    }
    return Tcf::TcStringEncoder::Encode(model);
}

// Text for the recorded "PlayerAnswer" call. StayOpen never reaches that record: showing a layer
// with it only stores the callback, and closing a layer refuses it.
const char* AnswerName(LayerAnswer answer) {
    switch (answer) {
    case LayerAnswer::AcceptAll:
        return "AcceptAll";
    case LayerAnswer::DenyAll:
        return "DenyAll";
    case LayerAnswer::Close:
        return "Close";
    case LayerAnswer::StayOpen:
        break;
    }
    return "StayOpen";
}

} // namespace

// The last service is essential, so it is true from the start and stays true after a denial. The
// TC string before any decision is built the same way as the denied one, with nothing consented.
// With acString set, the additional-consent getter has data once the platform is ready.
UsercentricsScenario UsercentricsScenario::EuropeanEconomicArea() {
    UsercentricsScenario scenario;
    scenario.location = UsercentricsLocation{"DE", "DEBE"};
    scenario.bannerRequiredAtLocation = true;
    scenario.variant = UsercentricsVariant::TCF;
    scenario.services = {Service("diWdt4yLB", "Google Firebase"), Service("Jy6PlrM3", "Adjust"),
                         Service("H1Vl5NidjWX", "Usercentrics Consent Management Platform", true)};
    scenario.consentPending = true;
    scenario.tcString = TcStringOf(false);
    scenario.tcStringAccepted = TcStringOf(true);
    scenario.tcStringDenied = TcStringOf(false);
    scenario.acString = "2~~dv.";
    return scenario;
}

UsercentricsScenario UsercentricsScenario::California() {
    UsercentricsScenario scenario;
    scenario.location = UsercentricsLocation{"US", "USCA"};
    scenario.bannerRequiredAtLocation = true;
    scenario.variant = UsercentricsVariant::CCPA;
    scenario.services = {Service("diWdt4yLB", "Google Firebase"), Service("Jy6PlrM3", "Adjust")};
    // Service() leaves non-essential services refused, so they are switched on here to describe a
    // player whose consent stands without having been asked.
    for (auto& service : scenario.services) {
        service.status = true;
    }
    scenario.uspString = "1YNN";
    return scenario;
}

// The banner flag and consentPending keep their false defaults, and neither acString nor uspString
// is set, so both of those getters return none even after the platform is ready.
UsercentricsScenario UsercentricsScenario::Elsewhere() {
    UsercentricsScenario scenario;
    scenario.location = UsercentricsLocation{"TR", "TR34"};
    scenario.variant = UsercentricsVariant::Default;
    scenario.services = {Service("diWdt4yLB", "Google Firebase"), Service("Jy6PlrM3", "Adjust")};
    for (auto& service : scenario.services) {
        service.status = true;
    }
    return scenario;
}

SimulatedUsercentrics::SimulatedUsercentrics(UsercentricsScenario scenario) : scenario_(std::move(scenario)) {}

// Replaces the whole scenario, including any decision already applied to the old one. Identifiers,
// options, subscriptions, readiness and an open layer are kept, and no consent event is raised.
void SimulatedUsercentrics::SetScenario(UsercentricsScenario scenario) {
    std::lock_guard lock(mutex_);
    scenario_ = std::move(scenario);
}

// The outcome is kept rather than used up: every later Initialize ends the same way until this is
// called again. The message plays no part in a Ready outcome.
void SimulatedUsercentrics::SetInitializeOutcome(InitializeOutcome outcome, std::string message) {
    std::lock_guard lock(mutex_);
    outcome_ = outcome;
    outcomeMessage_ = std::move(message);
}

// Read when Initialize is called, so changing it afterwards does not move an answer already on its
// way.
void SimulatedUsercentrics::SetInitializeDelay(double seconds) {
    std::lock_guard lock(mutex_);
    initializeDelay_ = seconds;
}

void SimulatedUsercentrics::SetTCFDataDelay(std::optional<double> seconds) {
    std::lock_guard lock(mutex_);
    tcfDataDelay_ = seconds;
}

// Read at the moment a layer is shown, so it must be set before the show call; a layer already
// open is closed through CloseOpenLayer instead.
void SimulatedUsercentrics::SetLayerAnswer(LayerAnswer answer) {
    std::lock_guard lock(mutex_);
    layerAnswer_ = answer;
}

bool SimulatedUsercentrics::CloseOpenLayer(LayerAnswer answer) {
    LayerCallback callback;
    {
        // The callback is taken out and the slot emptied under one lock, so of two threads closing
        // the same layer only one gets it and the other returns false. Moving the callback alone
        // would leave the optional engaged and LayerOpen still true.
        std::lock_guard lock(mutex_);
        if (!openLayer_ || answer == LayerAnswer::StayOpen) {
            return false;
        }
        callback = std::move(*openLayer_);
        openLayer_.reset();
    }
    // Runs after the lock is released, because Answer locks the same mutex for its record and its
    // decision.
    Answer(answer, std::move(callback));
    return true;
}

// Essential services ignore the change. Even when no service matches, the pending flag is cleared
// and the events are raised. The scenario's TC string is left as it was, since only a full accept
// or deny swaps it.
void SimulatedUsercentrics::SetServiceConsent(const std::string& templateId, bool status) {
    {
        std::lock_guard lock(mutex_);
        for (auto& service : scenario_.services) {
            if (service.templateId == templateId && !service.isEssential) {
                service.status = status;
            }
        }
        scenario_.consentPending = false;
    }
    RaiseConsentEvents();
}

// Returns a copy, so the caller can walk it while other threads go on recording.
std::vector<UsercentricsCall> SimulatedUsercentrics::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> SimulatedUsercentrics::CallNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const auto& call : calls_) {
        names.push_back(call.name);
    }
    return names;
}

// Empties only the list of calls; the identifiers, options and last banner settings stay readable.
void SimulatedUsercentrics::ClearRecord() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

bool SimulatedUsercentrics::LayerOpen() const {
    std::lock_guard lock(mutex_);
    return openLayer_.has_value();
}

std::string SimulatedUsercentrics::ObjectName() const {
    std::lock_guard lock(mutex_);
    return objectName_;
}

std::string SimulatedUsercentrics::RulesetId() const {
    std::lock_guard lock(mutex_);
    return rulesetId_;
}

std::string SimulatedUsercentrics::SettingsId() const {
    std::lock_guard lock(mutex_);
    return settingsId_;
}

UsercentricsOptions SimulatedUsercentrics::Options() const {
    std::lock_guard lock(mutex_);
    return options_;
}

std::optional<BannerSettings> SimulatedUsercentrics::LastBannerSettings() const {
    std::lock_guard lock(mutex_);
    return lastBannerSettings_;
}

void SimulatedUsercentrics::SetObjectName(std::string name) {
    // Recorded first for two reasons: Record locks the mutex itself, and the text must be copied
    // before it is moved into the member below.
    Record("SetObjectName", name);
    std::lock_guard lock(mutex_);
    objectName_ = std::move(name);
}

void SimulatedUsercentrics::SetRulesetId(std::string rulesetId) {
    Record("SetRulesetId", rulesetId);
    std::lock_guard lock(mutex_);
    rulesetId_ = std::move(rulesetId);
}

void SimulatedUsercentrics::SetSettingsId(std::string settingsId) {
    Record("SetSettingsId", settingsId);
    std::lock_guard lock(mutex_);
    settingsId_ = std::move(settingsId);
}

void SimulatedUsercentrics::SetOptions(UsercentricsOptions options) {
    Record("SetOptions");
    std::lock_guard lock(mutex_);
    options_ = std::move(options);
}

// The caller must hold the lock. Ruleset data appears only when a ruleset id is set: the European
// scenario then reports the settings id with banner required true, and without the id
// geolocationRuleset is left unset.
UsercentricsReadyStatus SimulatedUsercentrics::StatusLocked() const {
    UsercentricsReadyStatus status;
    status.shouldCollectConsent = scenario_.consentPending;
    status.consents = scenario_.services;
    status.location = scenario_.location;
    if (!rulesetId_.empty()) {
        status.geolocationRuleset = GeolocationRuleset{settingsId_, scenario_.bannerRequiredAtLocation};
    }
    return status;
}

// Picks the answer under the lock but delivers it after the lock is released. The call is recorded
// whatever the outcome, even when it throws.
void SimulatedUsercentrics::Initialize(ReadyCallback onReady, ErrorCallback onError) {
    Record("Initialize");
    double delay = 0.0;
    std::function<void()> answer;
    {
        std::lock_guard lock(mutex_);
        delay = initializeDelay_;
        switch (outcome_) {
        case InitializeOutcome::Throw:
            // Leaves through the lock guard, which releases the mutex, and neither callback is
            // ever called.
            throw UsercentricsException(outcomeMessage_);
        case InitializeOutcome::NeverAnswer:
            return;
        case InitializeOutcome::Error:
            answer = [onError = std::move(onError), message = outcomeMessage_] {
                if (onError) {
                    onError(message);
                }
            };
            break;
        case InitializeOutcome::Ready:
            // A Ready outcome still ends in the error callback when no settings id was given, so
            // SetSettingsId must come before Initialize.
            if (settingsId_.empty()) {
                answer = [onError = std::move(onError)] {
                    if (onError) {
                        onError(EmptySettingsIdMessage);
                    }
                };
                break;
            }
            ready_ = true;
            // The status is copied now, while the lock is held. A scenario set during the delay
            // does not change what the ready callback receives.
            answer = [onReady = std::move(onReady), status = StatusLocked()] {
                if (onReady) {
                    onReady(status);
                }
            };
            break;
        }
    }
    Deliver(delay, std::move(answer));
}

std::optional<CmpData> SimulatedUsercentrics::GetCmpData() {
    Record("GetCmpData");
    std::lock_guard lock(mutex_);
    if (!ready_ || !scenario_.variant) {
        return std::nullopt;
    }
    return CmpData{settingsId_, *scenario_.variant};
}

void SimulatedUsercentrics::GetTCFData(TCFDataCallback callback) {
    Record("GetTCFData");
    std::optional<double> delay;
    TCFData data;
    {
        std::lock_guard lock(mutex_);
        delay = tcfDataDelay_;
        data.tcString = scenario_.tcString;
        // The id lists follow from the variant alone and are the same after accepting and after
        // denying; the decision shows only in tcString.
        if (scenario_.variant == UsercentricsVariant::TCF) {
            data.purposeIds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
            data.vendorIds = {755};
        }
    }
    // With no delay scripted, the request stays in the record but its callback is dropped, which
    // imitates data that never arrives.
    if (!delay) {
        return;
    }
    // The data was copied when the request was made, so a decision taken while the answer waits is
    // not reflected in it.
    Deliver(*delay, [callback = std::move(callback), data = std::move(data)] {
        if (callback) {
            callback(data);
        }
    });
}

std::optional<AdditionalConsentModeData> SimulatedUsercentrics::GetAdditionalConsentModeData() {
    Record("GetAdditionalConsentModeData");
    std::lock_guard lock(mutex_);
    if (!ready_ || !scenario_.acString) {
        return std::nullopt;
    }
    return AdditionalConsentModeData{*scenario_.acString};
}

std::optional<CCPAData> SimulatedUsercentrics::GetUSPData() {
    Record("GetUSPData");
    std::lock_guard lock(mutex_);
    if (!ready_ || !scenario_.uspString) {
        return std::nullopt;
    }
    return CCPAData{*scenario_.uspString};
}

std::vector<UsercentricsServiceConsent> SimulatedUsercentrics::GetConsents() {
    Record("GetConsents");
    std::lock_guard lock(mutex_);
    if (!ready_) {
        return {};
    }
    return scenario_.services;
}

void SimulatedUsercentrics::ShowFirstLayer(LayerCallback onDismissed) {
    Record("ShowFirstLayer");
    ShowLayer("first", std::move(onDismissed));
}

void SimulatedUsercentrics::ShowSecondLayer(const BannerSettings& settings, LayerCallback onDismissed) {
    Record("ShowSecondLayer");
    {
        // The inner scope releases the lock before ShowLayer takes it again; holding it across
        // that call would deadlock.
        std::lock_guard lock(mutex_);
        lastBannerSettings_ = settings;
    }
    ShowLayer("second", std::move(onDismissed));
}

void SimulatedUsercentrics::ShowLayer(std::string /*name*/, LayerCallback onDismissed) {
    LayerAnswer answer = LayerAnswer::Close;
    {
        std::lock_guard lock(mutex_);
        answer = layerAnswer_;
        if (answer == LayerAnswer::StayOpen) {
            // The layer counts as open even when the callback is empty, because the optional is
            // engaged either way. There is one slot, so a layer kept open later replaces the
            // callback held here.
            openLayer_ = std::move(onDismissed);
            return;
        }
    }
    Answer(answer, std::move(onDismissed));
}

// Must be called without the lock. Accepting or denying applies the decision and then reports it;
// Close changes no consent and raises no consent event, so its response carries the services as
// they stand and userInteraction keeps its default.
void SimulatedUsercentrics::Answer(LayerAnswer answer, LayerCallback onDismissed) {
    Record("PlayerAnswer", AnswerName(answer));
    UsercentricsConsentUserResponse response;
    response.controllerId = ControllerId;
    bool decided = answer == LayerAnswer::AcceptAll || answer == LayerAnswer::DenyAll;
    {
        // The decision and the copy for the response share one lock, so the response shows exactly
        // the state this answer produced.
        std::lock_guard lock(mutex_);
        if (decided) {
            DecideLocked(answer == LayerAnswer::AcceptAll);
            response.userInteraction = answer == LayerAnswer::AcceptAll ? UsercentricsUserInteraction::AcceptAll
                                                                        : UsercentricsUserInteraction::DenyAll;
        }
        response.consents = scenario_.services;
    }
    auto dismiss = [onDismissed = std::move(onDismissed), response = std::move(response)] {
        if (onDismissed) {
            onDismissed(response);
        }
    };
    if (decided) {
        // As the platform does, the consent change is told before the layer reports its closing,
        // on the same thread.
        RaiseConsentEvents(std::move(dismiss));
        return;
    }
    Deliver(0.0, std::move(dismiss));
}

void SimulatedUsercentrics::DecideLocked(bool status) {
    for (auto& service : scenario_.services) {
        // Essential services stay on whatever the decision. In the European scenario a denial
        // leaves the three services at false, false, true, and an acceptance makes all of them
        // true.
        service.status = service.isEssential || status;
    }
    scenario_.consentPending = false;
    scenario_.tcString = status ? scenario_.tcStringAccepted : scenario_.tcStringDenied;
}

std::vector<UsercentricsServiceConsent> SimulatedUsercentrics::AcceptAll() {
    Record("AcceptAll");
    std::vector<UsercentricsServiceConsent> consents;
    {
        // The returned list is copied under the same lock as the decision, so a change from
        // another thread cannot slip in between. The events go to a worker, and the return does
        // not wait for subscribers to see them.
        std::lock_guard lock(mutex_);
        DecideLocked(true);
        consents = scenario_.services;
    }
    RaiseConsentEvents();
    return consents;
}

std::vector<UsercentricsServiceConsent> SimulatedUsercentrics::DenyAll() {
    Record("DenyAll");
    std::vector<UsercentricsServiceConsent> consents;
    {
        std::lock_guard lock(mutex_);
        DecideLocked(false);
        consents = scenario_.services;
    }
    RaiseConsentEvents();
    return consents;
}

// Takes a snapshot of the state and the subscribers under the lock, then calls them from one
// posted action without it. Subscribers may therefore subscribe, unsubscribe or query from inside
// a callback without deadlock. One that unsubscribes after the snapshot is taken can still receive
// this event.
void SimulatedUsercentrics::RaiseConsentEvents(std::function<void()> then) {
    UpdatedConsentEvent event;
    MediatedConsentEvent mediation;
    std::vector<ConsentUpdatedCallback> updated;
    std::vector<ConsentMediationCallback> mediated;
    {
        std::lock_guard lock(mutex_);
        event.consents = scenario_.services;
        event.controllerId = ControllerId;
        if (scenario_.variant == UsercentricsVariant::TCF) {
            event.tcString = scenario_.tcString;
        }
        event.acString = scenario_.acString;
        event.uspString = scenario_.uspString;
        // Without the option appliedConsents stays unset, yet mediation subscribers are still
        // called. With it, each service gives one entry, essential ones included.
        if (options_.consentMediation) {
            std::vector<MediatedConsent> applied;
            for (const auto& service : scenario_.services) {
                applied.push_back(MediatedConsent{service.templateId, service.dataProcessor, service.status});
            }
            mediation.appliedConsents = std::move(applied);
        }
        for (const auto& [id, callback] : updatedSubscribers_) {
            updated.push_back(callback);
        }
        for (const auto& [id, callback] : mediationSubscribers_) {
            mediated.push_back(callback);
        }
    }
    // One action keeps the order fixed: consent-updated subscribers in id order, then mediation
    // subscribers in id order, then the layer's dismissal. Separate posts could run on different
    // workers and overtake each other.
    Deliver(0.0, [updated = std::move(updated), mediated = std::move(mediated), event = std::move(event),
                  mediation = std::move(mediation), then = std::move(then)] {
        for (const auto& callback : updated) {
            callback(event);
        }
        for (const auto& callback : mediated) {
            callback(mediation);
        }
        if (then) {
            then();
        }
    });
}

IUsercentrics::SubscriptionId SimulatedUsercentrics::SubscribeConsentUpdated(ConsentUpdatedCallback callback) {
    Record("SubscribeConsentUpdated");
    std::lock_guard lock(mutex_);
    // Both kinds of subscription draw ids from one counter starting at 1, so an update
    // subscription may get 1 and the next mediation one 2, and no id is shared. An empty callback
    // uses up an id but is not stored, so raising events never calls an empty function.
    const auto id = nextSubscription_++;
    if (callback) {
        updatedSubscribers_.emplace(id, std::move(callback));
    }
    return id;
}

IUsercentrics::SubscriptionId SimulatedUsercentrics::SubscribeConsentMediation(ConsentMediationCallback callback) {
    Record("SubscribeConsentMediation");
    std::lock_guard lock(mutex_);
    const auto id = nextSubscription_++;
    if (callback) {
        mediationSubscribers_.emplace(id, std::move(callback));
    }
    return id;
}

void SimulatedUsercentrics::Unsubscribe(SubscriptionId id) {
    Record("Unsubscribe", std::to_string(id));
    std::lock_guard lock(mutex_);
    // The id does not tell which kind it belongs to, so both maps are tried. Ids are unique across
    // them and erasing a missing key does nothing, so at most one subscription ends.
    updatedSubscribers_.erase(id);
    mediationSubscribers_.erase(id);
}

// Takes the mutex itself, so calling it with the lock held would deadlock.
void SimulatedUsercentrics::Record(std::string name, std::string arguments) {
    std::lock_guard lock(mutex_);
    calls_.push_back(UsercentricsCall{std::move(name), std::move(arguments)});
}

void SimulatedUsercentrics::Deliver(double seconds, std::function<void()> action) {
    // The posted work holds only its own data, never this object, so a platform torn down while
    // work is queued is not touched from a worker.
    if (seconds > 0.0 && Engine::MainThreadDispatcher::IsMainThread()) {
        // The wait is counted in real time on the main thread, and only then is the action posted,
        // so the callback still runs on a worker. The lambda is mutable so that the action can be
        // moved out of it; in a const lambda the move would quietly become a copy.
        Engine::DelayedCall::After(
            lifetime_.Token(), seconds,
            [action = std::move(action)]() mutable { Engine::Tasks::Post(std::move(action)); }, Engine::TimeKind::Real);
        return;
    }
    Engine::Tasks::Post(std::move(action));
}

} // namespace Platform::Usercentrics
