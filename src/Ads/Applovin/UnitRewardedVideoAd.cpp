/*
 * Sets up the shared full-screen ad code for rewarded videos through one constant format record
 * handed to the base constructor.
 */
#include "Ads/Applovin/UnitRewardedVideoAd.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

namespace {

// Unlike the interstitial's, the invalid-id line has no tag. Fields not named keep their defaults.
const UnitFullscreenFormat RewardedFormat{
    .kind = RewardedKind,
    .initializeTag = "[UNITREWARDEDAD] ",
    .ownTag = "[UNITREWARDEDAD] ",
    .invalidIdLine = "Rewarded Video ID is invalid",
};

} // namespace

UnitRewardedVideoAd::UnitRewardedVideoAd(const std::string& adUnitId) : UnitFullscreenAd(adUnitId, RewardedFormat) {}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
