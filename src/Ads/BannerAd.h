#pragma once
// The module's banner (Lumara::Banner()): the strip ad that stays on screen during play, over the
// registered service's banner. Besides the shared partial-screen rules (PartialScreenFormat) it
// shows itself once loaded when AutoShowBannerAfterLoad is on, and every paid impression adds one to
// "BannerImpressionCount". The interstitial hides it while it is on screen. A screen that keeps the
// banner away hides it and subscribes a handler to Shown that hides it again; the network marks the
// banner showing before it raises Shown, so a Hide from inside Shown takes effect.
//
//     Lumara::Banner()->Hide();
//     Lumara::Banner()->Shown().Subscribe(AdDataEvent::Callback(this, &MainMenu::OnBannerShown));

#include <string_view>

#include "Ads/PartialScreenFormat.h"

namespace QuillmereGames::LumaraModule {

class BannerAd : public PartialScreenFormat {
public:
    static constexpr std::string_view DisabledLine = "Banner is disabled";
    static constexpr std::string_view AlreadyLoadedLine = "Banner is already loaded";
    static constexpr std::string_view AlreadyShowingLine = "Banner is already showing";
    static constexpr std::string_view AlreadyHiddenLine = "Banner is already hidden";
    static constexpr std::string_view AlreadyDestroyedLine = "Banner is already destroyed";

    BannerAd();
};

} // namespace QuillmereGames::LumaraModule
