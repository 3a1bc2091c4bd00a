/*
 * Builds the common part of the single-unit full-screen ads, trimming the id once, before it
 * becomes const.
 */
#include "Ads/Applovin/UnitFullscreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

UnitFullscreenAd::UnitFullscreenAd(const std::string& adUnitId, const UnitFullscreenFormat& format)
    : FullscreenAdCore(format), AdUnitId(Trimmed(adUnitId)) {}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
