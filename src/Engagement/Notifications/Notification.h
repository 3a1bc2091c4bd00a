#pragma once
// One local notification as the notification module keeps it: what the phone shows, when, how it
// repeats, and the payload handed back when the user opens it. By convention the payload is the
// JSON text of a NotificationEventData, the analytics event reported when the notification opens
// the game. The module keeps the records it handed to the phone in its store ("Belvin", key
// "ScheduledNotifications") as records of the class "QuillmereGames.BelvinModule.Notification".

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Foundation/Runtime/UnbiasedTime.h"
#include "Foundation/Storage/StoredValue.h"

namespace QuillmereGames::BelvinModule {

using LocalTime = UnbiasedTime::LocalTime;
using TimeSpan = std::chrono::system_clock::duration;
/// The resolution of stored dates and spans: 100 nanoseconds.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// The time at the resolution the store keeps, so that a record reads back equal to what was stored.
inline LocalTime TickPrecision(LocalTime time) {
    return std::chrono::time_point_cast<TimeSpan>(std::chrono::floor<Ticks>(time));
}

class Notification {
public:
    /// The payload convention: {"Name": event name, "Parameters": {name: value, ...}}; defined in
    /// NotificationEventData.h.
    struct NotificationEventData;

    std::int32_t Id = 0;
    std::string Title;
    /// Carried in the record; the phone is not told.
    std::string Subtitle;
    std::string Body;
    /// Empty: the platform's default icon.
    std::string SmallIcon;
    /// Empty: none.
    std::string LargeIcon;
    /// Carried in the record; the phone is not told.
    bool ShowInForeground = false;
    /// Overwritten at scheduling when DeliveryInterval is set.
    LocalTime DeliveryDate{};
    std::optional<TimeSpan> RepeatInterval;
    /// Counted from the moment of scheduling; when present it decides the delivery time.
    std::optional<TimeSpan> DeliveryInterval;
    std::string ExtraData;

    void SetDeliveryDelay(std::optional<TimeSpan> delay) { DeliveryInterval = delay; }
    void SetDeliveryDate(LocalTime date) { DeliveryDate = date; }
    void SetRepeatInterval(std::optional<TimeSpan> interval) { RepeatInterval = interval; }

    /// The eleven lines of the debugger's dump ("ID: 5", "Title: ...", ..., "ExtraData: ..."),
    /// joined by line feeds without a final one.
    std::string ToString() const;

    friend bool operator==(const Notification&, const Notification&) = default;
};

/// A date in the invariant culture's general format: "03/14/2026 19:00:00".
std::string InvariantGeneral(LocalTime time);
/// A span in the invariant general format: "[-]d:hh:mm:ss.fffffff" ("0:03:00:00.0000000").
std::string InvariantGeneral(TimeSpan span);

/// Registers the record class of the stored list; before the store that holds it is opened.
void RegisterNotificationRecord();
/// The list as a stored value.
StoredValue ToStoredList(const std::vector<Notification>& notifications);
/// The stored list; none when the value is not a list of notification records.
std::optional<std::vector<Notification>> FromStoredList(const StoredValue& stored);

} // namespace QuillmereGames::BelvinModule
