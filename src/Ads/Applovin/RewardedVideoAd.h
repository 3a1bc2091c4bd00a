#pragma once
// The adapter's older rewarded video, beside UnitRewardedVideoAd; the ad module's own
// RewardedVideoAd format is another class. It serves the configuration's main rewarded id, read
// afresh at every use, as authored. It handles every rewarded callback of the SDK, whatever the unit,
// once it has started a load (earlier ones are ignored with a debug line). Closed tells whether the
// reward came, with the reward's grace; FullscreenAdCore gives the other rules. Nothing in the system
// makes one. Main thread only.

#include <string>
#include <string_view>

#include "Ads/Applovin/FullscreenAdCore.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

class RewardedVideoAd final : public FullscreenAdCore {
public:
    static constexpr std::string_view ClassName = "RewardedVideoAd";
    static constexpr std::string_view Format = "REWARDED";

    /// Nothing is sent to the SDK.
    RewardedVideoAd();

    /// The reward has come since the last Show.
    bool Watched() const { return FullscreenAdCore::Watched(); }

protected:
    /// The configuration's main rewarded id.
    std::string CurrentAdUnitId() const override;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
