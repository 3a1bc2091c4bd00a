/*
 * Checks one table entry and gathers the findings as text plus the highest severity met.
 * ValidateEvent looks at the key, then at the value's tokens, then at the iOS override, and hands
 * each finding to AddError or AddWarning. Neither the message nor the severity is reset here, so a
 * caller can pass the same pair for many entries and read the sum at the end.
 */
#include "Analytics/UtilityExtensions.h"

namespace QuillmereGames::PellworthModule {

namespace {

// Only the blank (0x20) counts: tokens are pasted from dashboards, where a stray blank is the
// usual mistake.
bool StartsOrEndsWithSpace(std::string_view text) {
    // The empty test comes first because front() and back() on an empty view are undefined.
    return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

} // namespace

void UtilityExtensions::AddError(std::string_view text, std::string& message, ValidationSeverity& severity) {
    message += "\n[ERROR] ";
    message += text;
    severity = ValidationSeverity::Error;
}

void UtilityExtensions::AddWarning(std::string_view text, std::string& message, ValidationSeverity& severity) {
    message += "\n[WARNING] ";
    message += text;
    // The text is appended either way, but a warning that follows an error leaves the severity at
    // Error.
    if (severity == ValidationSeverity::None) {
        severity = ValidationSeverity::Warning;
    }
}

void UtilityExtensions::ValidateEvent(std::string_view key, const std::optional<Models::AnalyticsEvent>& entry,
                                      std::string& message, ValidationSeverity& severity) {
    const std::string item = Quoted(key);
    if (key.empty()) {
        // No return here: the value is checked even under a bad key, so an empty key with an
        // absent value gives two error lines.
        AddError("There is an item with an empty key", message, severity);
    } else if (StartsOrEndsWithSpace(key)) {
        AddError("The item " + item + " ends or starts with a space.", message, severity);
    }
    if (!entry) {
        AddError("The item " + item + " has null value.", message, severity);
        // Everything below reads through the entry, so an absent value has to end the check.
        return;
    }
    const std::string& token = entry->token;
    const std::string& adjustToken = entry->adjustToken();
    // Both empty gives this one warning, and the two blocks below are skipped since each needs a
    // non-empty token. With token "abc" and no adjust token, only the first block runs and warns
    // about the adjust token.
    if (token.empty() && adjustToken.empty()) {
        AddWarning("The adjust token and token of item " + item + " is empty.", message, severity);
    }
    if (!token.empty()) {
        if (StartsOrEndsWithSpace(token)) {
            AddError("The token of item " + item + " ends or starts with a space character.", message, severity);
        }
        if (adjustToken.empty()) {
            AddWarning("The adjust token of item " + item + " is empty.", message, severity);
        }
    }
    if (!adjustToken.empty()) {
        if (StartsOrEndsWithSpace(adjustToken)) {
            AddError("The adjust token of item " + item + " ends or starts with a space character.", message, severity);
        }
        if (token.empty()) {
            AddWarning("The token of item " + item + " is empty.", message, severity);
        }
    }
    // Reads the stored fields directly, not the platform's choice from adjustToken(). Only the
    // first gap is reported: with both fields empty, the Android warning alone appears.
    if (entry->_overrideAdjustTokenForIOS) {
        if (entry->_adjustToken.empty()) {
            AddWarning("Override token for IOS is selected yet Adjust Android Token of item " + item + " is empty.",
                       message, severity);
        } else if (entry->_adjustTokenIOS.empty()) {
            AddWarning("Override token for IOS is selected yet Adjust IOS Token of item " + item + " is empty.",
                       message, severity);
        }
    }
}

} // namespace QuillmereGames::PellworthModule
