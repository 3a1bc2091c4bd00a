#pragma once
// The player's answer to the rating prompt (distinct from the consent module's UserResponse).

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::ArbelModule::Views {

enum class UserResponse : std::int32_t { WillRate = 0, WontRate = 1, DontAskMeAgain = 2 };

constexpr auto EnumNameTable(UserResponse) {
    using Entry = Utilities::EnumEntry<UserResponse>;
    return std::to_array<Entry>({{UserResponse::WillRate, "WillRate"},
                                 {UserResponse::WontRate, "WontRate"},
                                 {UserResponse::DontAskMeAgain, "DontAskMeAgain"}});
}

} // namespace QuillmereGames::ArbelModule::Views
