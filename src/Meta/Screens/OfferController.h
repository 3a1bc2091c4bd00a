#pragma once
// Stand-in for the meta game's offer popups (see StandInScreen); PrepareOffer records which offer
// was asked for.

#include <string_view>

#include "Meta/Screens/StandInScreen.h"

namespace Kestrine {

class OfferController : public StandInScreen<OfferController> {
public:
    static constexpr std::string_view ClassName = "OfferController";

    void PrepareOffer(bool isNoAds, bool isOutOfAmmo, bool isStarterBundle, bool isRareAnimalGotAway);
};

} // namespace Kestrine
