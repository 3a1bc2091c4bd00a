/*
 * Writes all four offer flags into one recorded line; fmt prints a bool as a word, giving for
 * example isNoAds=true isOutOfAmmo=false.
 */
#include "Meta/Screens/OfferController.h"

#include <fmt/format.h>

namespace Kestrine {

void OfferController::PrepareOffer(bool isNoAds, bool isOutOfAmmo, bool isStarterBundle, bool isRareAnimalGotAway) {
    StandInCalls::Record(fmt::format("OfferController.PrepareOffer isNoAds={} isOutOfAmmo={} isStarterBundle={} "
                                     "isRareAnimalGotAway={}",
                                     isNoAds, isOutOfAmmo, isStarterBundle, isRareAnimalGotAway));
}

} // namespace Kestrine
