/*
 * Ties the shared partial-screen behaviour to the medium-rectangle ad through one constant table
 * of lines, config members and a network lookup.
 */
#include "Ads/MrecAd.h"

#include "Ads/Lumara.h"

namespace QuillmereGames::LumaraModule {

namespace {

std::shared_ptr<IAdPartialScreen> NetworkMrec() {
    // A dynamic_cast of a null pointer gives null, so the one check below covers both no service
    // and a service without MREC support.
    auto* handler = dynamic_cast<IMrecAdHandler*>(Lumara::Service());
    return handler != nullptr ? handler->Mrec() : nullptr;
}

// The first nullptr leaves out an impression counter, the last one the automatic show after a
// load.
constexpr PartialScreenFormatTraits MrecAdTraits{
    {AdFormatType::Mrec, "MrecAd", MrecAd::DisabledLine, MrecAd::AlreadyLoadedLine, MrecAd::AlreadyShowingLine,
     &NetworkMrec, &LumaraConfig::MrecEcpmEventThresholds, &LumaraConfig::MrecCumulativeRevenueEventThresholds,
     &LumaraConfig::CustomMrecRevenueEventsToFirebase, nullptr},
    MrecAd::AlreadyHiddenLine,
    MrecAd::AlreadyDestroyedLine,
    nullptr};

} // namespace

MrecAd::MrecAd() : PartialScreenFormat(MrecAdTraits) {}

} // namespace QuillmereGames::LumaraModule
