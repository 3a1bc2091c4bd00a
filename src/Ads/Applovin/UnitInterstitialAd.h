#pragma once
// The adapter's interstitial on exactly one AppLovin MAX ad unit (UnitFullscreenAd and
// FullscreenAdCore give the rules).
// Closed is always raised with true. The facades and the multi-unit interstitial make one per id;
// two objects on one id are two objects.

#include <string>
#include <string_view>

#include "Ads/Applovin/UnitFullscreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials {

class UnitInterstitialAd final : public UnitFullscreenAd {
public:
    static constexpr std::string_view ClassName = "UnitInterstitialAd";
    static constexpr std::string_view Format = "INTER";

    /// Keeps the trimmed id; nothing is sent to the SDK.
    explicit UnitInterstitialAd(const std::string& adUnitId);
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials
