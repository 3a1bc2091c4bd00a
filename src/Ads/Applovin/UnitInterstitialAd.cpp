/*
 * Supplies the log texts and kind that make the shared full-screen ad code behave as an
 * interstitial; the constructor passes them with the id to the base, which does the rest.
 */
#include "Ads/Applovin/UnitInterstitialAd.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials {

namespace {

// Initialize lines carry a longer tag than the others, so a log search for one tag misses the
// other. Fields not named here keep their defaults.
const UnitFullscreenFormat InterstitialFormat{
    .kind = InterstitialKind,
    .initializeTag = "[UNITINTERSTITIALAD] ",
    .ownTag = "[UNITINTERAD] ",
    .callbackPrefix = "[UNITINTERAD] ",
    .invalidIdLine = "[UNITINTERAD] Interstitial ID is invalid",
    .loadRequestedLine = "[UNITINTERAD] Load requested for ",
    .loadBlockedLine = "[UNITINTERAD] Load blocked for ",
    .loadRefusedFormat = "[UNITINTERAD] IsLoading: {0}, IsLoaded: {1} {2}",
    .startingLoadLine = "[UNITINTERAD] Starting load for ",
    .requestShowLine = "[UNITINTERAD] Request interstitial show: ",
    .blockLine = "[UNITINTERAD] Block loading ",
    .unblockLine = "[UNITINTERAD] Unblock loading ",
};

} // namespace

UnitInterstitialAd::UnitInterstitialAd(const std::string& adUnitId) : UnitFullscreenAd(adUnitId, InterstitialFormat) {}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::Interstitials
