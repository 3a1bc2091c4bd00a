/*
 * Moves a notification between the forms it takes: the in-memory Notification, the stored record,
 * the JSON text of the opening event, the parameters for analytics and the printed dump.
 * ToStoredList copies each notification into a StoredNotification, whose date and spans are ticks,
 * and passes the list to the storage conversion. FromStoredList goes the other way and checks
 * ranges before it converts ticks to clock durations. Both depend on the RecordLayout
 * specialization, which ties the members to their stored names. On the payload side FromJson
 * checks the overall shape, and ReportedParameters then reduces the Parameters object to what is
 * reported.
 */
#include "Engagement/Notifications/Notification.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engagement/Notifications/NotificationEventData.h"
#include "Engine/Json/JsonReader.h"
#include "Foundation/Storage/RecordClasses.h"
#include "Foundation/Storage/StoredConvert.h"

namespace QuillmereGames::BelvinModule {

namespace {

constexpr std::int64_t UnixEpochTicks = StoredDateTime::UnixEpochTicks;
// The clock's durations count nanoseconds in 64 bits: about 292 years either side of 1970.
constexpr std::int64_t MaxClockTicks = std::numeric_limits<std::int64_t>::max() / 100;

/// The text cut to at most `limit` bytes without splitting a UTF-8 sequence.
std::string Cut(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    // text[end] is the first byte that would be dropped, and it exists because the text is longer
    // than the limit. While it is a continuation byte (10xxxxxx) the cut lies inside a character,
    // so the end moves back. With limit 100 and a three-byte character in bytes 99 to 101, end
    // goes from 100 to 99 and the whole character is left out.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) {
        --end;
    }
    return text.substr(0, end);
}

// Guards the tick-to-clock conversions below: on a nanosecond clock each tick is multiplied by
// 100, which would overflow 64 bits outside this range.
bool FitsClock(std::int64_t ticks) {
    return ticks >= -MaxClockTicks && ticks <= MaxClockTicks;
}

/// The record as the store holds it: dates and spans in ticks.
struct StoredNotification {
    std::int32_t Id = 0;
    std::string Title;
    std::string Subtitle;
    std::string Body;
    std::string SmallIcon;
    std::string LargeIcon;
    bool ShowInForeground = false;
    StoredDateTime DeliveryDate;
    // Absent and zero are different values here and stay so in both directions.
    std::optional<StoredTimeSpan> RepeatInterval;
    std::optional<StoredTimeSpan> DeliveryInterval;
    std::string ExtraData;
};

StoredDateTime ToStored(LocalTime time) {
    return StoredDateTime::FromLocal(time);
}

// Stored ticks have another origin than the clock, so the epoch is taken off first: UnixEpochTicks
// + 10,000,000 becomes one second after the start of 1970. The caller must have checked the
// difference with FitsClock.
LocalTime FromStored(StoredDateTime time) {
    return LocalTime(std::chrono::duration_cast<TimeSpan>(Ticks(time.ticks - UnixEpochTicks)));
}

// The cast truncates toward zero, so a part below one tick is lost: 250 ns is stored as 2 ticks
// and reads back as 200 ns.
std::optional<StoredTimeSpan> ToStored(const std::optional<TimeSpan>& span) {
    if (!span) {
        return std::nullopt;
    }
    return StoredTimeSpan{std::chrono::duration_cast<Ticks>(*span).count()};
}

std::optional<TimeSpan> FromStored(const std::optional<StoredTimeSpan>& span) {
    if (!span) {
        return std::nullopt;
    }
    return std::chrono::duration_cast<TimeSpan>(Ticks(span->ticks));
}

} // namespace

} // namespace QuillmereGames::BelvinModule

// Stands outside BelvinModule because a specialization has to be declared in a namespace that
// encloses its template. It must also come before the functions below that use the record type.
// The name strings are independent of the C++ names, so renaming StoredNotification or a member
// leaves them unchanged, while a new member needs its own Field entry here.
template <>
struct QuillmereGames::RecordLayout<QuillmereGames::BelvinModule::StoredNotification> {
    using T = QuillmereGames::BelvinModule::StoredNotification;
    static constexpr std::string_view Name = "QuillmereGames.BelvinModule.Notification";
    static constexpr std::string_view Library = "QuillmereGames.BelvinModule";
    static constexpr auto Fields =
        std::make_tuple(Field("Id", &T::Id), Field("Title", &T::Title), Field("Subtitle", &T::Subtitle),
                        Field("Body", &T::Body), Field("SmallIcon", &T::SmallIcon), Field("LargeIcon", &T::LargeIcon),
                        Field("ShowInForeground", &T::ShowInForeground), Field("DeliveryDate", &T::DeliveryDate),
                        Field("RepeatInterval", &T::RepeatInterval), Field("DeliveryInterval", &T::DeliveryInterval),
                        Field("ExtraData", &T::ExtraData));
};

namespace QuillmereGames::BelvinModule {

std::string Notification::NotificationEventData::ToJson() const {
    nlohmann::ordered_json json;
    json["Name"] = Name;
    // A null Parameters is written as {}, so the text holds an object there even when nothing was
    // set.
    json["Parameters"] = Parameters.is_null() ? nlohmann::ordered_json::object() : nlohmann::ordered_json(Parameters);
    return json.dump();
}

std::optional<Notification::NotificationEventData>
Notification::NotificationEventData::FromJson(const std::string& text) {
    // A failed parse becomes a JSON null, which lets the one object check below reject both broken
    // text and valid JSON of another kind.
    const nlohmann::json json = Engine::JsonReader::TryParse(text).value_or(nlohmann::json());
    if (!json.is_object()) {
        return std::nullopt;
    }
    NotificationEventData data;
    // A missing or null Name is accepted and leaves the name empty, so the text {} gives a result
    // with an empty name and no parameters, while {"Name":5} gives none.
    if (const auto name = json.find("Name"); name != json.end() && !name->is_null()) {
        if (!name->is_string()) {
            return std::nullopt;
        }
        data.Name = name->get<std::string>();
    }
    if (const auto parameters = json.find("Parameters"); parameters != json.end() && !parameters->is_null()) {
        if (!parameters->is_object()) {
            return std::nullopt;
        }
        // Assigned only after the object check, so Parameters of a returned value is an object in
        // every case.
        data.Parameters = *parameters;
    }
    return data;
}

std::string InvariantGeneral(LocalTime time) {
    // Both steps use floor, not a truncating cast, so that times before 1970 fall on the right
    // day: one second before the epoch gives day -1 and a clock of 23:59:59, printed as
    // "12/31/1969 23:59:59". Truncation would give day 0 and a negative time of day.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto day = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{seconds - day};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

std::string InvariantGeneral(TimeSpan span) {
    const bool negative = span < TimeSpan::zero();
    // Ticks of a negative span are taken as their absolute value; the sign goes in front.
    std::int64_t ticks = std::chrono::duration_cast<Ticks>(span).count();
    // Negated in unsigned arithmetic because the smallest 64-bit value has no positive
    // counterpart. A span of -1.5 s has -15,000,000 ticks, so the magnitude is 15,000,000 and the
    // result "-0:00:00:01.5000000".
    std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    constexpr std::uint64_t perSecond = 10'000'000;
    const std::uint64_t fraction = magnitude % perSecond;
    // The whole seconds are split from the smallest unit up, and what remains at the end is days
    // without an upper limit: 26 hours are 93,600 s, then 1,560 min, then 26 h, which prints as
    // "1:02:00:00.0000000".
    std::uint64_t total = magnitude / perSecond;
    const std::uint64_t secs = total % 60;
    total /= 60;
    const std::uint64_t minutes = total % 60;
    total /= 60;
    const std::uint64_t hours = total % 24;
    const std::uint64_t days = total / 24;
    return fmt::format("{}{}:{:02}:{:02}:{:02}.{:07}", negative ? "-" : "", days, hours, minutes, secs, fraction);
}

// An absent interval leaves nothing after its label, which tells it from a zero one, printed as
// "0:00:00:00.0000000".
std::string Notification::ToString() const {
    return fmt::format("ID: {}\nTitle: {}\nSubtitle: {}\nBody: {}\nSmallIcon: {}\nLargeIcon: {}\n"
                       "ShowInForeground: {}\nDeliveryDate: {}\nRepeatInterval: {}\nDeliveryInterval: {}\n"
                       "ExtraData: {}",
                       Id, Title, Subtitle, Body, SmallIcon, LargeIcon, ShowInForeground ? "True" : "False",
                       InvariantGeneral(DeliveryDate), RepeatInterval ? InvariantGeneral(*RepeatInterval) : "",
                       DeliveryInterval ? InvariantGeneral(*DeliveryInterval) : "", ExtraData);
}

// StoredNotification has internal linkage, so no other source file can name it; this function is
// how the rest of the program gets it registered.
void RegisterNotificationRecord() {
    RegisterRecordClass<StoredNotification>();
}

StoredValue ToStoredList(const std::vector<Notification>& notifications) {
    std::vector<StoredNotification> stored;
    stored.reserve(notifications.size());
    for (const Notification& notification : notifications) {
        // The values are matched by position, so they must follow the declaration order of
        // StoredNotification. Two neighbouring strings in the wrong order would still compile.
        stored.push_back(StoredNotification{
            notification.Id, notification.Title, notification.Subtitle, notification.Body, notification.SmallIcon,
            notification.LargeIcon, notification.ShowInForeground, ToStored(notification.DeliveryDate),
            ToStored(notification.RepeatInterval), ToStored(notification.DeliveryInterval), notification.ExtraData});
    }
    return ToStoredValue(stored);
}

std::optional<std::vector<Notification>> FromStoredList(const StoredValue& stored) {
    const auto records = FromStoredValue<std::vector<StoredNotification>>(stored);
    if (!records) {
        return std::nullopt;
    }
    std::vector<Notification> notifications;
    notifications.reserve(records->size());
    for (const StoredNotification& record : *records) {
        // A date or span the clock cannot hold cannot have been written by this module.
        if (!record.DeliveryDate.IsValid() || !FitsClock(record.DeliveryDate.ticks - UnixEpochTicks) ||
            (record.RepeatInterval && !FitsClock(record.RepeatInterval->ticks)) ||
            (record.DeliveryInterval && !FitsClock(record.DeliveryInterval->ticks))) {
            // One record out of range rejects the whole list, so a caller gets all records or
            // none. IsValid is tested before the epoch is subtracted, and the range before any
            // FromStored call below.
            return std::nullopt;
        }
        Notification notification;
        notification.Id = record.Id;
        notification.Title = record.Title;
        notification.Subtitle = record.Subtitle;
        notification.Body = record.Body;
        notification.SmallIcon = record.SmallIcon;
        notification.LargeIcon = record.LargeIcon;
        notification.ShowInForeground = record.ShowInForeground;
        notification.DeliveryDate = FromStored(record.DeliveryDate);
        notification.RepeatInterval = FromStored(record.RepeatInterval);
        notification.DeliveryInterval = FromStored(record.DeliveryInterval);
        notification.ExtraData = record.ExtraData;
        notifications.push_back(std::move(notification));
    }
    return notifications;
}

PellworthModule::EventParameters Notification::NotificationEventData::ReportedParameters(const nlohmann::json& parameters, std::size_t& dropped) {
    PellworthModule::EventParameters reported;
    // Reset before the first return, so the caller's count is defined even when `parameters` is
    // not an object; that case reports nothing and counts 0.
    dropped = 0;
    if (!parameters.is_object()) {
        return reported;
    }
    // A JSON object of this type iterates in key order, so the names that sort first are the ones
    // kept, whatever their order in the text. Of 30 acceptable parameters the first 25 by name are
    // reported and `dropped` ends at 5.
    for (const auto& item : parameters.items()) {
        const std::string& name = item.key();
        const nlohmann::json& value = item.value();
        if (reported.size() >= MaxReportedParameters || name.empty() ||
            name.size() > MaxParameterNameLength) {
            ++dropped;
            continue;
        }
        if (value.is_boolean()) {
            reported.Set(name, value.get<bool>());
        } else if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                ++dropped;
                continue;
            }
            reported.Set(name, static_cast<std::int64_t>(number));
        } else if (value.is_number_integer()) {
            reported.Set(name, value.get<std::int64_t>());
        } else if (value.is_number_float()) {
            reported.Set(name, value.get<double>());
        } else if (value.is_string()) {
            // A shortened text still counts as reported and does not add to `dropped`.
            reported.Set(name, Cut(value.get<std::string>(), MaxParameterTextLength));
        } else {
            // Null, arrays and nested objects end here.
            ++dropped;
        }
    }
    return reported;
}

} // namespace QuillmereGames::BelvinModule
