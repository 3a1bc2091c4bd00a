#pragma once
// What the system calls of the Adjust attribution SDK: start with a configuration and its
// callbacks, deep links, events, ad revenue, measurement consent, data sharing with partners, the
// device id (empty until the SDK's first session has one), the attribution record, the push token,
// offline mode and the Android pause and resume notices. The SDK calls its callbacks on threads of
// its own; callers hand them to the main thread before they touch anything.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Adjust {

enum class AdjustLogLevel : std::int32_t {
    Verbose = 1,
    Debug = 2,
    Info = 3,
    Warn = 4,
    Error = 5,
    Assert = 6,
    Suppress = 7
};
enum class AdjustEnvironment : std::int32_t { Sandbox = 0, Production = 1 };

/// The SDK's text of an environment ("sandbox", "production").
std::string EnvironmentText(AdjustEnvironment environment);

/// The install attribution as the SDK reports it; a text the SDK leaves out is empty.
struct AdjustAttribution {
    std::string adid;
    std::string network;
    std::string adgroup;
    std::string campaign;
    std::string creative;
    std::string clickLabel;
    std::string trackerName;
    std::string trackerToken;
    std::string costType;
    std::optional<double> costAmount;
    std::string costCurrency;
    std::string fbInstallReferrer;

    friend bool operator==(const AdjustAttribution&, const AdjustAttribution&) = default;
};

/// The SDK's answers to sessions and events; an item the SDK leaves out is absent.
struct AdjustSessionSuccess {
    std::optional<std::string> Message;
    std::optional<std::string> Timestamp;
    std::optional<std::string> Adid;
    /// The server's answer, as the SDK's text form of it.
    std::optional<std::string> JsonResponse;
};
struct AdjustSessionFailure {
    std::optional<std::string> Message;
    std::optional<std::string> Timestamp;
    std::optional<std::string> Adid;
    bool WillRetry = false;
    std::optional<std::string> JsonResponse;
};
struct AdjustEventSuccess {
    std::optional<std::string> Message;
    std::optional<std::string> Timestamp;
    std::optional<std::string> Adid;
    std::optional<std::string> EventToken;
    std::optional<std::string> CallbackId;
    std::optional<std::string> JsonResponse;
};
struct AdjustEventFailure {
    std::optional<std::string> Message;
    std::optional<std::string> Timestamp;
    std::optional<std::string> Adid;
    std::optional<std::string> EventToken;
    std::optional<std::string> CallbackId;
    bool WillRetry = false;
    std::optional<std::string> JsonResponse;
};

/// The request-signing secret of the app: its id and four values.
struct AdjustAppSecret {
    std::int64_t secretId = 0;
    std::int64_t info1 = 0;
    std::int64_t info2 = 0;
    std::int64_t info3 = 0;
    std::int64_t info4 = 0;

    friend bool operator==(const AdjustAppSecret&, const AdjustAppSecret&) = default;
};

/// The start configuration with its callbacks.
struct AdjustConfig {
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Production;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;
    std::string defaultTracker;
    /// The endpoint strategy as the SDK's lower-case text ("default", "dataresidencyeu", ...).
    std::string urlStrategy = "default";
    std::optional<AdjustAppSecret> appSecret;
    double delayStart = 0.0;
    bool needsCost = false;
    bool preinstallTracking = false;
    std::string preinstallFilePath;
    bool allowAdServicesInfoReading = true;
    bool allowIdfaReading = true;
    bool coppaCompliant = false;
    bool playStoreKidsApp = false;
    bool linkMe = false;
    std::string fbAppId;
    bool skAdNetworkHandling = true;

    /// The name of the object the callbacks are registered under.
    std::string callbackReceiverName;
    std::function<void(const std::string& line)> logDelegate;
    std::function<void(const AdjustEventSuccess&)> eventSuccessDelegate;
    std::function<void(const AdjustEventFailure&)> eventFailureDelegate;
    std::function<void(const AdjustSessionSuccess&)> sessionSuccessDelegate;
    std::function<void(const AdjustSessionFailure&)> sessionFailureDelegate;
    std::function<void(const std::string& url)> deferredDeeplinkDelegate;
    std::function<void(const AdjustAttribution&)> attributionChangedDelegate;
};

/// One tracked event.
struct AdjustEvent {
    std::string eventToken;
    std::optional<double> revenue;
    std::string currency;
    /// Callback parameters in the order they were added.
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    std::optional<std::string> transactionId;

    friend bool operator==(const AdjustEvent&, const AdjustEvent&) = default;
};

/// One ad revenue record from a mediation source.
struct AdjustAdRevenue {
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;

    friend bool operator==(const AdjustAdRevenue&, const AdjustAdRevenue&) = default;
};

/// One data-sharing record: the overall switch (unset: unchanged), granular options and partner
/// sharing settings, each under a partner name, in the order they were added.
struct AdjustThirdPartySharing {
    struct GranularOption {
        std::string partnerName;
        std::string key;
        std::string value;
        friend bool operator==(const GranularOption&, const GranularOption&) = default;
    };
    struct PartnerSharingSetting {
        std::string partnerName;
        std::string key;
        bool value = false;
        friend bool operator==(const PartnerSharingSetting&, const PartnerSharingSetting&) = default;
    };

    std::optional<bool> isEnabled;
    std::vector<GranularOption> granularOptions;
    std::vector<PartnerSharingSetting> partnerSharingSettings;

    void AddGranularOption(std::string partnerName, std::string key, std::string value) {
        granularOptions.push_back({std::move(partnerName), std::move(key), std::move(value)});
    }
    void AddPartnerSharingSetting(std::string partnerName, std::string key, bool value) {
        partnerSharingSettings.push_back({std::move(partnerName), std::move(key), value});
    }

    friend bool operator==(const AdjustThirdPartySharing&, const AdjustThirdPartySharing&) = default;
};

class IAdjustSdk {
public:
    virtual ~IAdjustSdk() = default;

    /// Starts the SDK once; a second start is ignored.
    virtual void Start(const AdjustConfig& config) = 0;
    /// Opens a URL as a deep link.
    virtual void AppWillOpenUrl(const std::string& url) = 0;
    virtual void TrackEvent(const AdjustEvent& event) = 0;
    virtual void TrackAdRevenue(const AdjustAdRevenue& adRevenue) = 0;
    /// Ad revenue from a source text and a JSON payload.
    virtual void TrackAdRevenue(const std::string& source, const std::string& payload) = 0;
    virtual void TrackMeasurementConsent(bool enabled) = 0;
    virtual void TrackThirdPartySharing(const AdjustThirdPartySharing& sharing) = 0;
    /// The device id; empty until the SDK knows it.
    virtual std::string GetAdid() = 0;
    /// The current attribution; none before the SDK has one.
    virtual std::optional<AdjustAttribution> GetAttribution() = 0;
    virtual void SetDeviceToken(const std::string& token) = 0;
    virtual void SetOfflineMode(bool enabled) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
};

/// Where the system finds the Adjust SDK: a SimulatedAdjust with its defaults until a test or the
/// app installs another. Reset between tests. Thread-safe.
class AdjustSdk {
public:
    /// Never null.
    static std::shared_ptr<IAdjustSdk> Current();
    /// Null puts a fresh default simulated SDK back.
    static void Set(std::shared_ptr<IAdjustSdk> sdk);
};

} // namespace Platform::Adjust
