#pragma once
// The ad module's entries for the diagnostics panel. Required: the entries every module shows, the
// registered mediation service's readiness (titled with its class name; "No mediation service"
// and false while none has registered) and "NoAds". Optional, in ascending priority: the service's
// debugging screen, per format its retry count, configuration flags and caps, load and show state,
// spacing, last ad and revenue records, revenue-event thresholds and load, show, hide and destroy
// buttons, then the test placement tag every show button passes on and the module-wide settings.
//
// The last records are those the formats reported since the required entries were first
// registered (the record handlers subscribe then, once, and stay); a view of them is empty before.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/Modules/ModuleDebugger.h"

namespace QuillmereGames::LumaraModule {

class AdDTO;
class AdRevenueDTO;
class Lumara;
class LumaraConfig;

class LumaraDebugger final : public ModuleDebugger<LumaraDebugger, Lumara, LumaraConfig> {
    friend class ModuleDebugger<LumaraDebugger, Lumara, LumaraConfig>;

public:
    /// The service view's title while no service has registered.
    static constexpr std::string_view NoServiceLabel = "No mediation service";
    static constexpr std::int32_t ServiceViewPriority = DebugPanel::LowestPriority + 5;
    static constexpr std::int32_t NoAdsViewPriority = DebugPanel::LowestPriority + 6;
    /// What the rewarded video's show button logs at the end of its show.
    static constexpr std::string_view WatchedLine = "Rewarded Video watched";
    static constexpr std::string_view AbortedLine = "Rewarded Video aborted";

    /// The last records per format; none before the first.
    struct Records {
        std::shared_ptr<AdDTO> ad;
        std::shared_ptr<AdRevenueDTO> revenue;
    };
    const Records& Banner() const { return banner_; }
    const Records& Interstitial() const { return interstitial_; }
    const Records& RewardedVideo() const { return rewardedVideo_; }
    const Records& AppOpen() const { return appOpen_; }
    const Records& Mrec() const { return mrec_; }

    /// The placement tag the show buttons pass; none: they show without one.
    const std::optional<std::string>& TestTag() const { return testTag_; }

protected:
    void InitializeRequiredParameters() override;
    void InitializeOptionalParameters() override;

private:
    LumaraDebugger() = default;

    void SubscribeRecordHandlers();
    void OnBannerDataInitialized(const std::shared_ptr<AdDTO>& data) { banner_.ad = data; }
    void OnInterstitialDataInitialized(const std::shared_ptr<AdDTO>& data) { interstitial_.ad = data; }
    void OnRewardedVideoDataInitialized(const std::shared_ptr<AdDTO>& data) { rewardedVideo_.ad = data; }
    void OnAppOpenDataInitialized(const std::shared_ptr<AdDTO>& data) { appOpen_.ad = data; }
    void OnMrecDataInitialized(const std::shared_ptr<AdDTO>& data) { mrec_.ad = data; }
    void OnBannerRevenueDataInitialized(const std::shared_ptr<AdDTO>& data,
                                        const std::shared_ptr<AdRevenueDTO>& revenue);
    void OnInterstitialRevenueDataInitialized(const std::shared_ptr<AdDTO>& data,
                                              const std::shared_ptr<AdRevenueDTO>& revenue);
    void OnRewardedVideoRevenueDataInitialized(const std::shared_ptr<AdDTO>& data,
                                               const std::shared_ptr<AdRevenueDTO>& revenue);
    void OnAppOpenRevenueDataInitialized(const std::shared_ptr<AdDTO>& data,
                                         const std::shared_ptr<AdRevenueDTO>& revenue);
    void OnMrecRevenueDataInitialized(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdRevenueDTO>& revenue);

    Records banner_;
    Records interstitial_;
    Records rewardedVideo_;
    Records appOpen_;
    Records mrec_;
    std::optional<std::string> testTag_;
    bool recordsSubscribed_ = false;
    // Owner token of the record handlers handed to the formats.
    std::shared_ptr<char> handlersOwner_ = std::make_shared<char>();
};

} // namespace QuillmereGames::LumaraModule
