#pragma once
// The interstitial the ad module sees on the AppLovin MAX network (BusinessFullscreenAd gives the
// rules): over the multi-unit interstitial when the configuration has interstitial revenue
// optimisation on, else over the single-unit interstitial on the main id; only the chosen one is
// made. Show does not pass its tag on: the inner ad is shown with an empty tag.

#include <string_view>

#include "Ads/Applovin/BusinessFullscreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials {

class BusinessInterstitialAd final : public BusinessFullscreenAd {
public:
    static constexpr std::string_view ClassName = "BusinessInterstitialAd";

    /// Chooses and makes the inner ad from the configuration now, and listens to it.
    BusinessInterstitialAd();
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials
