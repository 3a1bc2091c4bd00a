/*
 * Adds the banner's handling to the shared full-screen rules: a banner on screen is hidden once
 * the interstitial shows and brought back when it closes. One flag carries that decision between
 * the two hooks.
 */
#include "Ads/InterstitialAd.h"

#include "Ads/BannerAd.h"
#include "Ads/Lumara.h"

namespace QuillmereGames::LumaraModule {

namespace {

std::shared_ptr<IAdFullScreen> NetworkInterstitial() {
    auto* service = Lumara::Service();
    return service != nullptr ? service->Interstitial() : nullptr;
}

void CountImpression() {
    Lumara::InterstitialImpressionCount(Lumara::InterstitialImpressionCount() + 1);
}

// The lone false makes the capped line a warning instead of an error.
constexpr FullScreenFormatTraits InterstitialAdTraits{
    {AdFormatType::Interstitial, "InterstitialAd", InterstitialAd::DisabledLine, InterstitialAd::AlreadyLoadedLine,
     InterstitialAd::AlreadyShowingLine, &NetworkInterstitial, &LumaraConfig::InterstitialEcpmEventThresholds,
     &LumaraConfig::InterstitialCumulativeRevenueEventThresholds,
     &LumaraConfig::CustomInterstitialRevenueEventsToFirebase, &CountImpression},
    Lumara::InterstitialAdNextShowTimeKey,
    InterstitialAd::NextShowTimeLine,
    InterstitialAd::CappedLine,
    false,
    InterstitialAd::AutoLoadAfterCloseLine,
    &LumaraConfig::AutoLoadInterstitialAfterClose,
    &LumaraConfig::FirstInterstitialShowCap,
    &LumaraConfig::InterstitialShowCap};

} // namespace

InterstitialAd::InterstitialAd() : FullScreenFormat(InterstitialAdTraits) {}

void InterstitialAd::AfterShown() {
    const auto& banner = Lumara::Banner();
    // Runs after the Shown handlers; a banner one of them has already hidden is not showing here,
    // so the close leaves it hidden. Each Shown overwrites the flag.
    willHideBannerOnShown_ = banner->IsShowing();
    if (willHideBannerOnShown_) {
        banner->Hide();
    }
}

void InterstitialAd::BeforeClosedRaised() {
    // Comes before Closed is raised, so a Closed handler can still hide the banner again. The
    // empty tag names no new placement.
    if (willHideBannerOnShown_) {
        Lumara::Banner()->Show({});
    }
}

} // namespace QuillmereGames::LumaraModule
