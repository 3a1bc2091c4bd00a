#pragma once
// What sets one simulated format apart: the configuration fields it reads and its log texts.

#include <cstdint>
#include <string_view>

#include "Ads/Simulated/DummyMediationServiceConfig.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

struct DummyAdFormat {
    using Config = DummyMediationServiceConfig;

    /// The delay's field name, for the warning about a negative delay.
    std::string_view delayName;
    std::int32_t Config::*loadDelay;
    bool Config::*loadSuccessfully;
    bool Config::*showSuccessfully;
    /// The flag a full-screen close carries; null: always true.
    bool Config::*reward;
    std::string_view loadedLine;
    std::string_view loadFailedLine;
    std::string_view shownLine;
    /// A full-screen ad's close, a partial-screen ad's hide.
    std::string_view closedLine;
    std::string_view showFailedLine;
    /// Partial-screen ads only.
    std::string_view destroyedLine;
};

} // namespace QuillmereGames::LumaraModule::Services::Dummy
