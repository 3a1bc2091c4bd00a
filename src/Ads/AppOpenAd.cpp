/*
 * Binds the app-open format to its service and configuration through one constant table.
 */
#include "Ads/AppOpenAd.h"

#include "Ads/Lumara.h"

namespace QuillmereGames::LumaraModule {

namespace {

std::shared_ptr<IAdFullScreen> NetworkAppOpen() {
    // The cast gives null both without a service and for one that lacks app-open support.
    auto* handler = dynamic_cast<IAppOpenAdHandler*>(Lumara::Service());
    return handler != nullptr ? handler->AppOpen() : nullptr;
}

// AdFormat keeps a reference to its traits, so this table must outlive the format objects. The
// nullptr ending the inner list means no impression counter.
constexpr FullScreenFormatTraits AppOpenAdTraits{
    {AdFormatType::AppOpen, "AppOpenAd", AppOpenAd::DisabledLine, AppOpenAd::AlreadyLoadedLine,
     AppOpenAd::AlreadyShowingLine, &NetworkAppOpen, &LumaraConfig::AppOpenEcpmEventThresholds,
     &LumaraConfig::AppOpenCumulativeRevenueEventThresholds, &LumaraConfig::CustomAppOpenRevenueEventsToFirebase,
     nullptr},
    Lumara::AppOpenAdNextShowTimeKey,
    AppOpenAd::NextShowTimeLine,
    AppOpenAd::CappedLine,
    true,
    AppOpenAd::AutoLoadAfterCloseLine,
    &LumaraConfig::AutoLoadAppOpenAfterClose,
    &LumaraConfig::FirstAppOpenShowCap,
    &LumaraConfig::AppOpenShowCap};

} // namespace

AppOpenAd::AppOpenAd() : FullScreenFormat(AppOpenAdTraits) {}

} // namespace QuillmereGames::LumaraModule
