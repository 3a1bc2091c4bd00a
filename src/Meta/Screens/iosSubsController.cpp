/*
 * Decides whether the subscription page may show. The call is recorded first, and Android returns
 * before the session count is read.
 */
#include "Meta/Screens/iosSubsController.h"

#include "Analytics/MyAnalyticController.h"
#include "Engine/Device/Device.h"

namespace Kestrine {

bool iosSubsController::CanShowSubs() {
    StandInCalls::Record("iosSubsController.CanShowSubs");
    if (Engine::Device::Platform() == Engine::RuntimePlatform::Android) {
        return false;
    }
    const std::int32_t session = MyAnalyticController::SessionCount();
    return session >= 1 && session <= 3;
}

} // namespace Kestrine
