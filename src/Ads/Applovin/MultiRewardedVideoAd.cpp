/*
 * Supplies the rewarded side of MultiFullscreenAd: the constant table of texts and settings, and
 * one UnitRewardedVideoAd per ad unit id. The constructor passes both to the base; the one thing
 * added is a text form taken from the selected member.
 */
#include "Ads/Applovin/MultiRewardedVideoAd.h"

#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/UnitRewardedVideoAd.h"
#include "Ads/LumaraConfig.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

namespace {

// Unlike the interstitial table, this one sets initializeEveryMember and clears
// currentIsLastSwitched and writesRequestLines, so a change to the base must hold for both
// settings of each flag.
const MultiFullscreenFormat RewardedFormat{
    .prefix = "[MULTIREWARDEDAD] ",
    .initializeLine = "[MULTIREWARDEDAD] Initialize rewarded ads",
    .initializeEveryMember = true,
    .firstAdTimeoutContext = MultiRewardedVideoAd::FirstRewardedVideoTimeoutContext,
    .firstAdTimeoutLine = "[MULTIREWARDEDAD] First rewarded video timeout. Continue...",
    .firstAdTimeout = &ApplovinMediationServiceConfig::FirstRewardedVideoTimeout,
    .forceSwitchInterval = &ApplovinMediationServiceConfig::RewardedVideoForceSwitchInterval,
    .currentIsLastSwitched = false,
    .writesRequestLines = false,
    .autoLoadAfterClose = &LumaraConfig::AutoLoadRewardedVideoAfterClose,
    .switchedLine = "Current rewarded video switched to ",
    .currentFormat = "Current Rewarded Video ad unit is {0}, ecpm: {1}",
    .noCurrentLine = "No current Rewarded Video!",
    .memberFormat = "Rewarded Video {0}, ecpm: {1}",
};

} // namespace

MultiRewardedVideoAd::MultiRewardedVideoAd(const std::vector<std::string>& adUnitIds)
    : MultiFullscreenAd(MembersOf<UnitRewardedVideoAd>(adUnitIds), RewardedFormat) {}

std::string MultiRewardedVideoAd::ToString() const {
    const auto* selected = SelectedAd();
    // The downcast holds because the constructor fills the base with UnitRewardedVideoAd members
    // only; a member of another type would break it.
    return selected != nullptr ? static_cast<const UnitRewardedVideoAd*>(selected)->ToString() : std::string();
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
