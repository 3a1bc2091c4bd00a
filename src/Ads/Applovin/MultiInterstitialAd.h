#pragma once
// The adapter's interstitial over several ad units (MultiFullscreenAd gives the rules): the fast
// unit first, then the main one, as the interstitial facade lists them. Closed is always raised
// with true, as every interstitial member reports it.

#include <string>
#include <string_view>
#include <vector>

#include "Ads/Applovin/MultiFullscreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials {

class MultiInterstitialAd final : public MultiFullscreenAd {
public:
    static constexpr std::string_view ClassName = "MultiInterstitialAd";
    /// The timeout context of the first-ad phase, one per process.
    static constexpr std::string_view FirstInterstitialTimeoutContext = "FirstInterstitialTimeoutContext";

    /// One UnitInterstitialAd per id, in the given order, repeats kept; nothing loaded or subscribed.
    explicit MultiInterstitialAd(const std::vector<std::string>& adUnitIds);
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials
