/*
 * Reads a simulated-ads script from JSON and refuses the whole record on the first bad value by
 * throwing a nlohmann::json exception. The reader walks the units in order, passes every number
 * through one range check, and reads the refresh period last. The target is filled as reading goes
 * on, so after a throw it holds only part of the record and must not be used.
 */
#include "Platform/AppLovin/SimulatedMaxSdkScript.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Platform::AppLovin {

namespace {

constexpr double MaxRevenue = 1000.0;

double Bounded(const nlohmann::json& json, const char* key, double limit) {
    const auto& value = json.at(key);
    if (!value.is_number()) {
        throw nlohmann::json::type_error::create(302, std::string(key) + " is not a number", &value);
    }
    const double number = value.get<double>();
    // Both ends are allowed: with a limit of 3600, 0 and 3600 pass and 3600.5 throws. NaN compares
    // false with both bounds, so only the finiteness test stops it.
    if (!std::isfinite(number) || number < 0.0 || number > limit) {
        throw nlohmann::json::other_error::create(501, std::string(key) + " out of range", &value);
    }
    return number;
}

} // namespace

void from_json(const nlohmann::json& json, SimulatedMaxSdkScript& script) {
    const auto& units = json.at("units");
    // An object also has a size and can be iterated, so the array test must come first.
    if (!units.is_array() || units.size() > SimulatedMaxSdkScript::MaxUnits) {
        throw nlohmann::json::other_error::create(501, "units is not a list of at most 64 units", &units);
    }
    script.units.clear();
    for (const auto& entry : units) {
        SimulatedMaxSdkScript::Unit unit;
        unit.adUnitId = entry.at("adUnitId").get<std::string>();
        unit.loadDelaySeconds = Bounded(entry, "loadDelaySeconds", SimulatedMaxSdkScript::MaxSeconds);
        unit.revenue = Bounded(entry, "revenue", MaxRevenue);
        unit.networkName = entry.at("networkName").get<std::string>();
        // Compares with every unit already taken; the size limit above keeps this scan short.
        const bool repeated = std::any_of(script.units.begin(), script.units.end(),
                                          [&unit](const auto& other) { return other.adUnitId == unit.adUnitId; });
        if (unit.adUnitId.empty() || repeated) {
            throw nlohmann::json::other_error::create(501, "an ad unit id is empty or repeated", &entry);
        }
        script.units.push_back(std::move(unit));
    }
    script.bannerRefreshSeconds = Bounded(json, "bannerRefreshSeconds", SimulatedMaxSdkScript::MaxSeconds);
}

} // namespace Platform::AppLovin
