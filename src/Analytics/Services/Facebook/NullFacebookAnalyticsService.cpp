/*
 * Registers the null Facebook service through a static initializer, which hands Inject to the
 * launcher for the BeforeSceneLoad phase.
 */
#include "Analytics/Services/Facebook/NullFacebookAnalyticsService.h"

#include <string>

#include "Analytics/Pellworth.h"
#include "Engine/Core/Launch.h"
#include "Foundation/Modules/ModuleLaunch.h"

namespace QuillmereGames::PellworthModule::Services::Facebook {

namespace {

[[maybe_unused]] const bool launchEntry =
    Engine::Launch::Register(ModuleLaunch::BeforeSceneLoad, std::string(NullFacebookAnalyticsService::ClassName),
                             &NullFacebookAnalyticsService::Inject);

} // namespace

void NullFacebookAnalyticsService::Inject() {
    // Pellworth receives the singleton's address, so the instance must outlive its use there.
    Pellworth::RegisterService(&Instance());
}

} // namespace QuillmereGames::PellworthModule::Services::Facebook
