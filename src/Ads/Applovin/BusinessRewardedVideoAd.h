#pragma once
// The rewarded video the ad module sees on the AppLovin MAX network (BusinessFullscreenAd gives
// the rules). Both inner ads are made, the multi-unit one and the single-unit one on the main id;
// the multi-unit one is current when the configuration has rewarded revenue optimisation on. The
// other is never initialised, loaded or shown. Show passes its tag on.

#include <memory>
#include <string>
#include <string_view>

#include "Ads/Applovin/BusinessFullscreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

class MultiRewardedVideoAd;
class UnitRewardedVideoAd;

class BusinessRewardedVideoAd final : public BusinessFullscreenAd {
public:
    static constexpr std::string_view ClassName = "BusinessRewardedVideoAd";

    /// Makes both inner ads from the configuration now and listens to the chosen one.
    BusinessRewardedVideoAd();
    ~BusinessRewardedVideoAd() override;

    const std::shared_ptr<MultiRewardedVideoAd>& MultiAd() const { return _multiAd; }
    const std::shared_ptr<UnitRewardedVideoAd>& DefaultAd() const { return _defaultAd; }

protected:
    /// The current ad's text form.
    std::string CurrentText() const override;

private:
    std::shared_ptr<MultiRewardedVideoAd> _multiAd;
    std::shared_ptr<UnitRewardedVideoAd> _defaultAd;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
