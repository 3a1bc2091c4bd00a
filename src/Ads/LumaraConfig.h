#pragma once
// The ad module's configuration asset ("Config/LumaraConfig", content/Config/LumaraConfig.json):
// the no-ads item, which formats load by themselves, the spacing of fullscreen ads, the thresholds
// and switches of the ad revenue analytics, the fullscreen ad wrapper and the tester devices. The
// fields listed by RemoteSettings() take delivered remote values once the asset is registered with
// remote configuration. The module needs the internet to start.
//
// The Validate... checks are the configuration editor's: nothing calls them at run time. Each gives
// whether the value is valid and, when it is not, a message and a severity.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Analytics/UtilityExtensions.h"
#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"

namespace QuillmereGames::TuckeryModule {
class Item;
}

namespace QuillmereGames::LumaraModule {

using PellworthModule::ValidationSeverity;

class LumaraConfig final : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "LumaraConfig";

    /// The threshold families the checks name.
    struct EventLabels {
        static constexpr std::string_view Ecpm = "eCPM";
        static constexpr std::string_view CumulativeRevenue = "Cumulative Revenue";
        static constexpr std::string_view CumulativeRevenueCount = "Cumulative Revenue Count";
    };
    /// The family of the impression-count check.
    static constexpr std::string_view AdImpressionCountLabel = "Ad Impression Count";

    static constexpr std::string_view NoAdsItemNullMessage = "NoAds Item is null.";
    /// Around the family.
    static constexpr std::string_view EmptyListPrefix = "The list is empty. Thus, ";
    static constexpr std::string_view EmptyListSuffix = " events will not be sent for this ad type.";
    /// Before the missing events' names, one a line.
    static constexpr std::string_view MissingEventsPrefix = "These events are missing in Pellworth.Events:\n";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    /// Ads come from the network, so the module starts only online.
    bool InternetRequired() const override { return true; }

    bool enabled = true;
    /// The item whose possession means "no ads"; none when the asset names no item the database holds.
    std::shared_ptr<TuckeryModule::Item> NoAdsItem;
    bool AutoLoadBannerAfterInit = true;
    bool AutoShowBannerAfterLoad = true;
    /// US dollars per thousand impressions.
    std::vector<std::int32_t> BannerEcpmEventThresholds{100, 500, 1000};
    /// US cents.
    std::vector<std::int32_t> BannerCumulativeRevenueEventThresholds{50, 100, 200, 300, 500};
    std::vector<std::string> CustomBannerRevenueEventsToFirebase;
    bool AutoLoadInterstitialAfterInit = true;
    bool AutoLoadInterstitialAfterClose = true;
    /// Seconds.
    std::int32_t FirstInterstitialShowCap = 0;
    /// Seconds; 0 switches the spacing off.
    std::int32_t RewardedVideoInterstitialCap = 0;
    /// Seconds.
    std::int32_t InterstitialShowCap = 0;
    std::vector<std::int32_t> InterstitialEcpmEventThresholds{100, 500, 1000};
    std::vector<std::int32_t> InterstitialCumulativeRevenueEventThresholds{50, 100, 200, 300, 500};
    std::vector<std::string> CustomInterstitialRevenueEventsToFirebase{"ad_revenue_total"};
    bool AutoLoadRewardedVideoAfterInit = true;
    bool AutoLoadRewardedVideoAfterClose = true;
    std::vector<std::int32_t> RewardedVideoEcpmEventThresholds{100, 500, 1000};
    std::vector<std::int32_t> RewardedVideoCumulativeRevenueEventThresholds{50, 100, 200, 300, 500};
    std::vector<std::string> CustomRewardedVideoRevenueEventsToFirebase{"ad_revenue_total"};
    bool AutoLoadAppOpenAfterInit = false;
    bool AutoLoadAppOpenAfterClose = true;
    /// Seconds.
    std::int32_t FirstAppOpenShowCap = 0;
    /// Seconds.
    std::int32_t AppOpenShowCap = 0;
    std::vector<std::int32_t> AppOpenEcpmEventThresholds{100, 500, 1000};
    std::vector<std::int32_t> AppOpenCumulativeRevenueEventThresholds{50, 100, 200, 300, 500};
    std::vector<std::string> CustomAppOpenRevenueEventsToFirebase{"ad_revenue_total"};
    bool AutoLoadMrecAfterInit = true;
    std::vector<std::int32_t> MrecEcpmEventThresholds{100, 500, 1000};
    std::vector<std::int32_t> MrecCumulativeRevenueEventThresholds{50, 100, 200, 300, 500};
    std::vector<std::string> CustomMrecRevenueEventsToFirebase;
    bool FullscreenAdWrapperEnabled = true;
    std::int32_t FullscreenAdWrapperIntersBeforeForcedRewarded = 2;
    bool CumulativeEcpmEvents = true;
    /// US dollars per thousand impressions.
    std::int32_t MaxEcpmThreshold = 2500;
    bool SendEcpmEventsToAdjust = true;
    bool SendAdRevenueEventsToAdjust = true;
    bool SendCumulativeRevenueEventsToAdjust = true;
    bool SendEcpmEventsToFirebase = true;
    bool SendAdRevenueEventsToFirebase = true;
    bool SendCumulativeRevenueEventsToFirebase = true;
    bool OpenMediationDebuggerOnTestDevices = false;
    /// Advertising ids of tester devices.
    std::vector<std::string> TestDeviceIds;
    std::vector<std::int32_t> AdImpressionCountEventThresholds{30, 50};

    /// Valid when an item is set; else the error NoAdsItemNullMessage.
    static bool ValidateNoAds(const std::shared_ptr<TuckeryModule::Item>& item, std::string& message,
                              ValidationSeverity& severity);
    /// ValidateEvents with the eCPM event names and the family "eCPM".
    static bool ValidateEcpmEvents(const std::vector<std::int32_t>* thresholds, std::string& message,
                                   ValidationSeverity& severity);
    /// ValidateEvents with the cumulative-revenue names ("Cumulative Revenue"), then with the
    /// cumulative-revenue-count names ("Cumulative Revenue Count"); valid only when both are. The
    /// message is the first run's, two line breaks, the second run's; the severity is the last
    /// failing run's.
    static bool ValidateCumulativeRevenueEvents(const std::vector<std::int32_t>* thresholds, std::string& message,
                                                ValidationSeverity& severity);
    /// ValidateEvents with the ad-impression-count names and the family "Ad Impression Count".
    static bool ValidateAdImpressionCountEventThresholds(const std::vector<std::int32_t>* thresholds,
                                                         std::string& message, ValidationSeverity& severity);

    /// An absent or empty list warns EmptyListPrefix + family + EmptyListSuffix. Otherwise every
    /// threshold whose event name (`eventName` of it) the analytics configuration's events table
    /// lacks is listed, in list order, after MissingEventsPrefix, one a line: an error, but only a
    /// warning for the family "Cumulative Revenue Count". Message and severity start empty and None.
    static bool ValidateEvents(const std::vector<std::int32_t>* thresholds, std::string (*eventName)(std::int32_t),
                               std::string_view family, std::string& message, ValidationSeverity& severity);

    /// The fields remote configuration may override, in declaration order; every key is a plain
    /// value except "adsTestDevices" (a JSON array of texts), and none is the preferred default.
    static const RemoteFields<LumaraConfig>& RemoteSettings();
};

/// Reads "AutoInitialize", "Enabled", "NoAdsItem" (an item id, or null) and every other field under
/// its own name: switches as booleans, caps and counts as 32-bit integers, thresholds as lists of
/// them, event names and tester ids as lists of texts. An absent key keeps the default of a new
/// asset; a value of the wrong type makes the whole asset read as missing.
void from_json(const nlohmann::json& json, LumaraConfig& config);

} // namespace QuillmereGames::LumaraModule
