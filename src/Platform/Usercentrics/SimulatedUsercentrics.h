#pragma once
// Stands where the consent-management platform's library stands. A scenario says where the player
// is, what the settings and the ruleset decide there, which services the settings hold and which
// consent strings the platform answers with; the outcome of the start, the answer of the TCF data
// and what the player does in a layer are scriptable, including answering late (real seconds on
// the driven clock) and never answering. Callbacks run on Engine::Tasks workers, as the platform's
// run on its own threads; a late answer waits on the main thread first and then goes to a worker.
// Every call is recorded by name with its arguments. The object is thread-safe; it must outlive
// the callbacks it has queued (the runtime reset drops delayed ones).

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Platform/Usercentrics/IUsercentrics.h"

namespace Platform::Usercentrics {

/// How the platform's start ends.
enum class InitializeOutcome { Ready, Error, Throw, NeverAnswer };

/// What the player does when a layer is shown.
enum class LayerAnswer { AcceptAll, DenyAll, Close, StayOpen };

struct UsercentricsScenario {
    /// None: the platform cannot locate the player.
    std::optional<UsercentricsLocation> location;
    /// The ruleset's decision at the location; the status carries a ruleset only when a ruleset id
    /// was set.
    bool bannerRequiredAtLocation = false;
    /// None: the platform has no CMP data on ready.
    std::optional<UsercentricsVariant> variant = UsercentricsVariant::Default;
    /// The services of the settings with their consent before the player decided.
    std::vector<UsercentricsServiceConsent> services;
    /// The player has not decided yet (the platform then wants consent collected).
    bool consentPending = false;
    /// The TC string before the decision, after accepting all, and after denying all.
    std::string tcString;
    std::string tcStringAccepted;
    std::string tcStringDenied;
    /// None: the settings have no additional-consent mode / are not under CCPA.
    std::optional<std::string> acString;
    std::optional<std::string> uspString;

    /// A player in Germany under TCF settings: banner required, consent pending, two services.
    static UsercentricsScenario EuropeanEconomicArea();
    /// A player in California under CCPA settings, consent not pending.
    static UsercentricsScenario California();
    /// A player elsewhere: no banner required, Default variant.
    static UsercentricsScenario Elsewhere();
};

/// One call as the platform saw it.
struct UsercentricsCall {
    /// The operation name ("Initialize", "GetTCFData", "ShowSecondLayer", ...).
    std::string name;
    /// Its arguments as text ("" when it has none).
    std::string arguments;
};

class SimulatedUsercentrics final : public IUsercentrics {
public:
    static constexpr const char* ControllerId = "simulated-controller";
    static constexpr const char* EmptySettingsIdMessage = "Usercentrics: settings id is empty";

    explicit SimulatedUsercentrics(UsercentricsScenario scenario = UsercentricsScenario::Elsewhere());
    SimulatedUsercentrics(const SimulatedUsercentrics&) = delete;
    SimulatedUsercentrics& operator=(const SimulatedUsercentrics&) = delete;

    // Scripting.

    void SetScenario(UsercentricsScenario scenario);
    /// How the next Initialize ends; `message` is the error text of Error and Throw.
    void SetInitializeOutcome(InitializeOutcome outcome, std::string message = "simulated initialization error");
    /// Real seconds before the ready (or error) callback; 0 answers on a worker at once.
    void SetInitializeDelay(double seconds);
    /// Real seconds before the TCF data arrives; none: it never arrives.
    void SetTCFDataDelay(std::optional<double> seconds);
    void SetLayerAnswer(LayerAnswer answer);
    /// Closes a layer left open by StayOpen with `answer` (AcceptAll, DenyAll or Close); false when
    /// none is open.
    bool CloseOpenLayer(LayerAnswer answer);
    /// The player changes one service elsewhere (for example in the platform's own settings
    /// screen): raises a consent-updated event.
    void SetServiceConsent(const std::string& templateId, bool status);

    // The record.

    std::vector<UsercentricsCall> Calls() const;
    std::vector<std::string> CallNames() const;
    void ClearRecord();
    bool LayerOpen() const;
    std::string ObjectName() const;
    std::string RulesetId() const;
    std::string SettingsId() const;
    UsercentricsOptions Options() const;
    /// The settings of the last second layer shown.
    std::optional<BannerSettings> LastBannerSettings() const;

    // IUsercentrics.

    void SetObjectName(std::string name) override;
    void SetRulesetId(std::string rulesetId) override;
    void SetSettingsId(std::string settingsId) override;
    void SetOptions(UsercentricsOptions options) override;
    void Initialize(ReadyCallback onReady, ErrorCallback onError) override;
    std::optional<CmpData> GetCmpData() override;
    void GetTCFData(TCFDataCallback callback) override;
    std::optional<AdditionalConsentModeData> GetAdditionalConsentModeData() override;
    std::optional<CCPAData> GetUSPData() override;
    std::vector<UsercentricsServiceConsent> GetConsents() override;
    void ShowFirstLayer(LayerCallback onDismissed) override;
    void ShowSecondLayer(const BannerSettings& settings, LayerCallback onDismissed) override;
    std::vector<UsercentricsServiceConsent> AcceptAll() override;
    std::vector<UsercentricsServiceConsent> DenyAll() override;
    SubscriptionId SubscribeConsentUpdated(ConsentUpdatedCallback callback) override;
    SubscriptionId SubscribeConsentMediation(ConsentMediationCallback callback) override;
    void Unsubscribe(SubscriptionId id) override;

private:
    void Record(std::string name, std::string arguments = {});
    /// Runs `action` on a worker after `seconds` of real time (at once for 0).
    void Deliver(double seconds, std::function<void()> action);
    /// Applies a decision to every non-essential service; the caller holds the lock.
    void DecideLocked(bool status);
    /// The consent-updated and mediation events of the current state, to raise after the lock;
    /// `then` runs after them on the same worker.
    void RaiseConsentEvents(std::function<void()> then = {});
    void ShowLayer(std::string name, LayerCallback onDismissed);
    void Answer(LayerAnswer answer, LayerCallback onDismissed);
    UsercentricsReadyStatus StatusLocked() const;

    mutable std::mutex mutex_;
    Engine::LifetimeSource lifetime_;
    UsercentricsScenario scenario_;
    InitializeOutcome outcome_ = InitializeOutcome::Ready;
    std::string outcomeMessage_;
    double initializeDelay_ = 0.0;
    std::optional<double> tcfDataDelay_ = 0.0;
    LayerAnswer layerAnswer_ = LayerAnswer::AcceptAll;
    std::optional<LayerCallback> openLayer_;
    bool ready_ = false;
    std::string objectName_;
    std::string rulesetId_;
    std::string settingsId_;
    UsercentricsOptions options_;
    std::optional<BannerSettings> lastBannerSettings_;
    std::map<SubscriptionId, ConsentUpdatedCallback> updatedSubscribers_;
    std::map<SubscriptionId, ConsentMediationCallback> mediationSubscribers_;
    SubscriptionId nextSubscription_ = 1;
    std::vector<UsercentricsCall> calls_;
};

} // namespace Platform::Usercentrics
