#pragma once
// The analytics module's back-end on the Adjust attribution SDK. It starts the SDK from
// AdjustAnalyticsServiceConfig (remotely overridable; the real token and secret come from
// AdjustSettings), reports custom events, ad revenue, eCPM and purchase revenue under the Adjust
// tokens of the analytics module's events table, keeps the SDK's measurement consent and data
// sharing (Google's DMA record and the partner table) in line with the consent module at start
// and at every consent update, follows the pause state and connectivity, handles deep links, and
// publishes attribution: the current record, a change callback, and the device id, which it stores
// under "AdjustID" in the store "AdjustAnalyticsService" and hands to the Admost SDK once the
// Admost bridge is up. The SDK bridges read the id through AdjustIdentities, installed when the
// service registers with the analytics module.
//
//     AdjustAnalyticsService::DeclareLaunchEntry();   // before the first scene; Pellworth starts it
//     if (auto* adjust = Pellworth::Service<IAdjustAnalyticsService>()) {
//         adjust->SendInAppPurchaseRevenueEvent("iap_noads", 4.99, "USD");
//     }
//     AdjustAnalyticsService::GetAdId()->OnCompleted([](Engine::AsyncOperation& op) { ... });
//
// Calls made before the start has succeeded are held and run in order once it has (never after a
// failed start). Start-up and the operations run on the main thread; the SDK's callbacks arrive on
// its own threads and are handed to the main thread before anything is logged or changed. The push
// token and the query of deep links reach the log only masked (first four characters and length).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Analytics/PellworthService.h"
#include "Analytics/Services/Adjust/AdjustAnalyticsServiceConfig.h"
#include "Analytics/Services/Adjust/AdjustSettings.h"
#include "Analytics/Services/Adjust/IAdjustAnalyticsService.h"
#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/Lifetime.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Platform/Adjust/IAdjustSdk.h"

namespace QuillmereGames {
class Cofferly;
}

namespace QuillmereGames::PellworthModule::Services::Adjust {

class AdjustAnalyticsService final : public PellworthService<AdjustAnalyticsService, IAdjustAnalyticsService> {
    friend class QuillmereGames::Service<AdjustAnalyticsService, Pellworth, PellworthConfig, PellworthDebugger>;
    using Base = PellworthService<AdjustAnalyticsService, IAdjustAnalyticsService>;

public:
    static constexpr std::string_view ClassName = "AdjustAnalyticsService";
    static constexpr std::string_view LoggerName = "Pellworth-Adjust";
    static constexpr std::string_view StoreId = "AdjustAnalyticsService";
    static constexpr std::string_view AdjustIdKey = "AdjustID";
    /// The object the SDK's callbacks are registered under.
    static constexpr std::string_view CallbackReceiverName = "Adjust";
    /// Real seconds between two looks for the SDK's device id.
    static constexpr double AdIdPollSeconds = 1.0;

    static constexpr std::string_view ADJUST_TEMPLATE_ID = "Jy6PlrM3";
    static constexpr std::int32_t GOOGLE_ADVERSTING_PLATFORM_VENDOR_ID = 755;
    inline static const std::vector<std::int32_t> GOOGLE_AD_PERSONALIZATION_PURPOSE_IDS{3, 4};
    inline static const std::vector<std::int32_t> GOOGLE_AD_USER_DATA_PURPOSE_IDS{1, 7};
    inline static const std::vector<std::int32_t> GOOGLE_AD_STORAGE_PURPOSE_IDS{1};
    inline static const std::vector<std::int32_t> GOOGLE_ANALYTICS_STORAGE_PURPOSE_IDS{9, 10};
    static constexpr std::string_view GoogleDmaPartner = "google_dma";
    /// The event name of deep links reported as events.
    static constexpr std::string_view DeeplinkEventName = "onDeeplink";

    static constexpr std::string_view InvalidAppTokenLine = "App Token is invalid.";
    static constexpr std::string_view InvalidEventNameLine = "eventName is invalid!";
    static constexpr std::string_view InvalidRevenueLine = "Revenue value is invalid.";
    static constexpr std::string_view InvalidSourceLine = "source is invalid!";
    static constexpr std::string_view InvalidPayloadLine = "payload is invalid!";
    static constexpr std::string_view CustomEventLine = "Send custom event: {0} ({1})";
    static constexpr std::string_view AdRevenueLine = "Send ad revenue event: {0} ({1}): {2} {3}; {4}; {5}";
    static constexpr std::string_view PayloadAdRevenueLine = "Send ad revenue event: {0} ({1})";
    static constexpr std::string_view EcpmLine = "Send ECPM event: {0} ({1})";
    static constexpr std::string_view IapRevenueLine = "Send IAP Revenue event: {0} ({1})";
    static constexpr std::string_view IapRevenueTransactionLine =
        "Send IAP Revenue event with transaction: {0} - {1} ({2})";
    static constexpr std::string_view FacebookAppIdPrefix = "Setting Facebook App Id: ";
    static constexpr std::string_view ColdStartDeeplinkPrefix = "Cold start launch URL is processed as a deep link: ";
    static constexpr std::string_view PushTokenPrefix = "SendTokenForUninstallTrack: ";
    static constexpr std::string_view StoredAdjustIdPrefix = "Adjust ID stored: ";
    static constexpr std::string_view MeasurementConsentLine = "Track Measurement Consent: {0}";
    static constexpr std::string_view GoogleSharingLine =
        "Third Party Sharing Settings has set for Google. Ad Personalization Consent = {0}; Ad User Data Consent = "
        "{1}; Is EEA User = {2}";
    static constexpr std::string_view PartnerSharingLine =
        "Third Party Sharing Settings has set for {0} ({1}). Consent = {2}";
    static constexpr std::string_view AdmostAdIdPrefix = "Setting adjust ad id to admost. Adjust Ad Id: ";
    static constexpr std::string_view DeeplinkUrlPrefix = "Deeplink URL: ";

    inline static const Logging::AddToLoggerConfigAttribute LoggerConfigAttribute{
        std::string(LoggerName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    /// What the service needs of the notification module: a wait for its successful start (never
    /// answered when it never starts) and the device's push token as it knows it. By default the
    /// wait is the start-up table's notification module and the token is empty, as the notification
    /// module keeps it until something writes it. A source without a wait keeps the default wait.
    /// The process reset restores the default.
    struct PushTokenSource {
        std::function<void(std::function<void()> initialized)> whenInitialized;
        std::function<std::string()> deviceToken;
    };
    static void SetPushTokenSource(PushTokenSource source);

    ~AdjustAnalyticsService() override;

    using Base::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// The configuration asset, loaded on first use with AdjustSettings put into it; null when
    /// there is no asset.
    static std::shared_ptr<AdjustAnalyticsServiceConfig> ServiceConfig();
    /// The launch entry's work: hands ServiceConfig to remote configuration, puts the settings'
    /// event tokens into the analytics module's events table, registers with the analytics module
    /// and installs the service's identity for the SDK bridges.
    static void Inject();

    /// Completes with the SDK's device id once the SDK reports a non-empty one (looking again every
    /// AdIdPollSeconds of real time); never when the service failed to start.
    static std::shared_ptr<Engine::AsyncResult<std::string>> GetAdId();
    /// The stored "AdjustID", or, when none is stored, the SDK's current device id (empty before
    /// the SDK's first session).
    std::string AdjustID();
    /// Stores the id under "AdjustID" and saves the store.
    void AdjustID(const std::string& value);

    // IAnalyticsService and IAdjustAnalyticsService.
    void SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) override;
    void SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                       const std::string& placement, const std::string& sdkSource,
                       const std::string& currency) override;
    void SendAdRevenue(const std::string& source, const std::string& payload) override;
    void SendECPMEvent(const std::string& eventName, double ecpm, const std::string& currency) override;
    void SendInAppPurchaseRevenueEvent(const std::string& eventName, double price,
                                       const std::string& currency) override;
    void SendInAppPurchaseRevenueEvent(const std::string& eventName, const std::string& transactionId, double price,
                                       const std::string& currency) override;
    void UpdateConversion(std::int32_t conversionValue) override;
    /// The SDK's current attribution, which becomes the service's; the empty record while the SDK
    /// has none.
    std::shared_ptr<const IAttributionInfo> GetAttribution() override;
    void SetAttributionChangeCallback(AttributionChangedDelegate callback) override;
    /// The attribution the service holds now (the empty record until the SDK reports one).
    std::shared_ptr<const IAttributionInfo> CurrentAttribution() const { return attribution_; }

    /// Reports a deep link as the "onDeeplink" event, held until the service has started.
    void OnDeeplink(const std::string& url);

    /// The ad revenue source of a mediation source name: "applovin_max_sdk", "admost_sdk",
    /// "mopub", "admob_sdk" or "ironsource_sdk" by the first word the lower-cased name contains;
    /// empty for none.
    static std::string AdRevenueSource(std::string_view sdkSource);
    /// The first four characters and the length: "abcd... (12 characters)".
    static std::string Mask(std::string_view text);
    /// The URL with its query (everything after the first "?") masked.
    static std::string MaskUrl(std::string_view url);

protected:
    void RegisterToModule() override;
    void Initialize(SetResult setResult) override;

private:
    AdjustAnalyticsService();

    std::shared_ptr<Cofferly> Store();
    /// The real values of this data folder, read once per process.
    const AdjustSettings& Settings();
    Platform::Adjust::AdjustConfig BuildSdkConfig(const AdjustAnalyticsServiceConfig& config);
    void ArrangePushToken();
    void StoreAdIdWhenKnown();
    void ApplyConsentSettings();
    void FollowPauseAndReachability();
    void PollAdId(const std::shared_ptr<Engine::AsyncResult<std::string>>& result);
    /// The SDK's attribution change, on the main thread.
    void OnAttributionChanged(const Platform::Adjust::AdjustAttribution& record);
    void OnDeferredDeeplink(const std::string& url);
    void TrackRevenueEvent(const std::string& eventName, double revenue, const std::string& currency,
                           const std::optional<std::string>& transactionId);

    std::shared_ptr<AdjustAnalyticsServiceConfig> config_;
    bool configLoaded_ = false;
    std::optional<AdjustSettings> settings_;
    std::shared_ptr<Cofferly> store_;
    std::shared_ptr<const IAttributionInfo> attribution_;
    AttributionChangedDelegate attributionChanged_;
    Engine::LifetimeSource lifetime_;
    // Copied by the SDK's threads; the service itself is touched only on the main thread.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::PellworthModule::Services::Adjust
