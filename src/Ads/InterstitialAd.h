#pragma once
// The module's interstitial (Lumara::Interstitial()): the full-screen ad between two screens, over
// the registered service's interstitial. Besides the shared full-screen rules (FullScreenFormat) it
// takes a showing banner off screen while it is shown: a banner that was showing at Shown is hidden
// then and shown again at the close; one that was not stays as it is. The next show time is the
// store's "InterstitialAdNextShowTime"; every paid impression adds one to
// "InterstitialImpressionCount".
//
//     Lumara::Interstitial()->Show({});   // refused (FailedToShow, Capped) during the spacing

#include <memory>
#include <string_view>

#include "Ads/FullScreenFormat.h"

namespace QuillmereGames::LumaraModule {

class InterstitialAd : public FullScreenFormat {
public:
    static constexpr std::string_view DisabledLine = "Interstitial is disabled";
    static constexpr std::string_view AlreadyLoadedLine = "Interstitial is already loaded";
    static constexpr std::string_view AlreadyShowingLine = "Interstitial is already showing";
    /// With the seconds left.
    static constexpr std::string_view CappedLine = "Won't show interstitial. Wait {0} seconds...";
    /// Followed by the time as "MM/dd/yyyy HH:mm:ss".
    static constexpr std::string_view NextShowTimeLine = "InterstitialAdNextShowTime is ";
    static constexpr std::string_view AutoLoadAfterCloseLine =
        "AutoLoadInterstitialAfterClose is enabled. Loading interstitial automatically.";

    InterstitialAd();

    /// This interstitial hid the banner at its last Shown.
    bool WillHideBannerOnShown() const { return willHideBannerOnShown_; }

private:
    void AfterShown() override;
    void BeforeClosedRaised() override;

    bool willHideBannerOnShown_ = false;
};

} // namespace QuillmereGames::LumaraModule
