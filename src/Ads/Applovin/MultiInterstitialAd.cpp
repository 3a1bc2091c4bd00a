#include "Ads/Applovin/MultiInterstitialAd.h"

#include <memory>

#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/UnitInterstitialAd.h"
#include "Ads/LumaraConfig.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials {

namespace {

const MultiFullscreenFormat InterstitialFormat{
    .prefix = "[MULTIINTERAD] ",
    .initializeLine = "[MULTIINTERAD] Initialize interstitials",
    .initializeEveryMember = false,
    .firstAdTimeoutContext = MultiInterstitialAd::FirstInterstitialTimeoutContext,
    .firstAdTimeoutLine = "[MULTIINTERAD] First interstitial timeout. Continue...",
    .firstAdTimeout = &ApplovinMediationServiceConfig::FirstInterstitialTimeout,
    .forceSwitchInterval = &ApplovinMediationServiceConfig::InterstitialForceSwitchInterval,
    .currentIsLastSwitched = true,
    .writesRequestLines = true,
    .autoLoadAfterClose = &LumaraConfig::AutoLoadInterstitialAfterClose,
    .switchedLine = "Current interstitial switched to ",
    .currentFormat = "Current Interstitial ad unit is {0}, ecpm: {1}",
    .noCurrentLine = "No current Interstitial!",
    .memberFormat = "Interstitial {0}, ecpm: {1}",
};

std::vector<std::unique_ptr<UnitFullscreenAd>> Members(const std::vector<std::string>& adUnitIds) {
    std::vector<std::unique_ptr<UnitFullscreenAd>> members;
    members.reserve(adUnitIds.size());
    for (const auto& id : adUnitIds) {
        members.push_back(std::make_unique<UnitInterstitialAd>(id));
    }
    return members;
}

} // namespace

MultiInterstitialAd::MultiInterstitialAd(const std::vector<std::string>& adUnitIds)
    : MultiFullscreenAd(Members(adUnitIds), InterstitialFormat) {}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials
