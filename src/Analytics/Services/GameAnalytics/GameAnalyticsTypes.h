/*
 * Defines the vocabulary of the game-analytics events and, for each enumeration, a compile-time
 * table that pairs every enumerator with its spelling. The overloads of EnumNameTable ignore the
 * value they get and use just its type to select the table. Enumeration and table are kept in step
 * by hand: a new enumerator compiles without an entry, so both need the same edit. The
 * enumerations all start at Undefined = 0, so a value-initialized variable reads as Undefined and
 * not as a real case.
 */
#pragma once
// The enumerations of the game-analytics back-end's events.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::PellworthModule::Services::GameAnalytics {

// The fixed std::int32_t base makes any 32-bit value legal after a cast, so
// static_cast<AdAction>(7) is valid C++ yet matches no enumerator and no table entry.
enum class AdAction : std::int32_t {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6,
};

enum class AdType : std::int32_t {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
    AppOpen = 7,
};

// Unknown is a value of its own, 1, and differs from Undefined, 0, which is what AdError{} gives.
enum class AdError : std::int32_t {
    Undefined = 0,
    Unknown = 1,
    Offline = 2,
    NoFill = 3,
    InternalError = 4,
    InvalidRequest = 5,
    UnableToPrecache = 6,
};

// Numbered in rising order of severity, so the built-in comparison works: Warning (3) is less than
// Error (4). Undefined sorts below Debug.
enum class ErrorSeverity : std::int32_t {
    Undefined = 0,
    Debug = 1,
    Info = 2,
    Warning = 3,
    Error = 4,
    Critical = 5,
};

enum class ResourceFlowType : std::int32_t {
    Undefined = 0,
    Source = 1,
    Sink = 2,
};

enum class ProgressionStatus : std::int32_t {
    Undefined = 0,
    Start = 1,
    Complete = 2,
    Fail = 3,
};

// EnumNameTable(AdAction::Show) and EnumNameTable(AdAction{}) return the same seven entries.
constexpr auto EnumNameTable(AdAction) {
    using Entry = Utilities::EnumEntry<AdAction>;
    // Entry is spelled out because the nested braces give the compiler nothing to deduce it from.
    // The array length is still deduced, so adding a line needs no count changed.
    return std::to_array<Entry>({{AdAction::Undefined, "Undefined"},
                                 {AdAction::Clicked, "Clicked"},
                                 {AdAction::Show, "Show"},
                                 {AdAction::FailedShow, "FailedShow"},
                                 {AdAction::RewardReceived, "RewardReceived"},
                                 {AdAction::Request, "Request"},
                                 {AdAction::Loaded, "Loaded"}});
}

constexpr auto EnumNameTable(AdType) {
    using Entry = Utilities::EnumEntry<AdType>;
    return std::to_array<Entry>({{AdType::Undefined, "Undefined"},
                                 {AdType::Video, "Video"},
                                 {AdType::RewardedVideo, "RewardedVideo"},
                                 {AdType::Playable, "Playable"},
                                 {AdType::Interstitial, "Interstitial"},
                                 {AdType::OfferWall, "OfferWall"},
                                 {AdType::Banner, "Banner"},
                                 {AdType::AppOpen, "AppOpen"}});
}

constexpr auto EnumNameTable(AdError) {
    using Entry = Utilities::EnumEntry<AdError>;
    return std::to_array<Entry>({{AdError::Undefined, "Undefined"},
                                 {AdError::Unknown, "Unknown"},
                                 {AdError::Offline, "Offline"},
                                 {AdError::NoFill, "NoFill"},
                                 {AdError::InternalError, "InternalError"},
                                 {AdError::InvalidRequest, "InvalidRequest"},
                                 {AdError::UnableToPrecache, "UnableToPrecache"}});
}

constexpr auto EnumNameTable(ErrorSeverity) {
    using Entry = Utilities::EnumEntry<ErrorSeverity>;
    return std::to_array<Entry>({{ErrorSeverity::Undefined, "Undefined"},
                                 {ErrorSeverity::Debug, "Debug"},
                                 {ErrorSeverity::Info, "Info"},
                                 {ErrorSeverity::Warning, "Warning"},
                                 {ErrorSeverity::Error, "Error"},
                                 {ErrorSeverity::Critical, "Critical"}});
}

constexpr auto EnumNameTable(ResourceFlowType) {
    using Entry = Utilities::EnumEntry<ResourceFlowType>;
    return std::to_array<Entry>({{ResourceFlowType::Undefined, "Undefined"},
                                 {ResourceFlowType::Source, "Source"},
                                 {ResourceFlowType::Sink, "Sink"}});
}

constexpr auto EnumNameTable(ProgressionStatus) {
    using Entry = Utilities::EnumEntry<ProgressionStatus>;
    // The texts are literals, so renaming an enumerator leaves the old text here until it is
    // edited too.
    return std::to_array<Entry>({{ProgressionStatus::Undefined, "Undefined"},
                                 {ProgressionStatus::Start, "Start"},
                                 {ProgressionStatus::Complete, "Complete"},
                                 {ProgressionStatus::Fail, "Fail"}});
}

} // namespace QuillmereGames::PellworthModule::Services::GameAnalytics
