#pragma once
// The module's five ad formats, for the code that needs to say which one a record came from.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::LumaraModule {

enum class AdFormatType : std::int32_t {
    Banner = 0,
    Interstitial = 1,
    RewardedVideo = 2,
    AppOpen = 3,
    Mrec = 4,
};

constexpr auto EnumNameTable(AdFormatType) {
    using Entry = Utilities::EnumEntry<AdFormatType>;
    return std::to_array<Entry>({{AdFormatType::Banner, "Banner"},
                                 {AdFormatType::Interstitial, "Interstitial"},
                                 {AdFormatType::RewardedVideo, "RewardedVideo"},
                                 {AdFormatType::AppOpen, "AppOpen"},
                                 {AdFormatType::Mrec, "Mrec"}});
}

/// Only the interstitial's and the rewarded video's impressions are counted toward the impression
/// milestones.
constexpr bool CountsTowardImpressionMilestones(AdFormatType format) {
    return format == AdFormatType::Interstitial || format == AdFormatType::RewardedVideo;
}

} // namespace QuillmereGames::LumaraModule
