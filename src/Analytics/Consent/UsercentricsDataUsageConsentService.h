#pragma once
// The consent module's service over the consent-management platform. It starts the platform with
// the configured identifiers and options, turns the platform's ready status into the module's
// answers (must the form be shown now, is consent required here, which area, which country), keeps
// the per-template consent map and the consent strings, shows the platform's two layers and tells
// the module about every consent change.
//
// Threads: the platform calls back on its own threads; every callback is handed to the main thread
// first, so the service's state changes and its events happen there. Subscribing and unsubscribing
// to the three events is safe from any thread.
//
// Bounds this service adds to the platform's answers: a ready status without a location or without
// a geolocation ruleset reads as empty codes and consent not required (the start goes on); the TCF
// data is waited for at most TcfDataWaitSeconds of real time, after which the start goes on with an
// empty TC string and a warning.
//
//     UsercentricsDataUsageConsentService::SetPlatform(std::make_shared<SimulatedUsercentrics>(...));
//     // registered before the first scene; the consent module starts it.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Analytics/Consent/DataUsageConsentConfig.h"
#include "Analytics/Consent/DataUsageConsentDebugger.h"
#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Analytics/Consent/IDataUsageConsentService.h"
#include "Analytics/Consent/UsercentricsDataUsageConsentServiceConfig.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Lifetime.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Modules/CallbackList.h"
#include "Foundation/Modules/Service.h"
#include "Platform/Usercentrics/IUsercentrics.h"

namespace QuillmereGames::DataUsageConsentModule {

class UsercentricsDataUsageConsentService final
    : public Service<UsercentricsDataUsageConsentService, DataUsageConsentManager, DataUsageConsentConfig,
                     DataUsageConsentDebugger>,
      public IDataUsageConsentServiceOf<UsercentricsDataUsageConsentServiceConfig> {
    using Base = Service<UsercentricsDataUsageConsentService, DataUsageConsentManager, DataUsageConsentConfig,
                         DataUsageConsentDebugger>;
    friend Base;

public:
    using Callback = IDataUsageConsentService::Callback;
    using ReadyCallback = IDataUsageConsentService::ReadyCallback;
    using SetResult = Base::SetResult;

    static constexpr std::string_view ClassName = "UsercentricsDataUsageConsentService";
    static constexpr std::string_view LoggerName = "DUCM - Usercentrics";
    /// The name the platform's host object gets.
    static constexpr std::string_view PlatformObjectName = "Usercentrics";
    /// Seconds between two looks for the TCF data, and the longest wait for it (real time).
    static constexpr double TcfDataPollSeconds = 0.167;
    static constexpr double TcfDataWaitSeconds = 10.0;

    inline static const Logging::AddToLoggerConfigAttribute LoggerConfigAttribute{
        std::string(LoggerName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    ~UsercentricsDataUsageConsentService() override;

    /// The platform the service talks to; a simulated one of the region Elsewhere until set.
    static void SetPlatform(std::shared_ptr<Platform::Usercentrics::IUsercentrics> platform);
    static std::shared_ptr<Platform::Usercentrics::IUsercentrics> GetPlatform();

    std::shared_ptr<Logging::ILog> Logger() const override;

    // IDataUsageConsentService.
    bool Ready() const override { return Base::Ready(); }
    void Initialize() override { Base::Initialize(); }
    void WhenReady(ReadyCallback callback) override { Base::WhenReady(std::move(callback)); }
    std::shared_ptr<UsercentricsDataUsageConsentServiceConfig> TypedServiceConfig() const override;
    bool IsConsentRequiredInThisLocation() const override;
    bool ShouldCollectConsent() const override;
    void AddBasicConsentFormClosed(const Callback& callback) override { basicConsentFormClosed_.Add(callback); }
    void RemoveBasicConsentFormClosed(const Callback& callback) override { basicConsentFormClosed_.Remove(callback); }
    void AddAdvancedConsentFormClosed(const Callback& callback) override { advancedConsentFormClosed_.Add(callback); }
    void RemoveAdvancedConsentFormClosed(const Callback& callback) override {
        advancedConsentFormClosed_.Remove(callback);
    }
    void AddConsentUpdated(const Callback& callback) override { consentUpdated_.Add(callback); }
    void RemoveConsentUpdated(const Callback& callback) override { consentUpdated_.Remove(callback); }
    std::optional<Area> CurrentArea() const override;
    std::optional<ConsentMapType> ConsentMap() const override;
    std::set<std::string> EssentialTemplateIds() const override;
    std::string TCString() const override;
    std::string ACString() const override;
    std::string CountryCode() const override;
    std::string RegionCode() const override;
    void ShowBasicConsentForm() override;
    void ShowAdvancedConsentForm() override;
    void LogTCFData() override;
    void LogACData() override;

    /// The US-privacy string, and its log.
    std::string USPString() const;
    void LogUSPData();

protected:
    void RegisterToModule() override;
    void Initialize(SetResult setResult) override;

private:
    UsercentricsDataUsageConsentService() = default;

    /// Runs `action` on the main thread in a later frame, unless the service has gone by then.
    /// Safe from any thread, also once the service has gone: it touches only `alive`.
    static void OnMain(Engine::Lifetime alive, std::function<void()> action);
    void OnReady(const Platform::Usercentrics::UsercentricsReadyStatus& status);
    void PollTcfData();
    void FinishReady();
    void OnInitializeError(const std::string& message);
    void Fail(QuillmereGames::FailureReason reason);
    void OnConsentUpdated(const Platform::Usercentrics::UpdatedConsentEvent& event);
    void OnConsentMediation(const Platform::Usercentrics::MediatedConsentEvent& event);
    void ApplyConsents(const std::vector<Platform::Usercentrics::UsercentricsServiceConsent>& consents);
    void LogConsents(const std::vector<Platform::Usercentrics::UsercentricsServiceConsent>* consents);

    Engine::LifetimeSource lifetime_;
    /// Taken once on the main thread, so that platform threads only ever copy it.
    const Engine::Lifetime alive_ = lifetime_.Token();
    SetResult setResult_;
    std::shared_ptr<Platform::Usercentrics::IUsercentrics> platform_;
    std::vector<Platform::Usercentrics::IUsercentrics::SubscriptionId> subscriptions_;

    mutable std::mutex mutex_;
    ConsentMapType consentMap_;
    std::set<std::string> essentialTemplateIds_;
    std::string tcString_;
    std::string acString_;
    std::string uspString_;
    bool isConsentRequiredInThisLocation_ = false;
    bool shouldCollectConsent_ = false;
    std::optional<Area> currentArea_;
    std::string countryCode_;
    std::string regionCode_;

    // The ready routine's wait for the TCF data (main thread).
    std::optional<Platform::Usercentrics::UsercentricsReadyStatus> pendingStatus_;
    bool tcfDataObtained_ = false;
    double tcfWaitStart_ = 0.0;
    Engine::DelayedCallHandle tcfPoll_;

    Utilities::CallbackList<void()> basicConsentFormClosed_;
    Utilities::CallbackList<void()> advancedConsentFormClosed_;
    Utilities::CallbackList<void()> consentUpdated_;
};

} // namespace QuillmereGames::DataUsageConsentModule
