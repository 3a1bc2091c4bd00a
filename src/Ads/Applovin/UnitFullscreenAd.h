#pragma once
// What the AppLovin adapter's full-screen unit ads (UnitInterstitialAd, UnitRewardedVideoAd) add to
// FullscreenAdCore, which gives the rules: the ad unit id, kept trimmed from construction, as the
// only unit whose callbacks count (compared as exact text on the main thread), and the revenue of
// the last loaded ad, by which the multi-unit ads choose. Main thread only.

#include <string>

#include "Ads/Applovin/FullscreenAdCore.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

/// The format of a unit ad: the core's, with the id compared.
using UnitFullscreenFormat = FullscreenAdFormat;

class UnitFullscreenAd : public FullscreenAdCore {
public:
    /// Revenue of the last loaded ad, US dollars for one impression; 0 until an ad loads.
    double Revenue() const { return revenue_; }

    /// The ad unit id, trimmed of surrounding white space.
    const std::string AdUnitId;

protected:
    UnitFullscreenAd(const std::string& adUnitId, const UnitFullscreenFormat& format);

    std::string CurrentAdUnitId() const override { return AdUnitId; }
    void OnLoadedAd(const Platform::AppLovin::AdInfo& ad) override { revenue_ = ad.revenue; }

private:
    double revenue_ = 0.0;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
