#pragma once
// The options common to every subcommand of `longshot`.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Longshot::App {

struct PlayScript;

/// How the player answers the consent prompt when a boot shows it.
enum class ConsentAnswer { Yes, No };

/// Where the simulated consent platform places the player.
enum class ConsentRegion { EuropeanEconomicArea, California, Elsewhere };

/// Which mediation service the ad module runs over: AppLovin MAX (on its simulated SDK), or the
/// simulated ad network.
enum class AdNetwork { Max, Simulated };

struct AppOptions {
    std::filesystem::path dataDir;
    std::optional<std::uint64_t> seed;
    bool offline = false;
    bool realtime = false;
    bool verbose = false;
    /// Nobody at the keyboard has agreed to anything, so a boot declines unless told otherwise.
    ConsentAnswer consent = ConsentAnswer::No;
    ConsentRegion region = ConsentRegion::Elsewhere;
    /// A JSON object of remote-configuration keys and values that the simulated Firebase serves.
    std::optional<std::filesystem::path> remoteConfig;
    /// The simulated purchasing service instead of the store service (--purchasing simulation).
    bool simulatedPurchasing = false;
    /// --ad-network (boot, buy, ads).
    AdNetwork adNetwork = AdNetwork::Max;
    /// `longshot buy`: after the boot, buy this product through the simulated store.
    struct Buy {
        std::string productId;
        /// complete, cancel, decline, interrupted or deferred.
        std::string answer = "complete";
        /// End the run once the store has been paid, before the game hears of the purchase.
        bool quitAfterPayment = false;
    };
    std::optional<Buy> buy;
    /// `longshot ads`: after the boot, load and show these formats in turn.
    struct Ads {
        /// banner, interstitial, rewarded, app-open or mrec, in the order given; a name given twice
        /// runs once. Empty: all five.
        std::vector<std::string> formats;
        /// The rewarded request goes through the fullscreen ad wrapper, which may show an interstitial.
        bool throughWrapper = false;
    };
    std::optional<Ads> ads;
    /// `longshot play`: after the boot, play on from the saved level.
    struct Play {
        /// Levels to win before the run ends.
        int levels = 1;
        /// The scripted player's file; none: the autoplayer plays.
        std::optional<std::filesystem::path> script;
        /// The script's lines once checked (CheckPlayRequest).
        std::shared_ptr<const PlayScript> lines;
        /// Plays safari record K, as its card's play button would, instead of numbered levels.
        std::optional<int> safari;
    };
    std::optional<Play> play;
};

} // namespace Longshot::App
