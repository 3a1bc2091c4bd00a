#pragma once
// The adapter's app-open ad on the configuration's app-open ad unit, read again at every use. It
// keeps its own loading and showing flags; readiness is the SDK's. It is the only app-open
// listener, so it takes every app-open callback of the SDK; each is handled on the main thread. A
// load the SDK leaves unanswered for 60 s of real time counts as failed ("watchdog"). No other ad
// object can hold back its loading. Made as a shared object; main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Ads/AdEventSource.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/UnitAdSupport.h"
#include "Ads/IAdFullScreen.h"
#include "Platform/AppLovin/IMaxSdk.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

class AppOpenAd final : public AdEventSource<IAdFullScreen>, public std::enable_shared_from_this<AppOpenAd> {
public:
    static constexpr std::string_view ClassName = "AppOpenAd";
    /// The record's format until the SDK's own text replaces it.
    static constexpr std::string_view Format = "APPOPEN";
    static constexpr std::string_view InvalidIdLine = "App Open ID is invalid";
    static constexpr std::string_view LoadBeforeInitializeLine = "App Open load refused before Initialize";

    AppOpenAd();
    ~AppOpenAd() override = default;
    AppOpenAd(const AppOpenAd&) = delete;
    AppOpenAd& operator=(const AppOpenAd&) = delete;

    /// The configuration's app-open id now.
    static std::string AdUnitId();

    // IAdFullScreen
    AdEvent& FailedToShow() override { return failedToShow_; }
    AdClosedEvent& Closed() override { return closed_; }

    // IAd
    bool Enabled() const override { return !AdUnitId().empty(); }
    /// Enabled, and the SDK is initialised and has an app-open ad ready for the id.
    bool IsLoaded() const override;
    bool IsLoading() const override { return isLoading_; }
    bool IsShowing() const override { return isShowing_; }
    std::shared_ptr<AdDTO> Data() const override { return data_; }
    std::shared_ptr<AdRevenueDTO> RevenueData() const override { return revenueData_; }
    std::shared_ptr<AdErrorDTO> ErrorData() const override { return errorData_; }
    /// Subscribes the SDK's app-open callbacks; later calls do nothing, so no event is heard twice.
    void Initialize() override;
    /// Asks the SDK for an ad; refused while loading or loaded, with an empty id, or before
    /// Initialize. Subscribers of the LoadedStatusChanged it raises still read IsLoading false.
    void Load() override;
    /// Hands the show to the SDK with the tag as placement, unchecked: the SDK's callbacks report.
    void Show(const std::string& adTag) override;

    /// "app_version", "device_model", "os_version", in this order.
    const ExtraParameterList ExtraParameters;

private:
    void OnLoaded(const std::string& adUnitId, const Platform::AppLovin::AdInfo& ad);
    void OnLoadFailed(const std::string& adUnitId, const Platform::AppLovin::ErrorInfo& error);
    void OnDisplayed(const std::string& adUnitId);
    void OnDisplayFailed(const std::string& adUnitId, const Platform::AppLovin::ErrorInfo& error);
    void OnHidden(const std::string& adUnitId);
    void OnRevenuePaid(const std::string& adUnitId, const Platform::AppLovin::AdInfo& ad);
    void OnWatchdog();
    /// The load failed for `reason`: the flag, the error record and the events.
    void FailLoad(std::string reason);

    AdEvent failedToShow_;
    AdClosedEvent closed_;

    bool isLoading_ = false;
    bool isShowing_ = false;
    std::shared_ptr<AdDTO> data_;
    std::shared_ptr<AdRevenueDTO> revenueData_;
    std::shared_ptr<AdErrorDTO> errorData_;

    /// The SDK the callbacks are subscribed with, and the subscription; none before Initialize.
    AdSupport::SdkSubscription subscription_;
    AdSupport::LoadWatchdog watchdog_;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
