#pragma once
// The consent module: it decides where the player is (European Economic Area, California or
// elsewhere), makes sure the player is asked for data-usage consent where that is required, keeps
// the answers, and answers the consent questions of every module that sends data to an outside
// service.
//
// With a registered consent service (a consent-management platform's adapter) the region, the
// per-template consent map, the TC string and the forms come from the service. Without one, or
// when it fails to start, the default flow runs: a geo lookup over HTTPS (7 seconds at most) and
// the game's own prompt.
//
// What callers may rely on:
// - Consent never fails open while a registered service has not started: both GetConsent forms
//   answer Unknown then, unless a geo lookup of this run placed the player in a safe area. A build
//   without any consent service answers Yes (consent is not collected through a platform there).
// - A failed geo lookup keeps the last area a lookup found (also one found in an earlier run); with
//   none known, CurrentArea is EuropeEconomicArea, so the privacy flags handed to outside services
//   protect the player.
// - ConsentUpdated is raised after the stored consent was refreshed; subscribing is safe from any
//   thread. Everything else runs on the main thread.
// - The start never hangs on a prompt that cannot appear: it is written as an error and the start
//   finishes.
//
//     if (DataUsageConsentManager::GetConsent("template-id") == UserResponse::Yes) { ... collect ... }
//     DataUsageConsentManager::ConsentUpdated().Subscribe(&ApplyConsent);
//     DataUsageConsentManager::Instance().WhenReady([](InitializationResult) { ... continue ... });

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Analytics/Consent/Area.h"
#include "Analytics/Consent/DataUsageConsentConfig.h"
#include "Analytics/Consent/GeoLocationDetectionURL.h"
#include "Analytics/Consent/IDataUsageConsentService.h"
#include "Analytics/Consent/UserAdTrackingState.h"
#include "Analytics/Consent/UserResponse.h"
#include "Engine/Core/Lifetime.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/Module.h"
#include "Platform/Tcf/TcModel.h"

namespace Engine {
class WebRequest;
struct WebResponse;
} // namespace Engine

namespace QuillmereGames {
class Cofferly;
}

namespace QuillmereGames::DataUsageConsentModule {

class DataUsageConsentDebugger;

class DataUsageConsentManager
    : public Module<DataUsageConsentManager, DataUsageConsentConfig, DataUsageConsentDebugger> {
    friend class Module<DataUsageConsentManager, DataUsageConsentConfig, DataUsageConsentDebugger>;

public:
    static constexpr std::string_view ClassName = "DataUsageConsentManager";
    /// The preference-backed store of the consent data.
    static constexpr std::string_view StoreId = "DataUsageConsentManager";
    /// The timeout context of the geo lookup, and its seconds.
    static constexpr std::string_view TimeoutContext = "DataUsageConsentManager";
    static constexpr float GeoLocationTimeoutSeconds = 7.0f;
    /// The preference of the overall answer (a UserResponse number).
    static constexpr std::string_view UserConsentKey = "userConsent";
    /// Keys of the store: the service's consent map, its TC string, and the area of the last
    /// successful geo lookup (an Area number).
    static constexpr std::string_view ConsentMapKey = "ConsentMap";
    static constexpr std::string_view TcStringKey = "TcString";
    static constexpr std::string_view GeoAreaKey = "GeoArea";
    /// Bytes of a geo answer kept at most; the answers are a few dozen bytes.
    static constexpr std::size_t GeoAnswerMaxBytes = 64u * 1024u;

    inline static const Logging::AddToLoggerConfigAttribute LoggerConfigAttribute{
        std::string(ClassName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using ConsentMapType = IDataUsageConsentService::ConsentMapType;
    using FormCallback = IDataUsageConsentService::Callback;

    using Module::Initialize;

    ~DataUsageConsentManager() override;

    std::shared_ptr<Logging::ILog> Logger() const override;
    /// The module's own lifetime: callbacks it hands out end with it (a process reset).
    Engine::Lifetime GetLifetime() const { return lifetime_.Token(); }

    /// Keeps the first service registered; later ones (and null) are ignored. Writes "Registering
    /// Service: " and the type name of the kept service on every call.
    static void RegisterService(IDataUsageConsentService* service);
    /// The registered service, or null.
    static IDataUsageConsentService* Service();

    /// Consent for one consent-platform template.
    static UserResponse GetConsent(std::string_view templateID);
    /// Consent of one IAB vendor for every one of the IAB purposes (an empty list gives No when
    /// consent is required).
    static UserResponse GetConsent(std::int32_t vendorID, const std::vector<std::int32_t>& purposeIDs);

    /// The service's area when it has one, else the last area a geo lookup found, else
    /// EuropeEconomicArea.
    static Area CurrentArea();
    /// The preference "userConsent": the overall answer (prefer GetConsent).
    static UserResponse UserConsent();
    /// Writes "userConsent" and saves the preferences.
    static void SetUserConsent(UserResponse response);

    /// The service's answers; false without a service.
    static bool IsConsentRequiredInThisLocationFromCmp();
    static bool ShouldCollectConsentFromCmp();
    /// The service's values; empty without a service.
    static std::string CountryCode();
    static std::string RegionCode();

    /// The stored TC string as read; none before one was read, or when the last one was refused.
    static std::optional<Platform::Tcf::TcModel> TcfMap();
    /// False and Unknown on this platform.
    static bool IsATTRequired();
    static UserAdTrackingState UserAdTracking();
    /// True after the last geo lookup failed, false after one succeeded.
    static bool GeoLocationFetchingFailed();

    /// Forward to the service; nothing without one.
    static void ShowBasicConsentForm();
    static void ShowAdvancedConsentForm();
    static void LogTCFData();
    static void LogACData();

    /// Raised after every consent update from the service, once the stored consent was refreshed.
    static Utilities::GameEvent<>& ConsentUpdated();
    /// Forward to the service's events; nothing without a service.
    static void AddBasicConsentFormClosed(const FormCallback& callback);
    static void RemoveBasicConsentFormClosed(const FormCallback& callback);
    static void AddAdvancedConsentFormClosed(const FormCallback& callback);
    static void RemoveAdvancedConsentFormClosed(const FormCallback& callback);

    /// The store's consent map and TC string (empty when absent or unreadable).
    static ConsentMapType StoredConsentMap();
    static std::string StoredTcString();

protected:
    void Initialize(SetResult setResult) override;

private:
    DataUsageConsentManager() = default;

    /// The store, opened on first use.
    Cofferly& Store();
    /// The area of the last successful geo lookup: this run's, else the stored one.
    std::optional<Area> KnownGeoArea();
    /// A geo lookup of this run succeeded and found a safe area.
    bool GeoLookupSaidSafe() const;
    /// Why GetConsent has no answer yet while the service has not started; none when it may ask
    /// the service. `subject` names what was asked, for the log line.
    std::optional<UserResponse> AnswerWhileServiceNotReady(const std::string& subject);

    void ContinueInitialization(InitializationResult privacyResult);
    void InitializeService();
    void OnServiceReady(InitializationResult result);
    void CmpConsentFlow();
    void OnBasicConsentFormClosed();
    void DefaultConsentFlow();
    void OpenDefaultPopup(std::function<void()> onDismissed);
    void ShowDefaultPopup(const std::function<void()>& onDismissed);
    void FinishInitialization();

    void FetchGeoLocation();
    void OnDownloadStringCompleted(std::uint64_t generation, GeoLocationDetectionURL method,
                                   const Engine::WebResponse& response);
    void OnTimeout();
    void StopListeningForTimeout();
    void EndFetchGdprRoutineWithFailure(const std::string& reason);

    void ServiceOnConsentUpdated();
    void ParseTcString();

    Engine::LifetimeSource lifetime_;
    IDataUsageConsentService* service_ = nullptr;
    std::shared_ptr<Cofferly> store_;
    bool geoLocationFetchingFailed_ = false;
    /// The area of this run's last successful lookup.
    std::optional<Area> geoArea_;
    SetResult pendingResult_;
    std::optional<Platform::Tcf::TcModel> tcfMap_;
    Utilities::GameEvent<> consentUpdated_;
    /// The geo request running; its answer counts only while its generation is the current one.
    std::shared_ptr<Engine::WebRequest> geoRequest_;
    std::uint64_t geoRequestGeneration_ = 0;
};

} // namespace QuillmereGames::DataUsageConsentModule
