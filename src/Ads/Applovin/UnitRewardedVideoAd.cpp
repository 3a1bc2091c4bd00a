#include "Ads/Applovin/UnitRewardedVideoAd.h"

#include "Foundation/Logging/ILog.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

namespace {

using Sdk = Platform::AppLovin::IMaxSdk;

const UnitFullscreenFormat RewardedFormat{
    .format = UnitRewardedVideoAd::Format,
    .initializeTag = "[UNITREWARDEDAD] ",
    .ownTag = "[UNITREWARDEDAD] ",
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
    .subscribe = &Sdk::SubscribeRewardedCallbacks,
    .load = &Sdk::LoadRewardedAd,
    .isReady = &Sdk::IsRewardedAdReady,
    .show = &Sdk::ShowRewardedAd,
};

} // namespace

UnitRewardedVideoAd::UnitRewardedVideoAd(const std::string& adUnitId) : UnitFullscreenAd(adUnitId, RewardedFormat) {}

UnitRewardedVideoAd::~UnitRewardedVideoAd() {
    Engine::DelayedCall::Cancel(grace_);
}

void UnitRewardedVideoAd::BeforeShow() {
    // A close still waiting belongs to the last show: it ends now, without the reward.
    if (closePending_) {
        EndPendingClose(false);
    }
    _watched = false;
}

void UnitRewardedVideoAd::OnHidden() {
    if (_watched) {
        _watched = false;
        closed_.Raise(true);
        return;
    }
    closePending_ = true;
    grace_ = Engine::DelayedCall::After(
        Token(), RewardGraceSeconds, [this] { EndPendingClose(false); }, Engine::TimeKind::Real);
}

void UnitRewardedVideoAd::OnRewardReceived(const Platform::AppLovin::Reward& reward) {
    DebugLine("OnRewardedAdReceivedReward: ");
    Logger()->Debug(reward.ToString());
    _watched = true;
    if (closePending_) {
        EndPendingClose(true);
    }
}

void UnitRewardedVideoAd::EndPendingClose(bool watched) {
    Engine::DelayedCall::Cancel(grace_);
    grace_ = {};
    closePending_ = false;
    _watched = false;
    closed_.Raise(watched);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
