/*
 * Gives the shared fullscreen core a constant format record and an ad unit id looked up in the
 * configuration on each call, so this class holds no state of its own.
 */
#include "Ads/Applovin/InterstitialAd.h"

#include "Ads/Applovin/ApplovinMediationServiceConfig.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials {

namespace {

const FullscreenAdFormat OlderInterstitialFormat{
    .kind = InterstitialKind,
    .initializeTag = "[INTERSTITIALAD] ",
    .ownTag = "[INTERSTITIALAD] ",
    .idInTaggedLines = false,
    .compareId = false,
    .invalidIdLine = "Interstitial ID is invalid",
};

} // namespace

InterstitialAd::InterstitialAd() : FullscreenAdCore(OlderInterstitialFormat) {}

std::string InterstitialAd::CurrentAdUnitId() const {
    return AdSupport::Config()->InterstitialID();
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials
