/*
 * Describes the MREC to the shared partial-screen ad: which switches and delay it follows and what
 * it logs. Loading, showing, hiding and destroying all run in the base class.
 */
#pragma once
// The simulated MREC, offered to the module through IMrecAdHandler and enabled like the others.

#include "Ads/Simulated/DummyPartialScreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

class DummyMrecAd final : public DummyPartialScreenAd {
public:
    // Order matters: the two switches have the same type, so swapping the load and show entries
    // would still compile and make each operation obey the other's setting.
    static constexpr DummyAdFormat Format{"LoadMrecDelay",
                                          &DummyAdFormat::Config::LoadMrecDelay,
                                          &DummyAdFormat::Config::LoadMrecSuccessfully,
                                          &DummyAdFormat::Config::ShowMrecSuccessfully,
                                          nullptr,
                                          "Dummy Mrec Loaded",
                                          "Dummy Mrec Load Failed",
                                          "Dummy Mrec is shown",
                                          "Dummy Mrec is hidden",
                                          "Dummy Mrec is failed to be shown",
                                          "Dummy Mrec is destroyed"};

    // The table is passed by reference and stays valid as a static member.
    DummyMrecAd() : DummyPartialScreenAd(Format) {}
};

} // namespace QuillmereGames::LumaraModule::Services::Dummy
