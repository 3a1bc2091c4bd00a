#pragma once
// The adapter's rewarded video over several ad units (MultiFullscreenAd gives the rules): the fast
// unit first, then the main one, as the rewarded facade lists them. Closed carries the member's
// reward flag.

#include <string>
#include <string_view>
#include <vector>

#include "Ads/Applovin/MultiFullscreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

class MultiRewardedVideoAd final : public MultiFullscreenAd {
public:
    static constexpr std::string_view ClassName = "MultiRewardedVideoAd";
    /// The timeout context of the first-ad phase, one per process.
    static constexpr std::string_view FirstRewardedVideoTimeoutContext = "FirstRewardedVideoTimeoutContext";

    /// One UnitRewardedVideoAd per id, in the given order, repeats kept; nothing loaded or subscribed.
    explicit MultiRewardedVideoAd(const std::vector<std::string>& adUnitIds);

    /// The selected member's text form ("UnitRewardedVideoAd"), empty without members.
    std::string ToString() const;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
