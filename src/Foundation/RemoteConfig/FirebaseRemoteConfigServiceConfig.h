#pragma once
// The Firebase provider's settings asset ("Config/FirebaseRemoteConfigServiceConfig"): fetch
// settings, the fetch's cache expiration and how the provider's start-up timeout runs. Durations
// are milliseconds.

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace QuillmereGames::RemoteConfig {

class FirebaseRemoteConfigServiceConfig {
public:
    static constexpr std::string_view ClassName = "FirebaseRemoteConfigServiceConfig";

    /// Apply fetchTimeout and minimumFetchInterval before fetching.
    bool CustomConfigSettings = true;
    std::uint64_t fetchTimeout = 5000;
    std::uint64_t minimumFetchInterval = 42;
    /// Fetch with fetchCacheDuration as the cache expiration (else Firebase's own).
    bool CustomFetchCacheDuration = true;
    std::uint64_t fetchCacheDuration = 5000;
    /// Time the start-up in a timeout context of its own ("FirebaseRemoteConfigService").
    bool CustomInitializationTimeoutContext = false;
    /// Start the timeout before waiting for the Firebase bridge.
    bool StartTimeoutBeforeFirebaseSdkReady = false;
    /// Keep the timeout running until the fetch is done.
    bool StopTimeoutAfterFetchingComplete = false;
};

/// Reads the fields by name; an absent key keeps its default, a key of the wrong type makes the
/// asset read as missing.
void from_json(const nlohmann::json& json, FirebaseRemoteConfigServiceConfig& config);

} // namespace QuillmereGames::RemoteConfig
