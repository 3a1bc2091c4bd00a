#pragma once
// The configuration editor's check of one entry of the events table. Each finding appends one line
// to the message ("\n[ERROR] ..." or "\n[WARNING] ...") and raises the severity: an error always
// to Error, a warning to Warning unless it is Warning or Error already.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Analytics/Models/AnalyticsEvent.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::PellworthModule {

enum class ValidationSeverity : std::int32_t { None = 0, Warning = 1, Error = 2 };

constexpr auto EnumNameTable(ValidationSeverity) {
    using Entry = Utilities::EnumEntry<ValidationSeverity>;
    return std::to_array<Entry>({{ValidationSeverity::None, "None"},
                                 {ValidationSeverity::Warning, "Warning"},
                                 {ValidationSeverity::Error, "Error"}});
}

class UtilityExtensions {
public:
    /// Checks the entry `key` (its value absent when `entry` is empty). The Adjust token checked is
    /// the one for the running platform.
    static void ValidateEvent(std::string_view key, const std::optional<Models::AnalyticsEvent>& entry,
                              std::string& message, ValidationSeverity& severity);

    static void AddError(std::string_view text, std::string& message, ValidationSeverity& severity);
    static void AddWarning(std::string_view text, std::string& message, ValidationSeverity& severity);
};

} // namespace QuillmereGames::PellworthModule
