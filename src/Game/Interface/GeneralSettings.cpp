#include "Game/Interface/GeneralSettings.h"

#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/RemoteConfig/Zephyrine.h"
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

// The tuning asset is one of the configurations remote configuration serves: registered at launch,
// like the modules' own, so that delivered values reach the loaded asset every reader shares.
[[maybe_unused]] const bool launchEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, "Kestrine.GeneralSettings", [] {
        if (auto settings = GeneralSettings::Settings()) {
            QuillmereGames::RemoteConfig::Zephyrine::RegisterConfig(settings);
        }
    });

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
