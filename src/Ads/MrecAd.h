#pragma once
// The module's MREC (Lumara::Mrec()): the medium-rectangle ad, over the MREC object of a service
// that implements IMrecAdHandler (a service without it leaves the format disabled; Destroy then does
// nothing and says nothing). It follows the shared partial-screen rules (PartialScreenFormat): it
// comes on screen only when someone calls Show, counts no impressions, and neither the interstitial
// nor the rewarded video hides it.

#include <string_view>

#include "Ads/PartialScreenFormat.h"

namespace QuillmereGames::LumaraModule {

class MrecAd : public PartialScreenFormat {
public:
    static constexpr std::string_view DisabledLine = "Mrec is disabled";
    static constexpr std::string_view AlreadyLoadedLine = "Mrec is already loaded";
    static constexpr std::string_view AlreadyShowingLine = "Mrec is already showing";
    static constexpr std::string_view AlreadyHiddenLine = "Mrec is already hidden";
    static constexpr std::string_view AlreadyDestroyedLine = "Mrec is already destroyed";

    MrecAd();
};

} // namespace QuillmereGames::LumaraModule
