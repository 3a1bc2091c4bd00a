#pragma once
// What the AppLovin adapter's banners (UnitBannerAd, the older BannerAd) share: the creation of the
// SDK banner with the configuration's layout, the width a banner gets for the network that filled
// it, and the delayed look at the banner's layout after a show. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "Ads/Applovin/UnitAdSupport.h"
#include "Engine/Core/Lifetime.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::AdSupport {

/// Real seconds between a show and the look at the banner's layout.
inline constexpr double BannerLayoutDelaySeconds = 0.1;

/// Creates the SDK banner of `adUnitId` with the configuration's placement, vertical offset, adaptive
/// flag and background colour, and `extraParameters` as its custom data; creation starts its loading.
/// Returns the safe area's width in density-independent units, measured now (0 without a density).
float CreateSdkBanner(const std::string& adUnitId, const ExtraParameterList& extraParameters);

/// The width of a banner filled by `networkName` on a safe area `dpScreenWidth` units wide: for
/// "google admob" in any letter case, the larger of `adMobShare` × that width and a floor (780 where
/// the width is at least 780, else 320); for any other network the width itself.
float NetworkBannerWidth(const std::string& networkName, float dpScreenWidth, float adMobShare);

/// After BannerLayoutDelaySeconds of real time, while `alive` holds: when `showNow` is given, the SDK
/// banner is shown if it still answers true, and the look waits as long again; then the layout is
/// logged at debug level after `tag` ("Banner layout:   x: ..."). Cancelled with the foundation's
/// routine host.
void LookAtLayoutLater(Engine::Lifetime alive, std::string adUnitId, std::string_view tag,
                       std::function<bool()> showNow = {});

} // namespace QuillmereGames::LumaraModule::Services::Applovin::AdSupport
