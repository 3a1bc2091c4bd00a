#include "Ads/Applovin/InterstitialAd.h"

#include "Ads/Applovin/ApplovinMediationServiceConfig.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials {

namespace {

using Sdk = Platform::AppLovin::IMaxSdk;

const FullscreenAdFormat OlderInterstitialFormat{
    .format = InterstitialAd::Format,
    .initializeTag = "[INTERSTITIALAD] ",
    .ownTag = "[INTERSTITIALAD] ",
    .idInTaggedLines = false,
    .compareId = false,
    .rewarded = false,
    .callbackPrefix = "",
    .invalidIdLine = "Interstitial ID is invalid",
    .loadRequestedLine = "",
    .loadBlockedLine = "",
    .loadRefusedFormat = "",
    .startingLoadLine = "",
    .requestShowLine = "",
    .blockLine = "",
    .unblockLine = "",
    .loadedLine = "OnInterstitialLoaded: ",
    .loadFailedLine = "OnInterstitialLoadFailed: ",
    .displayedLine = "OnInterstitialDisplayed: ",
    .displayFailedLine = "OnInterstitialAdFailedToDisplay: ",
    .clickedLine = "OnInterstitialClicked: ",
    .hiddenLine = "OnInterstitialHidden: ",
    .revenuePaidLine = "OnInterstitialRevenuePaid: ",
    .rewardLine = "",
    .subscribe = &Sdk::SubscribeInterstitialCallbacks,
    .load = &Sdk::LoadInterstitial,
    .isReady = &Sdk::IsInterstitialReady,
    .show = &Sdk::ShowInterstitial,
};

} // namespace

InterstitialAd::InterstitialAd() : FullscreenAdCore(OlderInterstitialFormat) {}

std::string InterstitialAd::CurrentAdUnitId() const {
    return AdSupport::Config()->InterstitialID();
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials
