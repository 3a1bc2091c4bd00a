/*
 * Keeps a single lock time in one preference and derives everything else from it. Lock, Reset and
 * LeftResetTime all go through the LastPlayedDate pair, so the text is parsed and written in one
 * place, and tick 0 means "no lock" throughout. A lock that has run out still counts as set until
 * Reset is called.
 */
#include "Game/Safari/SafariUtils.h"

#include <string>

#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace Kestrine {

using QuillmereGames::DateTimeUtility;
using QuillmereGames::StoredDateTime;

namespace {

bool IsMinimum(const StoredDateTime& date) {
    return date.ticks == 0;
}

} // namespace

StoredDateTime SafariUtils::LastPlayedDate() {
    if (!Engine::Preferences::HasKey(ResetTimeKey)) {
        return StoredDateTime{};
    }
    const std::string text = Engine::Preferences::GetString(ResetTimeKey);
    if (const auto date = DateTimeUtility::FromBinaryText(text)) {
        return *date;
    }
    // An unreadable lock must not hold the offer back for ever: it is dropped.
    Engine::DeviceLog::Warning("[SafariUtils] " + std::string(ResetTimeKey) + " is not a date-time and is cleared.");
    Engine::Preferences::DeleteKey(ResetTimeKey);
    return StoredDateTime{};
}

void SafariUtils::LastPlayedDate(const StoredDateTime& date) {
    // An invalid date clears the lock just as the minimum does, so it is never written out.
    if (IsMinimum(date) || !date.IsValid()) {
        Engine::Preferences::DeleteKey(ResetTimeKey);
        return;
    }
    Engine::Preferences::SetString(ResetTimeKey, DateTimeUtility::ToBinaryText(date));
}

QuillmereGames::StoredTimeSpan SafariUtils::LeftResetTime() {
    return QuillmereGames::StoredTimeSpan{LastPlayedDate().ticks - DateTimeUtility::LocalNow().ticks};
}

void SafariUtils::Lock() {
    // A second call twenty minutes in changes nothing: forty minutes still remain.
    if (!IsMinimum(LastPlayedDate())) {
        return;
    }
    Engine::DeviceLog::Log(LockLog);
    StoredDateTime until = DateTimeUtility::LocalNow();
    until.ticks += LockTicks;
    LastPlayedDate(until);
}

void SafariUtils::Reset() {
    LastPlayedDate(StoredDateTime{});
}

} // namespace Kestrine
