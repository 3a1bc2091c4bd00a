/*
 * Ties the shared full-screen ad logic to the app-open switches, delay and log texts. The class
 * adds no behaviour: it hands its constant table to the base, whose Load and Show read the current
 * configuration through it.
 */
#pragma once
// The simulated app-open ad (its load lines say "App Open", its show lines "AppOpen").

#include "Ads/Simulated/DummyFullScreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

class DummyAppOpenAd final : public DummyFullScreenAd {
public:
    // Entries are positional and must follow the field order of DummyAdFormat. The null fifth
    // entry makes every successful show close with true.
    static constexpr DummyAdFormat Format{"LoadAppOpenDelay",
                                          &DummyAdFormat::Config::LoadAppOpenDelay,
                                          &DummyAdFormat::Config::LoadAppOpenSuccessfully,
                                          &DummyAdFormat::Config::ShowAppOpenSuccessfully,
                                          nullptr,
                                          "Dummy App Open Loaded",
                                          "Dummy App Open Load Failed",
                                          "Dummy AppOpen Shown",
                                          "Dummy AppOpen Closed",
                                          "Dummy AppOpen is failed to be shown",
                                          ""};

    // The base keeps a reference to the table, so it must be a static constant, not a temporary.
    DummyAppOpenAd() : DummyFullScreenAd(Format) {}
};

} // namespace QuillmereGames::LumaraModule::Services::Dummy
