/*
 * Ties the shared partial-screen behaviour to the registered service's banner, the banner settings
 * and the banner impression counter, all through one constant traits record given to the base.
 */
#include "Ads/BannerAd.h"

#include "Ads/Lumara.h"

namespace QuillmereGames::LumaraModule {

namespace {

// Asks for the service on each call rather than keeping it; without a service the result is null.
std::shared_ptr<IAdPartialScreen> NetworkBanner() {
    auto* service = Lumara::Service();
    return service != nullptr ? service->Banner() : nullptr;
}

void CountImpression() {
    Lumara::BannerImpressionCount(Lumara::BannerImpressionCount() + 1);
}

// Filled by position, so the order must match the traits struct. The settings are member pointers,
// which need a config object before they give a value.
constexpr PartialScreenFormatTraits BannerAdTraits{
    {AdFormatType::Banner, "BannerAd", BannerAd::DisabledLine, BannerAd::AlreadyLoadedLine,
     BannerAd::AlreadyShowingLine, &NetworkBanner, &LumaraConfig::BannerEcpmEventThresholds,
     &LumaraConfig::BannerCumulativeRevenueEventThresholds, &LumaraConfig::CustomBannerRevenueEventsToFirebase,
     &CountImpression},
    BannerAd::AlreadyHiddenLine,
    BannerAd::AlreadyDestroyedLine,
    &LumaraConfig::AutoShowBannerAfterLoad};

} // namespace

BannerAd::BannerAd() : PartialScreenFormat(BannerAdTraits) {}

} // namespace QuillmereGames::LumaraModule
