// Arbitrary bytes as the payload of an opened notification, read as the notification module reads
// it. Beyond "no crash, no leak, no undefined behaviour": an accepted payload written again reads
// back equal, and what analytics would get stays within the caps.

#include "Engagement/Notifications/Belvin.h"
#include "Engagement/Notifications/NotificationEventData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace QuillmereGames::BelvinModule;
    if (size > Belvin::MaxPayloadLength) {
        return 0;
    }
    const std::string payload(reinterpret_cast<const char*>(data), size);
    const auto read = Notification::NotificationEventData::FromJson(payload);
    if (!read) {
        return 0;
    }
    const auto again = Notification::NotificationEventData::FromJson(read->ToJson());
    if (!again || again->Name != read->Name || again->Parameters != read->Parameters) {
        __builtin_trap();
    }
    std::size_t dropped = 0;
    const auto parameters = Notification::NotificationEventData::ReportedParameters(read->Parameters, dropped);
    if (parameters.size() > Notification::NotificationEventData::MaxReportedParameters || parameters.size() + dropped != read->Parameters.size()) {
        __builtin_trap();
    }
    for (const auto& [name, value] : parameters) {
        const auto* text = value.TryGet<std::string>();
        if (name.size() > Notification::NotificationEventData::MaxParameterNameLength ||
            (text != nullptr && text->size() > Notification::NotificationEventData::MaxParameterTextLength)) {
            __builtin_trap();
        }
    }
    return 0;
}
