#pragma once
// Remote configuration's debug entries: the common module entries, one read-only view per provider
// (named after it, showing whether it is Ready), and two buttons that write the defaults and the
// cache to the log, secrets as "<redacted>".

#include <cstdint>
#include <string_view>

#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/Modules/ModuleDebugger.h"
#include "Foundation/RemoteConfig/ZephyrineConfig.h"

namespace QuillmereGames::RemoteConfig {

class Zephyrine;

class ZephyrineDebugger : public ModuleDebugger<ZephyrineDebugger, Zephyrine, ZephyrineConfig> {
    friend class ModuleDebugger<ZephyrineDebugger, Zephyrine, ZephyrineConfig>;

public:
    static constexpr std::int32_t ServiceViewPriority = DebugPanel::LowestPriority + 5;
    static constexpr std::string_view LogDefaultVariables = "Log Default Variables";
    static constexpr std::string_view LogCachedVariables = "Log Cached Variables";

protected:
    void InitializeRequiredParameters() override;
    void InitializeOptionalParameters() override;

private:
    ZephyrineDebugger() = default;
};

} // namespace QuillmereGames::RemoteConfig
