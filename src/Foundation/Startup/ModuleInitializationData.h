#pragma once
// The start-up analytics record of one step (or of the whole start-up): the step's name, its
// outcome's name and how long it took. It is sent as the event EventName() with Parameters().

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace QuillmereGames {

/// A value of an analytics event parameter.
using AnalyticsParameter = std::variant<std::string, std::int64_t, double>;
using AnalyticsParameters = std::map<std::string, AnalyticsParameter>;

struct ModuleInitializationData {
    static constexpr const char* EventSuffix = "_Initialization";

    std::string Name;
    std::string Result;
    /// Seconds.
    double Duration = 0.0;

    /// Name followed by "_Initialization".
    std::string EventName() const { return Name + EventSuffix; }
    /// A new map: "InitializationResult" holding Result, "Duration" holding Duration.
    AnalyticsParameters Parameters() const {
        return {{"InitializationResult", AnalyticsParameter(Result)}, {"Duration", AnalyticsParameter(Duration)}};
    }
};

} // namespace QuillmereGames
