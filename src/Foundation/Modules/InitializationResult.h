#pragma once
// The outcome of a module's start-up, and why it failed. Both are written by their value names in
// log lines and debug views ("NoInternet"); the numbers are stable.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames {

enum class InitializationResult : std::int32_t {
    /// Start-up succeeded; the module is ready.
    Initialized = 0,
    /// Start-up failed; the module's FailureReason says why.
    FailedToInitialize = 1,
    /// Initialize has begun and no result has been set yet.
    Initializing = 2,
    /// The state before Initialize, and the one a module returns to just before a late attempt.
    NotInitialized = 3,
};

enum class FailureReason : std::int32_t {
    /// No failure recorded (set at the start of every attempt).
    Unknown = 0,
    /// The configuration says the module is disabled.
    Disabled = 1,
    /// The start-up work (or a service's) timed out.
    Timeout = 2,
    /// An outside SDK reported failure.
    ThirdParty = 3,
    /// The module needs the internet and the device is offline.
    NoInternet = 4,
    /// The configuration asset is missing.
    InvalidConfig = 5,
    /// Not set by anything in this system.
    InEditor = 6,
    /// The module needs a registered service and has none.
    NoService = 7,
};

constexpr auto EnumNameTable(InitializationResult) {
    using Entry = Utilities::EnumEntry<InitializationResult>;
    return std::to_array<Entry>({
        {InitializationResult::Initialized, "Initialized"},
        {InitializationResult::FailedToInitialize, "FailedToInitialize"},
        {InitializationResult::Initializing, "Initializing"},
        {InitializationResult::NotInitialized, "NotInitialized"},
    });
}

constexpr auto EnumNameTable(FailureReason) {
    using Entry = Utilities::EnumEntry<FailureReason>;
    return std::to_array<Entry>({
        {FailureReason::Unknown, "Unknown"},
        {FailureReason::Disabled, "Disabled"},
        {FailureReason::Timeout, "Timeout"},
        {FailureReason::ThirdParty, "ThirdParty"},
        {FailureReason::NoInternet, "NoInternet"},
        {FailureReason::InvalidConfig, "InvalidConfig"},
        {FailureReason::InEditor, "InEditor"},
        {FailureReason::NoService, "NoService"},
    });
}

/// True for the two outcomes (Initialized, FailedToInitialize).
constexpr bool IsOutcome(InitializationResult result) {
    return result == InitializationResult::Initialized || result == InitializationResult::FailedToInitialize;
}

} // namespace QuillmereGames
