#include "Ads/Applovin/UnitRewardedVideoAd.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

namespace {

using Sdk = Platform::AppLovin::IMaxSdk;

const UnitFullscreenFormat RewardedFormat{
    .format = UnitRewardedVideoAd::Format,
    .initializeTag = "[UNITREWARDEDAD] ",
    .ownTag = "[UNITREWARDEDAD] ",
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

UnitRewardedVideoAd::UnitRewardedVideoAd(const std::string& adUnitId) : UnitFullscreenAd(adUnitId, RewardedFormat) {}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
