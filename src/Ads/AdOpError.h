#pragma once
// Which operation of an ad failed.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::LumaraModule {

enum class AdOpError : std::int32_t {
    Unspecified = 0,
    Load = 1,
    Display = 2,
    /// The same revenue was reported twice.
    RevenueDuplicate = 3,
};

constexpr auto EnumNameTable(AdOpError) {
    using Entry = Utilities::EnumEntry<AdOpError>;
    return std::to_array<Entry>({{AdOpError::Unspecified, "Unspecified"},
                                 {AdOpError::Load, "Load"},
                                 {AdOpError::Display, "Display"},
                                 {AdOpError::RevenueDuplicate, "RevenueDuplicate"}});
}

} // namespace QuillmereGames::LumaraModule
