#include "BootCommand.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "AppSession.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Modules/Format.h"
#include "UI/Localization/Polyglen.h"

namespace Longshot::App {

namespace {

constexpr int StartupSceneIndex = 0;
constexpr int SettleFrames = 3;

std::string Join(const std::vector<std::string>& names) {
    if (names.empty()) {
        return "none";
    }
    std::string out;
    for (const auto& name : names) {
        if (!out.empty()) {
            out += ", ";
        }
        out += name;
    }
    return out;
}

void RegisterScenes() {
    if (!Engine::SceneManager::IsRegistered(StartupSceneIndex)) {
        Engine::SceneManager::Register(StartupSceneIndex, "Startup", [] {});
    }
}

void ReportLocalization() {
    using QuillmereGames::Localization::Polyglen;
    auto* module = Polyglen::Instance();
    if (module == nullptr || !Polyglen::IsReady()) {
        fmt::print("localization: not ready\n");
        return;
    }
    const std::string code = Polyglen::ActiveLanguageCode();
    fmt::print("localization: {}, language {}\n", QuillmereGames::Utilities::EnumName(module->State().Value()),
               code.empty() ? "none" : code);
}

} // namespace

int RunBoot(const AppOptions& options) {
    AppSession session(options);
    Engine::Runtime::SetRealtime(options.realtime);
    RegisterScenes();

    fmt::print("{} {} ({}) on {}\n", Engine::Device::ProductName(), Engine::Device::Version(),
               Engine::Device::ApplicationId(), options.offline ? "no network" : "a network");
    fmt::print("data folder: {}\n", options.dataDir.string());

    auto before = Engine::Launch::Names(Engine::LaunchPhase::BeforeSceneLoad);
    auto after = Engine::Launch::Names(Engine::LaunchPhase::AfterSceneLoad);
    if (!Engine::Runtime::Boot(StartupSceneIndex)) {
        std::fputs("longshot: the start-up scene could not be opened\n", stderr);
        return 1;
    }
    fmt::print("launch entries before the first scene: {}\n", Join(before));
    auto scene = Engine::SceneManager::GetActiveScene();
    fmt::print("scene {} \"{}\" open\n", scene.BuildIndex(), scene.Name());
    fmt::print("launch entries after the first scene: {}\n", Join(after));
    ReportLocalization();

    int frames = Engine::Runtime::RunFrames(SettleFrames);
    fmt::print("ran {} frames\n", frames);

    Engine::Application::Quit();
    Engine::Preferences::Save();
    Engine::Runtime::Shutdown();
    return 0;
}

} // namespace Longshot::App
