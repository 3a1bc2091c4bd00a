#include "Ads/Applovin/RewardedVideoAd.h"

#include "Ads/Applovin/ApplovinMediationServiceConfig.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

namespace {

using Sdk = Platform::AppLovin::IMaxSdk;

const FullscreenAdFormat OlderRewardedFormat{
    .format = RewardedVideoAd::Format,
    .initializeTag = "[REWARDEDAD] ",
    .ownTag = "[REWARDEDAD] ",
    .idInTaggedLines = false,
    .compareId = false,
    .rewarded = true,
    .callbackPrefix = "",
    .invalidIdLine = "Rewarded Video ID is invalid",
    .loadRequestedLine = "",
    .loadBlockedLine = "",
    .loadRefusedFormat = "",
    .startingLoadLine = "",
    .requestShowLine = "",
    .blockLine = "",
    .unblockLine = "",
    .loadedLine = "OnRewardedAdLoaded: ",
    .loadFailedLine = "OnRewardedAdLoadFailed: ",
    .displayedLine = "OnRewardedAdDisplayed: ",
    .displayFailedLine = "OnRewardedAdFailedToDisplay: ",
    .clickedLine = "OnRewardedAdClicked: ",
    .hiddenLine = "OnRewardedAdHidden: ",
    .revenuePaidLine = "OnRewardedAdRevenuePaid: ",
    .rewardLine = "OnRewardedAdReceivedReward: ",
    .subscribe = &Sdk::SubscribeRewardedCallbacks,
    .load = &Sdk::LoadRewardedAd,
    .isReady = &Sdk::IsRewardedAdReady,
    .show = &Sdk::ShowRewardedAd,
};

} // namespace

RewardedVideoAd::RewardedVideoAd() : FullscreenAdCore(OlderRewardedFormat) {}

std::string RewardedVideoAd::CurrentAdUnitId() const {
    return AdSupport::Config()->RewardedVideoID();
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
