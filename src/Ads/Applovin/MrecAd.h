#pragma once
// The adapter's medium-rectangle ad on the configuration's MREC ad unit, read again at every use, so
// a changed id applies from the next call on. Load creates the SDK MREC at the centre, which then
// refreshes by itself; every loaded answer raises the loaded events again. Shown, Hidden and
// Destroyed are raised by Show, Hide and Destroy. It is the only MREC listener, so it takes every
// MREC callback of the SDK; each is handled on the main thread. A load the SDK leaves unanswered
// for 60 s of real time counts as failed ("watchdog"). Made as a shared object; main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Ads/AdEventSource.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/IApplovinAd.h"
#include "Ads/Applovin/UnitAdSupport.h"
#include "Ads/IAdPartialScreen.h"
#include "Platform/AppLovin/IMaxSdk.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

class MrecAd final : public AdEventSource<IAdPartialScreen>,
                     public Abstraction::IApplovinAd,
                     public std::enable_shared_from_this<MrecAd> {
public:
    static constexpr std::string_view ClassName = "MrecAd";
    /// The record's format until the SDK's own text replaces it.
    static constexpr std::string_view Format = "MREC";
    static constexpr std::string_view InvalidIdLine = "Mrec ID is invalid";
    static constexpr std::string_view LoadBeforeInitializeLine = "Mrec load refused before Initialize";

    MrecAd();
    ~MrecAd() override = default;
    MrecAd(const MrecAd&) = delete;
    MrecAd& operator=(const MrecAd&) = delete;

    /// The configuration's MREC id now.
    static std::string AdUnitId();

    // IAd
    bool Enabled() const override { return !AdUnitId().empty(); }
    bool IsLoaded() const override { return isLoaded_; }
    bool IsLoading() const override { return isLoading_; }
    bool IsShowing() const override { return isShowing_; }
    std::shared_ptr<AdDTO> Data() const override { return data_; }
    std::shared_ptr<AdRevenueDTO> RevenueData() const override { return revenueData_; }
    std::shared_ptr<AdErrorDTO> ErrorData() const override { return errorData_; }
    /// Subscribes the SDK's MREC callbacks; later calls do nothing, so no event is heard twice.
    void Initialize() override;
    /// Creates the SDK MREC and starts its loading; refused while blocked (remembered), loading or
    /// loaded, with an empty id, or before Initialize.
    void Load() override;
    /// A non-empty tag becomes the MREC's placement.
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

    /// "app_version", "device_model", "os_version", in this order.
    const ExtraParameterList ExtraParameters;

private:
    void OnLoaded(const std::string& adUnitId, const Platform::AppLovin::AdInfo& ad);
    void OnLoadFailed(const std::string& adUnitId, const Platform::AppLovin::ErrorInfo& error);
    void OnRevenuePaid(const std::string& adUnitId, const Platform::AppLovin::AdInfo& ad);
    void OnWatchdog();
    /// The load failed for `reason`: the flags, the error record and the events.
    void Fail(std::string reason);

    AdEvent hidden_;
    AdEvent destroyed_;

    bool blockLoad_ = false;
    bool loadRequested_ = false;
    bool isLoaded_ = false;
    bool isLoading_ = false;
    bool isShowing_ = false;
    bool isDestroyed_ = true;
    std::shared_ptr<AdDTO> data_;
    std::shared_ptr<AdRevenueDTO> revenueData_;
    std::shared_ptr<AdErrorDTO> errorData_;

    /// The SDK the callbacks are subscribed with, and the subscription; 0 before Initialize.
    AdSupport::SdkSubscription subscription_;
    AdSupport::LoadWatchdog watchdog_;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
