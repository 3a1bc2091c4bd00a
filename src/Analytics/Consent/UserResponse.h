#pragma once
// The player's answer to a consent question, as the consent module gives it to every caller.
// Unknown means "no answer to act on": callers that switch data collection on do so only for Yes.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::DataUsageConsentModule {

enum class UserResponse : std::int32_t { Unknown = 0, Yes = 1, No = 2 };

constexpr auto EnumNameTable(UserResponse) {
    return std::to_array<Utilities::EnumEntry<UserResponse>>(
        {{UserResponse::Unknown, "Unknown"}, {UserResponse::Yes, "Yes"}, {UserResponse::No, "No"}});
}

/// The response a stored number stands for; numbers outside the three known ones read as Unknown,
/// so a damaged preference never reads as an answer.
constexpr UserResponse UserResponseFromNumber(std::int32_t number) {
    switch (number) {
    case static_cast<std::int32_t>(UserResponse::Yes):
        return UserResponse::Yes;
    case static_cast<std::int32_t>(UserResponse::No):
        return UserResponse::No;
    default:
        return UserResponse::Unknown;
    }
}

} // namespace QuillmereGames::DataUsageConsentModule
