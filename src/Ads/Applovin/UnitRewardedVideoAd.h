#pragma once
// The adapter's rewarded video on exactly one AppLovin MAX ad unit (UnitFullscreenAd and
// FullscreenAdCore give the rules, the reward's grace among them).

#include <string>
#include <string_view>

#include "Ads/Applovin/UnitFullscreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

class UnitRewardedVideoAd final : public UnitFullscreenAd {
public:
    static constexpr std::string_view ClassName = "UnitRewardedVideoAd";
    static constexpr std::string_view Format = "REWARDED";

    /// Keeps the trimmed id; nothing is sent to the SDK.
    explicit UnitRewardedVideoAd(const std::string& adUnitId);

    /// "UnitRewardedVideoAd".
    std::string ToString() const { return std::string(ClassName); }
    /// The reward has come since the last Show.
    bool Watched() const { return FullscreenAdCore::Watched(); }
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
