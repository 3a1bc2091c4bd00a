#pragma once
// The adapter's banner on exactly one AppLovin MAX banner ad unit. Objects come only from New, one
// per trimmed ad unit id for the whole process (reset between tests), so every caller asking for the
// same unit shares one object and one SDK banner. Load creates the SDK banner, which then refreshes
// by itself; every loaded answer raises the loaded events again. Shown, Hidden and Destroyed are
// raised by Show, Hide and Destroy, as the SDK has no callbacks for them. SDK callbacks are handed
// to the main thread, where the unit id is compared and every state change and event happens. A
// load the SDK leaves unanswered for 60 s of real time counts as failed ("watchdog"). Main thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Ads/AdEventSource.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/BannerAdSupport.h"
#include "Ads/Applovin/IApplovinAd.h"
#include "Ads/Applovin/UnitAdSupport.h"
#include "Ads/IAdPartialScreen.h"
#include "Engine/Core/Lifetime.h"
#include "Platform/AppLovin/IMaxSdk.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

class UnitBannerAd final : public AdEventSource<IAdPartialScreen>,
                           public Abstraction::IApplovinAd,
                           public std::enable_shared_from_this<UnitBannerAd> {
public:
    static constexpr std::string_view ClassName = "UnitBannerAd";
    /// The record's format until the SDK's own text replaces it.
    static constexpr std::string_view Format = "BANNER";
    /// Seconds of real time between applying the width and the layout line.
    static constexpr double LayoutLogDelaySeconds = AdSupport::BannerLayoutDelaySeconds;

    /// The object of the id trimmed of surrounding white space, made on first request. Main thread.
    static std::shared_ptr<UnitBannerAd> New(const std::string& bannerAdUnitId);

    UnitBannerAd(const UnitBannerAd&) = delete;
    UnitBannerAd& operator=(const UnitBannerAd&) = delete;

    // IAd
    bool Enabled() const override { return !BannerUnitId.empty(); }
    bool IsLoaded() const override { return isLoaded_; }
    bool IsLoading() const override { return isLoading_; }
    bool IsShowing() const override { return isShowing_; }
    std::shared_ptr<AdDTO> Data() const override { return data_; }
    std::shared_ptr<AdRevenueDTO> RevenueData() const override { return revenueData_; }
    std::shared_ptr<AdErrorDTO> ErrorData() const override { return errorData_; }
    /// Subscribes the SDK's banner callbacks, once for the object's life.
    void Initialize() override;
    /// Creates the SDK banner and starts its loading; refused while blocked (remembered), loading or
    /// loaded, with an empty id, or before Initialize.
    void Load() override;
    /// A non-empty tag becomes the banner's placement; an empty one keeps the earlier placement.
    void Show(const std::string& adTag) override;

    // IAdPartialScreen
    AdEvent& Hidden() override { return hidden_; }
    AdEvent& Destroyed() override { return destroyed_; }
    bool IsDestroyed() const override { return isDestroyed_; }
    void Hide() override;
    void Destroy() override;

    // IApplovinAd
    void BlockLoad() override;
    void UnblockLoad() override;

    /// Hide, Destroy, then stops hearing the SDK for good; the object stays shared.
    void Dispose();

    /// Revenue of the last loaded banner ad, US dollars for one impression.
    double Revenue() const { return revenue_; }
    bool Initialized() const { return initialized_; }

    /// The trimmed ad unit id.
    const std::string BannerUnitId;
    /// "app_version", "device_model", "os_version", in this order.
    const ExtraParameterList ExtraParameters;

private:
    explicit UnitBannerAd(std::string bannerAdUnitId);

    void CreateBanner();
    void ApplyNetworkWidth();
    void OnLoaded(const Platform::AppLovin::AdInfo& ad);
    void OnLoadFailed(const Platform::AppLovin::ErrorInfo& error);
    void OnRevenuePaid(const Platform::AppLovin::AdInfo& ad);
    void OnWatchdog();
    /// The load failed for `reason`: the flags, the error record and the events.
    void Fail(std::string reason);
    /// The callback is for this banner and the banner still hears the SDK (not disposed).
    bool Hears(const std::string& adUnitId) const;

    AdEvent hidden_;
    AdEvent destroyed_;

    AdSupport::LoadBlock loadBlock_;
    std::string networkName_;
    float dpScreenWidth_ = 0.0f;
    bool initialized_ = false;
    bool isLoaded_ = false;
    bool isLoading_ = false;
    bool isShowing_ = false;
    double revenue_ = 0.0;
    std::shared_ptr<AdDTO> data_;
    std::shared_ptr<AdRevenueDTO> revenueData_;
    std::shared_ptr<AdErrorDTO> errorData_;
    bool isDestroyed_ = true;

    /// Not held once disposed.
    AdSupport::SdkSubscription subscription_;
    AdSupport::LoadWatchdog watchdog_;
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
