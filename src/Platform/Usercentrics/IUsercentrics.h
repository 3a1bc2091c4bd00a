#pragma once
// The consent-management platform as the game calls it. Callbacks (ready, error, TCF data, layer
// dismissal, consent events) arrive on a platform thread, never inside the call that asked for
// them; callers hand them to the main thread before they touch game state. Initialize may throw
// UsercentricsException when the platform refuses the call outright.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Usercentrics/UsercentricsRecords.h"

namespace Platform::Usercentrics {

/// What the platform throws from a call it refuses.
class UsercentricsException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IUsercentrics {
public:
    using ReadyCallback = std::function<void(const UsercentricsReadyStatus&)>;
    using ErrorCallback = std::function<void(const std::string& message)>;
    using TCFDataCallback = std::function<void(const TCFData&)>;
    using LayerCallback = std::function<void(const UsercentricsConsentUserResponse&)>;
    using ConsentUpdatedCallback = std::function<void(const UpdatedConsentEvent&)>;
    using ConsentMediationCallback = std::function<void(const MediatedConsentEvent&)>;
    using SubscriptionId = std::uint64_t;

    virtual ~IUsercentrics() = default;

    /// The name of the platform's host object.
    virtual void SetObjectName(std::string name) = 0;
    virtual void SetRulesetId(std::string rulesetId) = 0;
    virtual void SetSettingsId(std::string settingsId) = 0;
    virtual void SetOptions(UsercentricsOptions options) = 0;
    /// Starts the platform with the identifiers and options set before; exactly one of the two
    /// callbacks is called later.
    virtual void Initialize(ReadyCallback onReady, ErrorCallback onError) = 0;

    /// None before the platform is ready.
    virtual std::optional<CmpData> GetCmpData() = 0;
    virtual void GetTCFData(TCFDataCallback callback) = 0;
    /// None when the settings have no additional-consent mode, or before the platform is ready.
    virtual std::optional<AdditionalConsentModeData> GetAdditionalConsentModeData() = 0;
    /// None when the settings are not under CCPA, or before the platform is ready.
    virtual std::optional<CCPAData> GetUSPData() = 0;
    /// The current consents (empty before the platform is ready).
    virtual std::vector<UsercentricsServiceConsent> GetConsents() = 0;

    /// Shows the first layer with its default look; `onDismissed` is called when the player closes it.
    virtual void ShowFirstLayer(LayerCallback onDismissed) = 0;
    /// Shows the second layer with `settings`.
    virtual void ShowSecondLayer(const BannerSettings& settings, LayerCallback onDismissed) = 0;
    /// Gives or refuses every non-essential service at once; returns the consents afterwards.
    virtual std::vector<UsercentricsServiceConsent> AcceptAll() = 0;
    virtual std::vector<UsercentricsServiceConsent> DenyAll() = 0;

    virtual SubscriptionId SubscribeConsentUpdated(ConsentUpdatedCallback callback) = 0;
    virtual SubscriptionId SubscribeConsentMediation(ConsentMediationCallback callback) = 0;
    /// Ends either kind of subscription; unknown ids are ignored.
    virtual void Unsubscribe(SubscriptionId id) = 0;
};

} // namespace Platform::Usercentrics
