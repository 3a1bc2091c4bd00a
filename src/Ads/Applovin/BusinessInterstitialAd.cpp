/*
 * Picks the interstitial facade's inner ad from the configuration and supplies its log lines; from
 * then on the base class forwards calls and events.
 */
#include "Ads/Applovin/BusinessInterstitialAd.h"

#include <memory>

#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/ApplovinMediationService.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/MultiInterstitialAd.h"
#include "Ads/Applovin/UnitInterstitialAd.h"
#include "Foundation/Logging/ILog.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials {

namespace {

// Kept at namespace scope because the base class holds a reference to it and no copy: a table
// local to the constructor would dangle. No line here holds "{0}", so CurrentText() needs no
// override.
const BusinessFullscreenTexts Texts{
    .initializeLine = "[INTERBUSINESS] Initialize current",
    .loadBlockedLine = "[INTERBUSINESS] Load is blocked, will load once unblocked...",
    .loadLine = "[INTERBUSINESS] Load current",
    .showLine = "[INTERBUSINESS] Show current",
    .blockLine = "[INTERBUSINESS] Block loading",
    .unblockLine = "[INTERBUSINESS] Unblock loading",
    .requestedLine = "[INTERBUSINESS] Load was requested while blocked, will load now...",
    .failedToLoadLine = "[INTERBUSINESS] OnFailedToLoad",
    .loadedLine = "[INTERBUSINESS] OnLoaded",
    .passTag = false,
};

} // namespace

// The flag and the ids are read once, here. A configuration that changes later does not switch the
// inner ad.
BusinessInterstitialAd::BusinessInterstitialAd() : BusinessFullscreenAd(Texts) {
    const auto config = AdSupport::Config();
    const auto logger = ApplovinMediationService::Instance().Logger();
    if (config->UseInterstitialRevenueOptimization()) {
        logger->Debug("[INTERBUSINESS] Select multi ad");
        SetCurrent(std::make_shared<MultiInterstitialAd>(config->InterstitialAdUnitIds()));
    } else {
        logger->Debug("[INTERBUSINESS] Select default ad");
        SetCurrent(std::make_shared<UnitInterstitialAd>(config->InterstitialID()));
    }
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials
