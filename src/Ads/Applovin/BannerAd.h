#pragma once
// The adapter's older banner, beside UnitBannerAd; the ad module's own BannerAd format is another
// class. It serves the configuration's main banner id, read afresh at every use, as authored, and
// each object has its own SDK banner. Load creates the SDK banner first, then reports the loading;
// the SDK then refreshes it by itself, and the banner stays loaded across refreshes until one fails
// or it is destroyed. A callback counts only when its unit id equals, as exact text, the id of the
// current load record (none before the first load); it is handed to the main thread and judged
// there. A show narrows or widens the banner for its network, and the SDK banner appears
// BannerLayoutDelaySeconds later. A load the SDK leaves unanswered for 60 s of real time counts as
// failed ("watchdog"); a load before Initialize is refused. Nothing in the system makes one. Main
// thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Ads/AdEventSource.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/IApplovinAd.h"
#include "Ads/Applovin/UnitAdSupport.h"
#include "Ads/IAdPartialScreen.h"
#include "Engine/Core/Lifetime.h"
#include "Platform/AppLovin/IMaxSdk.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

class BannerAd final : public AdEventSource<IAdPartialScreen>, public Abstraction::IApplovinAd {
public:
    static constexpr std::string_view ClassName = "BannerAd";
    /// The record's format until the SDK's own text replaces it.
    static constexpr std::string_view Format = "BANNER";
    static constexpr std::string_view LoadBeforeInitializeLine = "[BANNERAD] Load refused before Initialize";
    static constexpr std::string_view WatchdogLine =
        "[BANNERAD] Load not answered within 60 seconds, counted as failed";

    /// No SDK banner yet: destroyed until the first Load.
    BannerAd();
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    // IAd
    bool Enabled() const override { return !BannerId().empty(); }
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
    /// A non-empty tag becomes the banner's placement; Shown is raised at once.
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

    /// Hide, Destroy, then stops hearing the SDK for good.
    void Dispose();

    bool Initialized() const { return initialized_; }

    /// "app_version", "device_model", "os_version", in this order.
    const ExtraParameterList ExtraParameters;

private:
    /// The configuration's main banner id.
    static std::string BannerId();

    void AdjustToNetwork();
    void OnLoaded(const std::string& adUnitId, const Platform::AppLovin::AdInfo& ad);
    void OnLoadFailed(const std::string& adUnitId, const Platform::AppLovin::ErrorInfo& error);
    void OnRevenuePaid(const std::string& adUnitId, const Platform::AppLovin::AdInfo& ad);
    void OnWatchdog();
    /// The load failed for `reason`: the flags, the error record and the events.
    void Fail(std::string reason);
    /// The callback is for the current load and the banner still hears the SDK (not disposed).
    bool Hears(const std::string& adUnitId) const;

    AdEvent hidden_;
    AdEvent destroyed_;

    AdSupport::LoadBlock loadBlock_;
    float dpScreenWidth_ = 0.0f;
    std::string networkName_;
    bool initialized_ = false;
    bool isLoaded_ = false;
    bool isLoading_ = false;
    bool isShowing_ = false;
    bool isDestroyed_ = true;
    std::shared_ptr<AdDTO> data_;
    std::shared_ptr<AdRevenueDTO> revenueData_;
    std::shared_ptr<AdErrorDTO> errorData_;

    /// Not held once disposed.
    AdSupport::SdkSubscription subscription_;
    AdSupport::LoadWatchdog watchdog_;
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
