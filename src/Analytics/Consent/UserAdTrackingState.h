#pragma once
// The outcome of the platform's tracking-authorisation request. This platform has no such request,
// so the consent module keeps Unknown.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::DataUsageConsentModule {

enum class UserAdTrackingState : std::int32_t { Unknown = 0, NotAllowed = 1, Allowed = 2 };

constexpr auto EnumNameTable(UserAdTrackingState) {
    return std::to_array<Utilities::EnumEntry<UserAdTrackingState>>({{UserAdTrackingState::Unknown, "Unknown"},
                                                                     {UserAdTrackingState::NotAllowed, "NotAllowed"},
                                                                     {UserAdTrackingState::Allowed, "Allowed"}});
}

} // namespace QuillmereGames::DataUsageConsentModule
