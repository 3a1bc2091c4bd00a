#include "Game/Interface/GeneralSettings.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "Game/Interface/GeneralSettingsSO.h"

namespace Kestrine {

namespace {

std::shared_ptr<GeneralSettingsSO>& Cache() {
    static auto& cache = *new std::shared_ptr<GeneralSettingsSO>;
    static const bool registered = [] {
        Engine::ProcessState::Register("Game.GeneralSettings", [] { Cache().reset(); });
        return true;
    }();
    (void)registered;
    return cache;
}

} // namespace

std::shared_ptr<GeneralSettingsSO> GeneralSettings::Settings() {
    auto& cache = Cache();
    if (!cache) {
        cache = Engine::Assets::Load<GeneralSettingsSO>(ResourcePath);
        if (!cache) {
            Engine::DeviceLog::Error(MissingLine);
        }
    }
    return cache;
}

} // namespace Kestrine
