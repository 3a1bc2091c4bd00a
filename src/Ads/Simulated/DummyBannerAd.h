/*
 * Supplies the banner's switches, delay and log texts to the shared partial-screen ad, which holds
 * the load, show, hide and destroy logic.
 */
#pragma once
// The simulated banner.

#include "Ads/Simulated/DummyPartialScreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

class DummyBannerAd final : public DummyPartialScreenAd {
public:
    // Of the texts, the fourth is logged by Hide and the last by Destroy. The reward entry is null
    // because Hidden carries no flag.
    static constexpr DummyAdFormat Format{"LoadBannerDelay",
                                          &DummyAdFormat::Config::LoadBannerDelay,
                                          &DummyAdFormat::Config::LoadBannerSuccessfully,
                                          &DummyAdFormat::Config::ShowBannerSuccessfully,
                                          nullptr,
                                          "Dummy Banner Loaded",
                                          "Dummy Banner Load Failed",
                                          "Dummy Banner is shown",
                                          "Dummy Banner is hidden",
                                          "Dummy Banner is failed to be shown",
                                          "Dummy Banner is destroyed"};

    // Only a reference to Format is stored, which its static storage keeps valid.
    DummyBannerAd() : DummyPartialScreenAd(Format) {}
};

} // namespace QuillmereGames::LumaraModule::Services::Dummy
