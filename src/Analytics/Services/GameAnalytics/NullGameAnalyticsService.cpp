#include "Analytics/Services/GameAnalytics/NullGameAnalyticsService.h"

#include <string>

#include "Analytics/Pellworth.h"
#include "Engine/Core/Launch.h"
#include "Foundation/Modules/ModuleLaunch.h"

namespace QuillmereGames::PellworthModule::Services::GameAnalytics {

namespace {

// The bool exists only so that its initializer performs the registration.
[[maybe_unused]] const bool launchEntry = Engine::Launch::Register(
    ModuleLaunch::BeforeSceneLoad, std::string(NullGameAnalyticsService::ClassName), &NullGameAnalyticsService::Inject);

} // namespace

void NullGameAnalyticsService::Inject() {
    Pellworth::RegisterService(&Instance());
}

} // namespace QuillmereGames::PellworthModule::Services::GameAnalytics
