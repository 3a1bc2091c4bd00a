/*
 * Configures FullscreenAdCore as a rewarded video through a constant format table and tells it
 * which ad unit id to use.
 */
#include "Ads/Applovin/RewardedVideoAd.h"

#include "Ads/Applovin/ApplovinMediationServiceConfig.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

namespace {

const FullscreenAdFormat OlderRewardedFormat{
    .kind = RewardedKind,
    .initializeTag = "[REWARDEDAD] ",
    .ownTag = "[REWARDEDAD] ",
    .idInTaggedLines = false,
    .compareId = false,
    .invalidIdLine = "Rewarded Video ID is invalid",
};

} // namespace

RewardedVideoAd::RewardedVideoAd() : FullscreenAdCore(OlderRewardedFormat) {}

// Stores no copy, so an id changed in the configuration takes effect at the next call.
std::string RewardedVideoAd::CurrentAdUnitId() const {
    return AdSupport::Config()->RewardedVideoID();
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
