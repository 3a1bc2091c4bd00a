/*
 * Makes both rewarded inner ads, hands the configured one to the base class and supplies the text
 * that fills its log lines.
 */
#include "Ads/Applovin/BusinessRewardedVideoAd.h"

#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/MultiRewardedVideoAd.h"
#include "Ads/Applovin/UnitRewardedVideoAd.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

namespace {

// With these lines empty, a blocked load, a failed load and a loaded answer leave no trace from
// the facade itself.
const BusinessFullscreenTexts Texts{
    .initializeLine = "[REWARDEDBUSINESS] Init request for ad {0}",
    .loadBlockedLine = {},
    .loadLine = "[REWARDEDBUSINESS] Load request for ad {0}",
    .showLine = "[REWARDEDBUSINESS] Show request for ad {0}",
    .blockLine = "[REWARDEDBUSINESS] Loading is blocked! Any load request will be carried out when unblocked",
    .unblockLine = "[REWARDEDBUSINESS] Loading is no longer blocked!",
    .requestedLine = "[REWARDEDBUSINESS] Load was requested while blocked, load now...",
    .failedToLoadLine = {},
    .loadedLine = {},
    .passTag = true,
};

} // namespace

// Both members are set before SetCurrent(), so CurrentText() can tell the two apart as soon as
// there is a current ad.
BusinessRewardedVideoAd::BusinessRewardedVideoAd() : BusinessFullscreenAd(Texts) {
    const auto config = AdSupport::Config();
    _multiAd = std::make_shared<MultiRewardedVideoAd>(config->RewardedVideoAdUnitIds());
    _defaultAd = std::make_shared<UnitRewardedVideoAd>(config->RewardedVideoID());
    if (config->UseRewardedVideoRevenueOptimization()) {
        SetCurrent(_multiAd);
    } else {
        SetCurrent(_defaultAd);
    }
}

BusinessRewardedVideoAd::~BusinessRewardedVideoAd() = default;

// Compares pointers, not contents. SetCurrent() was given one of the two members, so whatever is
// not _multiAd is _defaultAd.
std::string BusinessRewardedVideoAd::CurrentText() const {
    if (Current() == _multiAd) {
        return _multiAd->ToString();
    }
    return _defaultAd->ToString();
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
