#pragma once
// The banner the ad module sees on the AppLovin MAX network. It passes every call, property and
// event to one current banner: the default banner (the main unit), or, with a fast banner unit
// configured, first the fast banner and after the fast-banner phase the rotating multi banner.
//
// The fast-banner phase starts with the first load of the fast banner: the interstitial, rewarded
// and MREC ads are held back (IApplovinAd) until the fast banner is shown or FastBannerTimeout real
// seconds have passed ("FastBannerTimeout" on TimeoutManager); then they load what was asked for and
// the multi banner becomes current. The phase ends once. A timeout of 0 or less runs no timer: the
// phase then ends only when the fast banner is shown.
//
// Banner clicks are not passed on: Clicked is never raised. After Destroy the facade raises no
// event. Every log line is at debug level, through the service's logger. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Ads/AdEventSource.h"
#include "Ads/Applovin/IApplovinAd.h"
#include "Ads/IAdPartialScreen.h"
#include "Engine/Core/Lifetime.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

class UnitBannerAd;
class MultipleBannerAd;

class BusinessBannerAd final : public AdEventSource<IAdPartialScreen>, public Abstraction::IApplovinAd {
public:
    static constexpr std::string_view ClassName = "BusinessBannerAd";
    /// The timeout context of the fast-banner phase.
    static constexpr std::string_view FastBannerTimeoutContext = "FastBannerTimeout";

    /// When the fast-banner phase started and how it ended, in real seconds since start-up (for
    /// the app's report and tests).
    struct FastBannerPhaseRecord {
        std::optional<double> startedAt;
        std::optional<double> endedAt;
        /// The phase ended at its timeout rather than at the fast banner's show.
        bool timedOut = false;
    };

    /// Takes the shared banners of the configuration's main and fast ids and builds the multi
    /// banner over the banner id list; the fast banner is current when UseFastBanner holds.
    BusinessBannerAd();
    ~BusinessBannerAd() override;
    BusinessBannerAd(const BusinessBannerAd&) = delete;
    BusinessBannerAd& operator=(const BusinessBannerAd&) = delete;

    // IAdPartialScreen
    AdEvent& Hidden() override { return hidden_; }
    AdEvent& Destroyed() override { return destroyed_; }
    bool IsDestroyed() const override;
    void Hide() override;
    /// Destroys the three banners and stops listening to them; the current banner stays.
    void Destroy() override;

    // IAd
    bool Enabled() const override;
    bool IsLoaded() const override;
    bool IsLoading() const override;
    bool IsShowing() const override;
    std::shared_ptr<AdDTO> Data() const override;
    std::shared_ptr<AdRevenueDTO> RevenueData() const override;
    std::shared_ptr<AdErrorDTO> ErrorData() const override;
    /// Initialises the current banner only and listens to it.
    void Initialize() override;
    /// Refused while blocked (remembered), without a current banner or while it loads or is
    /// loaded; on the fast banner it starts (or continues) the fast-banner phase.
    void Load() override;
    void Show(const std::string& adTag) override;

    // IApplovinAd: the facade's own flags; nothing reaches the banners.
    void BlockLoad() override;
    void UnblockLoad() override;

    /// As Destroy, disposing the three banners instead of destroying them.
    void Dispose();

    /// The banner that receives the calls now.
    std::shared_ptr<IAdPartialScreen> Current() const { return _current; }
    const std::shared_ptr<UnitBannerAd>& FastBanner() const { return _fastBanner; }
    const std::shared_ptr<UnitBannerAd>& DefaultBanner() const { return _defaultBanner; }
    const std::shared_ptr<MultipleBannerAd>& MultiBanner() const { return _multiBanner; }
    const FastBannerPhaseRecord& FastBannerPhase() const { return phase_; }

    /// Subscriptions end with the object.
    Engine::Lifetime GetLifetime() const { return lifetime_.Token(); }

private:
    /// Calls `apply(event, callback)` for the nine events of `banner` the facade passes on.
    template <class Apply>
    void ForEachForwarding(IAdPartialScreen& banner, Apply apply);
    void Listen(const std::shared_ptr<IAdPartialScreen>& banner);
    void StopListening(const std::shared_ptr<IAdPartialScreen>& banner);
    /// Writes `format` with whether the current banner is now the fast, the multi and the default one.
    void LogWithFlags(std::string_view format) const;

    void OnFastBannerShown(const std::shared_ptr<AdDTO>& data);
    void OnFastBannerTimeout();
    void OnContinueAfterFastBanner();
    void MultiBannerOnLoadedAfterFastBanner();
    void DefaultBannerOnLoadedAfterFastBanner();

    void OnFailedToLoad();
    void OnLoaded();
    void OnLoadedStatusChanged();
    void OnShown(const std::shared_ptr<AdDTO>& data);
    void OnHidden();
    void OnDestroyed();
    void OnAdDataObtained(const std::shared_ptr<AdDTO>& data);
    void OnRevenueDataObtained(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdRevenueDTO>& revenue);
    void OnErrorDataObtained(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdErrorDTO>& error);

    AdEvent hidden_;
    AdEvent destroyed_;

    std::string _adTag;
    bool _blockLoad = false;
    bool _loadRequested = false;
    std::shared_ptr<IAdPartialScreen> _current;
    std::shared_ptr<IAdPartialScreen> _adObjectBeforeMultiBannerIsSetAsCurrent;
    std::shared_ptr<UnitBannerAd> _fastBanner;
    std::shared_ptr<MultipleBannerAd> _multiBanner;
    std::shared_ptr<UnitBannerAd> _defaultBanner;

    /// The fast banner's Shown is subscribed to OnFastBannerShown.
    bool fastShownSubscribed_ = false;
    FastBannerPhaseRecord phase_;
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
