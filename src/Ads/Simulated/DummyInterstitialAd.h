/*
 * Gives the shared full-screen ad its interstitial switches, delay and log texts. The base does
 * all the work and looks up the current values through the member pointers in the table.
 */
#pragma once
// The simulated interstitial; its close always carries true.

#include "Ads/Simulated/DummyFullScreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

class DummyInterstitialAd final : public DummyFullScreenAd {
public:
    // The pointers name fields, not values, so one constant table serves whichever configuration
    // is in force. With the default delay, an online load ends after 3 seconds.
    static constexpr DummyAdFormat Format{"LoadInterstitialDelay",
                                          &DummyAdFormat::Config::LoadInterstitialDelay,
                                          &DummyAdFormat::Config::LoadInterstitialSuccessfully,
                                          &DummyAdFormat::Config::ShowInterstitialSuccessfully,
                                          nullptr,
                                          "Dummy Interstitial Loaded",
                                          "Dummy Interstitial Load Failed",
                                          "Dummy Interstitial Shown",
                                          "Dummy Interstitial Closed",
                                          "Dummy Interstitial is failed to be shown",
                                          ""};

    // Format must outlive the ad, since the base refers to it.
    DummyInterstitialAd() : DummyFullScreenAd(Format) {}
};

} // namespace QuillmereGames::LumaraModule::Services::Dummy
