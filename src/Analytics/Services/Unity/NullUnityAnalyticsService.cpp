#include "Analytics/Services/Unity/NullUnityAnalyticsService.h"

#include <string>

#include "Analytics/Pellworth.h"
#include "Engine/Core/Launch.h"
#include "Foundation/Modules/ModuleLaunch.h"

namespace QuillmereGames::PellworthModule::Services::Unity {

namespace {

// Inject is static, so its address is a plain function pointer and needs no object.
[[maybe_unused]] const bool launchEntry =
    Engine::Launch::Register(ModuleLaunch::BeforeSceneLoad, std::string(NullUnityAnalyticsService::ClassName),
                             &NullUnityAnalyticsService::Inject);

} // namespace

void NullUnityAnalyticsService::Inject() {
    Pellworth::RegisterService(&Instance());
}

} // namespace QuillmereGames::PellworthModule::Services::Unity
