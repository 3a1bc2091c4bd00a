#pragma once
// One loaded ad as a mediation service reports it: the service creates and fills the record and
// passes it with its events (shared, so that every event of one ad carries the same record); the
// module reads it. UID names the record and never repeats, also across runs with the same seed.
// Ecpm is in US cents per thousand impressions and is written only through SetEcpm.

#include <chrono>
#include <cstdint>
#include <string>

namespace QuillmereGames::LumaraModule {

class AdDTO {
public:
    using UtcTime = std::chrono::system_clock::time_point;

    /// A new record: a fresh UID, both loading times now (the foundation's UTC clock), the rest empty.
    AdDTO();

    std::string UID;
    /// The ad unit id the ad was loaded for.
    std::string Id;
    /// The ad format as the network names it.
    std::string Format;
    /// The placement tag.
    std::string Tag;
    std::string MediationSource;
    /// The ad network that served the ad.
    std::string Source;
    std::string CreativeId;
    std::string Country;
    UtcTime StartLoadingTime;
    /// When loading ended, successfully or not.
    UtcTime EndLoadingTime;
    /// Milliseconds the mediation waterfall took.
    std::int64_t WaterfallLatency = 0;
    std::string NetworkPlacement;
    /// Free text; the module never reads it.
    std::string RawData;

    /// US cents per thousand impressions.
    double Ecpm() const { return ecpm_; }
    /// Sets Ecpm from the US-dollar value of one impression (revenue x 100000).
    void SetEcpm(double revenue);
    /// EndLoadingTime - StartLoadingTime, in seconds.
    double LoadingDuration() const;

private:
    double ecpm_ = 0.0;
};

} // namespace QuillmereGames::LumaraModule
