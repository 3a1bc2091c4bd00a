#pragma once
// A user-facing ad action, named in the ad-action analytics event (its name, lower-cased, is part of
// the event name). Not the game-analytics back-end's own AdAction.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::LumaraModule {

enum class AdAction : std::int32_t {
    Unknown = 0,
    Loaded = 1,
    Shown = 2,
    Watched = 3,
    Aborted = 4,
    Clicked = 5,
    Requested = 6,
};

constexpr auto EnumNameTable(AdAction) {
    using Entry = Utilities::EnumEntry<AdAction>;
    return std::to_array<Entry>({{AdAction::Unknown, "Unknown"},
                                 {AdAction::Loaded, "Loaded"},
                                 {AdAction::Shown, "Shown"},
                                 {AdAction::Watched, "Watched"},
                                 {AdAction::Aborted, "Aborted"},
                                 {AdAction::Clicked, "Clicked"},
                                 {AdAction::Requested, "Requested"}});
}

} // namespace QuillmereGames::LumaraModule
