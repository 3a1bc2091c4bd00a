#pragma once
// The simulated mediation service's configuration asset ("Config/DummyMediationServiceConfig",
// content/Config/DummyMediationServiceConfig.json): whether its start, each format's loads and each
// format's shows succeed, the reward flag of the rewarded video's close, and each format's load
// delay in seconds. The ad unit ids and IsChildApp are not carried: they answer empty and false. No
// field is bound to a remote setting. The simulated ads read the asset at every operation.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Ads/IAdConfig.h"
#include "Ads/IMediationServiceConfig.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

class DummyMediationServiceConfig final : public IMediationServiceConfig,
                                          public IBannerAdConfig,
                                          public IInterstitialAdConfig,
                                          public IRewardedVideoAdConfig,
                                          public IAppOpenAdConfig,
                                          public IMrecAdConfig {
public:
    static constexpr std::string_view ClassName = "DummyMediationServiceConfig";

    std::string ApplicationID() const override { return {}; }
    std::string BannerID() const override { return {}; }
    std::string InterstitialID() const override { return {}; }
    std::string RewardedVideoID() const override { return {}; }
    std::string AppOpenID() const override { return {}; }
    std::string MrecID() const override { return {}; }
    bool IsChildApp() const override { return false; }

    bool InitializeSuccessfully = true;
    bool LoadBannerSuccessfully = true;
    bool LoadInterstitialSuccessfully = true;
    bool LoadRewardedVideoSuccessfully = true;
    bool LoadAppOpenSuccessfully = true;
    bool LoadMrecSuccessfully = true;
    bool ShowBannerSuccessfully = true;
    bool ShowInterstitialSuccessfully = true;
    bool ShowRewardedVideoSuccessfully = true;
    bool ShowAppOpenSuccessfully = true;
    bool ShowMrecSuccessfully = true;
    /// The flag of the rewarded video's Closed.
    bool GiveRewardAfterRewardedVideo = true;
    /// Seconds between a load request and its outcome.
    std::int32_t LoadBannerDelay = 3;
    std::int32_t LoadInterstitialDelay = 3;
    std::int32_t LoadRewardedVideoDelay = 3;
    std::int32_t LoadAppOpenDelay = 3;
    std::int32_t LoadMrecDelay = 3;
};

/// Reads every switch (a boolean) and delay (a 32-bit integer) under its own name; an absent key
/// keeps the value of a new asset, a value of the wrong type makes the asset read as missing.
void from_json(const nlohmann::json& json, DummyMediationServiceConfig& config);

} // namespace QuillmereGames::LumaraModule::Services::Dummy
