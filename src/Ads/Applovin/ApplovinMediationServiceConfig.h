#pragma once
// The AppLovin MAX service's configuration asset ("Config/ApplovinMediationServiceConfig",
// content/Config/ApplovinMediationServiceConfig.json), read by every AppLovin ad object: the SDK
// key, the ad unit ids and fast-unit ids, the timeouts and switch intervals, and the banner's
// layout. The fields listed by RemoteSettings() take delivered remote values once the asset is
// registered with remote configuration. The asset holds an Android and an iOS set; the system runs
// on Android, so every getter reads the Android set and the iOS fields are only stored and bound.
//
// The shipped asset holds no SDK key: the real one is a setting (ApplovinSettings). Each list getter
// builds a new list on every call.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Ads/IAdConfig.h"
#include "Ads/IMediationServiceConfig.h"
#include "Engine/Math/Color.h"
#include "Foundation/RemoteConfig/RemoteSetting.h"
#include "Platform/AppLovin/IMaxSdk.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

/// The SDK's nine banner anchors; the asset and remote values name one or give its number.
using BannerPosition = Platform::AppLovin::BannerPosition;

class ApplovinMediationServiceConfig final : public IMediationServiceConfig,
                                             public IBannerAdConfig,
                                             public IInterstitialAdConfig,
                                             public IRewardedVideoAdConfig,
                                             public IAppOpenAdConfig,
                                             public IMrecAdConfig {
public:
    static constexpr std::string_view ClassName = "ApplovinMediationServiceConfig";

    std::string _maxSdkKey;
    bool _enableAndroidExtraBannerFeatures = true;
    bool _enableAndroidExtraInterstitialFeatures = true;
    bool _enableAndroidExtraRewardedVideoFeatures = true;
    bool _enableIosExtraBannerFeatures = true;
    bool _enableIosExtraInterstitialFeatures = true;
    bool _enableIosExtraRewardedVideoFeatures = true;
    std::string _androidBannerAdUnitID;
    std::string androidFastBannerAdUnitId;
    /// Seconds.
    float androidFastBannerTimeout = 5.0f;
    BannerPosition androidBannerPlacement = BannerPosition::BottomCenter;
    /// Pixels.
    std::int32_t androidBannerVerticalOffset = 0;
    std::string _androidInterstitialAdUnitID;
    std::string _androidFastInterstitialAdUnitId;
    float _androidFirstInterstitialTimeout = 10.0f;
    float _androidInterstitialForceSwitchInterval = 60.0f;
    std::string _androidRewardedVideoAdUnitID;
    std::string _androidFastRewardedVideoAdUnitId;
    float _androidFirstRewardedVideoTimeout = 10.0f;
    float _androidRewardedVideoForceSwitchInterval = 120.0f;
    std::string _androidAppOpenAdUnitID;
    std::string _androidMrecAdUnitID;
    std::string _iosBannerAdUnitID;
    std::string iosFastBannerAdUnitId;
    float iosFastBannerTimeout = 5.0f;
    BannerPosition iosBannerPlacement = BannerPosition::BottomCenter;
    std::int32_t iosBannerVerticalOffset = 0;
    std::string _iosInterstitialAdUnitID;
    std::string _iosFastInterstitialAdUnitId;
    float _iosFirstInterstitialTimeout = 10.0f;
    float _iosInterstitialForceSwitchInterval = 60.0f;
    std::string _iosRewardedVideoAdUnitID;
    std::string _iosFastRewardedVideoAdUnitId;
    float _iosFirstRewardedVideoTimeout = 10.0f;
    float _iosRewardedVideoForceSwitchInterval = 120.0f;
    std::string _iosAppOpenAdUnitID;
    std::string _iosMrecAdUnitID;
    float bannerInitialPollDelay = 5.0f;
    float bannerRevenuePollInterval = 10.0f;
    float bannerForceSwitchInterval = 20.0f;
    bool MuteAudio = true;
    bool VerboseLogging = false;
    bool AdaptiveBanner = true;
    Engine::Color BannerBackgroundColor = Engine::Color::White();

    /// The SDK key.
    std::string ApplicationID() const override { return _maxSdkKey; }
    /// As stored, blanks included.
    std::string BannerID() const override { return _androidBannerAdUnitID; }
    std::string InterstitialID() const override { return _androidInterstitialAdUnitID; }
    std::string RewardedVideoID() const override { return _androidRewardedVideoAdUnitID; }
    std::string AppOpenID() const override { return _androidAppOpenAdUnitID; }
    std::string MrecID() const override { return _androidMrecAdUnitID; }
    /// The SDK no longer supports the child-app setting.
    bool IsChildApp() const override { return false; }

    /// Trimmed of surrounding white space.
    std::string FastBannerId() const;
    bool UseExtraBannerFeatures() const { return _enableAndroidExtraBannerFeatures; }
    bool UseExtraInterstitialFeatures() const { return _enableAndroidExtraInterstitialFeatures; }
    bool UseExtraRewardedVideoFeatures() const { return _enableAndroidExtraRewardedVideoFeatures; }
    /// The extra banner features are on and the fast banner id is not blank.
    bool UseFastBanner() const;
    bool FastBannerTimeoutEnabled() const { return androidFastBannerTimeout > 0.0f; }
    BannerPosition BannerPlacement() const { return androidBannerPlacement; }
    std::int32_t BannerVerticalOffset() const { return androidBannerVerticalOffset; }
    float FastBannerTimeout() const { return androidFastBannerTimeout; }
    bool UseBannerRevenueOptimization() const { return UseExtraBannerFeatures() && UseFastBanner(); }
    /// The trimmed main banner id, after the trimmed fast one when UseFastBanner; no id twice.
    std::vector<std::string> BannerAdUnitIds() const;
    bool UseInterstitialRevenueOptimization() const;
    bool UseFirstInterstitialTimeout() const { return _androidFirstInterstitialTimeout > 0.0f; }
    float FirstInterstitialTimeout() const { return _androidFirstInterstitialTimeout; }
    bool InterstitialForceSwitchEnabled() const { return _androidInterstitialForceSwitchInterval > 0.0f; }
    float InterstitialForceSwitchInterval() const { return _androidInterstitialForceSwitchInterval; }
    /// The main id as stored, after the trimmed fast one when UseInterstitialRevenueOptimization; an
    /// id may come twice.
    std::vector<std::string> InterstitialAdUnitIds() const;
    bool UseRewardedVideoRevenueOptimization() const;
    bool RewardedVideoForceSwitchEnabled() const { return _androidRewardedVideoForceSwitchInterval > 0.0f; }
    float RewardedVideoForceSwitchInterval() const { return _androidRewardedVideoForceSwitchInterval; }
    bool UseFirstRewardedVideoTimeout() const { return _androidFirstRewardedVideoTimeout > 0.0f; }
    float FirstRewardedVideoTimeout() const { return _androidFirstRewardedVideoTimeout; }
    /// As InterstitialAdUnitIds, for the rewarded ids.
    std::vector<std::string> RewardedVideoAdUnitIds() const;
    float BannerInitialPollDelay() const { return bannerInitialPollDelay; }
    float BannerRevenuePollInterval() const { return bannerRevenuePollInterval; }
    float BannerForceSwitchInterval() const { return bannerForceSwitchInterval; }

    /// The fields remote configuration may override, in declaration order; all plain values (a
    /// banner position by name or number), none the preferred default.
    static const RemoteFields<ApplovinMediationServiceConfig>& RemoteSettings();
};

/// Every field under its own name: texts, booleans, seconds as numbers, offsets as 32-bit
/// integers, positions by name or number, the colour as [r, g, b, a]. An absent key keeps the
/// default; a value of the wrong type makes the whole asset read as missing.
void from_json(const nlohmann::json& json, ApplovinMediationServiceConfig& config);

} // namespace QuillmereGames::LumaraModule::Services::Applovin
