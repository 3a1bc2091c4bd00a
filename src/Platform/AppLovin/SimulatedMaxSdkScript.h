#pragma once
// The default script a build on the simulated AppLovin MAX SDK gives it, as authored content: per
// ad unit how long a load takes, the revenue of the ad it brings and the network that serves it,
// and how often banners and MRECs refresh. Loads of units it does not name keep the SDK's own
// default. The record is read with closed limits: a value out of range makes the whole record
// unreadable.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform::AppLovin {

class SimulatedMaxSdk;

struct SimulatedMaxSdkScript {
    /// Where the shipped record lives, under the content folder.
    static constexpr const char* ContentPath = "AppLovin/SimulatedMaxSdkScript.json";
    static constexpr std::size_t MaxUnits = 64;
    /// The longest load delay and refresh period taken, in seconds.
    static constexpr double MaxSeconds = 3600.0;

    struct Unit {
        std::string adUnitId;
        double loadDelaySeconds = 0.0;
        /// US dollars for one impression.
        double revenue = 0.0;
        std::string networkName;

        friend bool operator==(const Unit&, const Unit&) = default;
    };
    std::vector<Unit> units;
    /// 0: banners refresh only when told.
    double bannerRefreshSeconds = 0.0;

    /// Every unit's loads answer after its delay with its ad; banners refresh at the period.
    void ApplyTo(SimulatedMaxSdk& sdk) const;

    friend bool operator==(const SimulatedMaxSdkScript&, const SimulatedMaxSdkScript&) = default;
};

/// `units` (a list of objects with "adUnitId", "loadDelaySeconds", "revenue", "networkName") and
/// "bannerRefreshSeconds". Throws nlohmann::json::exception on a missing field, a wrong type, an
/// empty or repeated id, more than MaxUnits units, or a number out of range (delays and the
/// period from 0 to MaxSeconds, revenue from 0 to 1000).
void from_json(const nlohmann::json& json, SimulatedMaxSdkScript& script);

} // namespace Platform::AppLovin
