/*
 * Supplies what sets the interstitial apart from the shared MultiFullscreenAd: a constant table of
 * log texts, switches and configuration fields, and one UnitInterstitialAd per ad unit id. The
 * constructor hands both to the base, and no behaviour is added here.
 */
#include "Ads/Applovin/MultiInterstitialAd.h"

#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/UnitInterstitialAd.h"
#include "Ads/LumaraConfig.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials {

namespace {

// Timeouts, the switch interval and the auto-load flag are pointers to members, so the table names
// where a setting lives and holds no value of it.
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

} // namespace

MultiInterstitialAd::MultiInterstitialAd(const std::vector<std::string>& adUnitIds)
    : MultiFullscreenAd(MembersOf<UnitInterstitialAd>(adUnitIds), InterstitialFormat) {}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials
