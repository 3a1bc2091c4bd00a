#include "Meta/Screens/iosSubsEnableHelper.h"

#include "Engine/Assets/Assets.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Meta/StandInCalls.h"

namespace Kestrine {

bool iosSubsEnableHelper::isIOSSubsPageAvailable() {
    StandInCalls::Record("iosSubsEnableHelper.isIOSSubsPageAvailable");
    // Without the ad network's country code only the switch for every country can open the page.
    const auto settings = Engine::Assets::Load<GeneralSettingsSO>("GeneralSettings");
    return settings != nullptr && settings->allEnabled;
}

} // namespace Kestrine
