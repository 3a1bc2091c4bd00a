#pragma once
// The adapter's older interstitial, beside UnitInterstitialAd; the ad module's own InterstitialAd
// format is another class. It serves the configuration's main interstitial id, read afresh at every
// use, as authored. It handles every interstitial callback of the SDK, whatever the unit, once it has
// started a load (earlier ones are ignored with a debug line), so two such objects both react to each
// callback. Closed is always raised with true. FullscreenAdCore gives the other rules. Nothing in the
// system makes one. Main thread only.

#include <string>
#include <string_view>

#include "Ads/Applovin/FullscreenAdCore.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials {

class InterstitialAd final : public FullscreenAdCore {
public:
    static constexpr std::string_view ClassName = "InterstitialAd";
    static constexpr std::string_view Format = "INTER";

    /// Nothing is sent to the SDK.
    InterstitialAd();

protected:
    /// The configuration's main interstitial id.
    std::string CurrentAdUnitId() const override;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials
