#pragma once
// The payload of a notification by convention: the analytics event reported when the notification
// opens the game. Kept apart from Notification, whose records carry the payload as text, so that only
// the code that writes or reads a payload needs the JSON definition.

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Analytics/EventParameters.h"
#include "Engagement/Notifications/Notification.h"

namespace QuillmereGames::BelvinModule {

struct Notification::NotificationEventData {
    /// Parameters reported of one opening; the rest are dropped.
    static constexpr std::size_t MaxReportedParameters = 25;
    static constexpr std::size_t MaxParameterNameLength = 40;
    /// Longer texts are cut to this many bytes (at a character boundary).
    static constexpr std::size_t MaxParameterTextLength = 100;

    std::string Name;
    /// A JSON object.
    nlohmann::json Parameters = nlohmann::json::object();

    /// The compact JSON text, keys in the order Name, Parameters.
    std::string ToJson() const;
    /// None when `text` is not a JSON object whose "Name" (when present) is a string and whose
    /// "Parameters" (when present) is an object or null.
    static std::optional<NotificationEventData> FromJson(const std::string& text);

    /// `parameters` as analytics gets them of an opened payload: scalars only (whole numbers as
    /// 64-bit integers), at most MaxReportedParameters, names of at most MaxParameterNameLength
    /// bytes, texts cut to MaxParameterTextLength; `dropped` counts what was left out.
    static PellworthModule::EventParameters ReportedParameters(const nlohmann::json& parameters, std::size_t& dropped);
};

} // namespace QuillmereGames::BelvinModule
