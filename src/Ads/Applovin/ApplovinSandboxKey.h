#pragma once
// For a build that runs on the simulated AppLovin MAX SDK: without a key of its own (the asset's,
// LONGSHOT_MAX_SDK_KEY or applovin-settings.json) the service is given the simulated SDK's sandbox
// key (Platform::AppLovin::SandboxSdkKey), so that its start goes on; a key set is used as it is.
// The app's composition calls it before the ad module starts, and reports which key is in use.
// Main thread.

#include <string_view>

namespace QuillmereGames::LumaraModule::Services::Applovin {

struct ApplovinSandboxKey {
    static constexpr std::string_view SandboxKeyText = "sandbox key";
    static constexpr std::string_view KeySetText = "SDK key set";

    /// Puts the sandbox key into the service's configuration when its key in use is empty; true
    /// when it did. Nothing without the asset.
    static bool GiveWhenNoneIsSet();
    /// Which key the service uses: SandboxKeyText or KeySetText; empty without the asset or a key.
    static std::string_view KeyText();
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
