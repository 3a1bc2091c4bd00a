// longshot: boots the system on its simulated services and plays, headless.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "AdsCommand.h"
#include "AppErrors.h"
#include "AppOptions.h"
#include "BootCommand.h"
#include "PlayCommand.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/DataFolder.h"

namespace {

// Exit statuses: 2 is the default for every failure, 1 is kept for an EnvironmentError.
constexpr int BadInput = 2;
constexpr int EnvironmentFailure = 1;

// Hands the status back so that a caller can print and leave main in one statement, as in return
// Fail(fault).
int Fail(const std::string& message, int status = BadInput) {
    std::fputs(fmt::format("longshot: {}\n", message).c_str(), stderr);
    return status;
}

/// A decimal integer from 0 to 2^64 - 1, digits only: no sign, no space, nothing after it.
std::optional<std::uint64_t> ParseUnsigned64(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The empty test comes first because front() needs at least one character. Comparing the stop
    // position with the end refuses "12x", where parsing stops after "12", and the error code
    // refuses 18446744073709551616, one past the largest value.
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

/// The check every numeric option of the command takes.
const CLI::Validator Unsigned64(
    [](std::string& text) -> std::string {
        // CLI11 takes an empty string from a validator as acceptance and any other text as the
        // error message.
        if (ParseUnsigned64(text)) {
            return {};
        }
        return fmt::format("\"{}\" is not a decimal integer from 0 to {}", text,
                           std::numeric_limits<std::uint64_t>::max());
    },
    "N", "Unsigned64");

} // namespace

// Runs in three stages: declare the options, parse them into local variables, then copy those into
// one AppOptions and hand it to RunBoot. Every subcommand ends in that same call; what differs is
// which of the buy, ads and play requests is filled in.
int main(int argc, char** argv) {
    using Longshot::App::AppOptions;
    AppOptions options;

    CLI::App app{"Longshot: a hunting game and its service layer, headless", "longshot"};
    app.set_version_flag("--version", "longshot " + Engine::Device::Version());
    std::string dataDir;
    // Kept as text until parsing is done, so the Unsigned64 check sees exactly what was typed.
    std::string seed;
    app.add_option("--data-dir", dataDir, "Where saved state lives")->type_name("DIR");
    auto* seedOption =
        app.add_option("--seed", seed, "Seed of the random source (0 to 2^64 - 1)")->type_name("N")->check(Unsigned64);
    app.add_flag("--offline", options.offline, "The device reports no network");
    app.add_flag("--realtime", options.realtime, "Pace frames at the target frame rate");
    app.add_flag("--verbose", options.verbose, "Device log to stderr instead of longshot.log");
    // At most one; none, or a word that names no subcommand, is reported below.
    app.require_subcommand(0, 1);
    auto* boot = app.add_subcommand("boot", "Launch to the game scene, reporting each step");
    // Fallthrough lets the general options follow the subcommand too, so "longshot boot --seed 5"
    // works like "longshot --seed 5 boot".
    boot->fallthrough();
    std::string consent = "no";
    boot->add_option("--consent", consent, "How the player answers the consent prompt (default no)")
        ->check(CLI::IsMember({"yes", "no"}));
    std::string region = "elsewhere";
    boot->add_option("--region", region, "Where the simulated consent platform places the player (default elsewhere)")
        ->type_name("eea|california|elsewhere")
        ->check(CLI::IsMember({"eea", "california", "elsewhere"}));

    std::string purchasing = "store";
    boot->add_option("--purchasing", purchasing,
                     "Sell through the simulated Google Play store, or through the simulated purchasing service")
        ->type_name("store|simulation")
        ->check(CLI::IsMember({"store", "simulation"}));
    std::string remoteConfig;
    boot->add_option("--remote-config", remoteConfig,
                     "A JSON object of remote-configuration keys and values that Firebase serves")
        ->type_name("FILE");

    auto* buy = app.add_subcommand("buy", "Boot, then buy a product through the simulated Google Play store");
    buy->fallthrough();
    Longshot::App::AppOptions::Buy buyRequest;
    buy->add_option("product-id", buyRequest.productId, "The product to buy")->required();
    buy->add_option("--answer", buyRequest.answer, "How the store answers the purchase (default complete)")
        ->type_name("complete|cancel|decline|interrupted|deferred")
        ->check(CLI::IsMember({"complete", "cancel", "decline", "interrupted", "deferred"}));
    buy->add_flag("--quit-after-payment", buyRequest.quitAfterPayment,
                  "End the run once the store is paid, before the game hears of the purchase");

    auto* ads = app.add_subcommand("ads", "Boot, then load and show each ad format, with what it raised and caused");
    ads->fallthrough();
    Longshot::App::AppOptions::Ads adsRequest;
    ads->add_option("--format", adsRequest.formats, "A format to run, repeatable (default all, in this order)")
        ->type_name("banner|interstitial|rewarded|app-open|mrec")
        ->check(CLI::IsMember(Longshot::App::AdFormatNames()));
    ads->add_flag("--through-wrapper", adsRequest.throughWrapper,
                  "Send the rewarded request through the fullscreen ad wrapper, which may show an interstitial");

    std::string adNetwork = "max";
    // The three commands can share one variable because at most one subcommand is accepted per
    // run. The play command has no such option and so keeps "max".
    for (auto* command : {boot, buy, ads}) {
        command
            ->add_option("--ad-network", adNetwork,
                         "The ad module's network: AppLovin MAX on its simulated SDK, or the simulated network")
            ->type_name("max|simulated")
            ->check(CLI::IsMember({"max", "simulated"}));
    }
    auto* play = app.add_subcommand("play", "Boot, then play on from the saved level, printing each event");
    play->fallthrough();
    Longshot::App::AppOptions::Play playRequest;
    play->add_option("--levels", playRequest.levels, "Levels to win before the run ends (default 1)")
        ->type_name("N")
        ->check(CLI::Range(1, 100000));
    std::string script;
    play->add_option("--script", script, "Play the timed touches of this file instead of the autoplayer")
        ->type_name("FILE");
    // Zero lies outside the accepted range of 1 to 100000 and is never passed on: the value is
    // used only if the option was given.
    int safari = 0;
    auto* safariOption =
        play->add_option("--safari", safari, "Play safari record K as its card's play button would")
            ->type_name("K")
            ->check(CLI::Range(1, 100000));

    try {
        // CLI11 reports help and version requests as exceptions too. They and ExtrasError derive
        // from ParseError, so their handlers must stand before the general one, or asking for help
        // would end with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::fputs(("longshot " + Engine::Device::Version() + "\n").c_str(), stdout);
        return 0;
    } catch (const CLI::ExtrasError& error) {
        const auto extras = app.remaining();
        // Only a plain word with no subcommand chosen counts as an unknown subcommand: "longshot
        // hunt" gets the list of names, while "longshot --hunt" or a stray word after "boot" gets
        // the library's own message.
        if (app.get_subcommands().empty() && !extras.empty() && !extras.front().starts_with("-")) {
            std::string names;
            // The empty filter returns every declared subcommand, whereas the call without
            // arguments above returns only those found on the command line.
            for (const auto* subcommand : app.get_subcommands({})) {
                names += (names.empty() ? "" : ", ") + subcommand->get_name();
            }
            return Fail(
                fmt::format("unknown subcommand: {} (subcommands: {}; see longshot --help)", extras.front(), names));
        }
        return Fail(std::string(error.what()) + " (see longshot --help)");
    } catch (const CLI::ParseError& error) {
        std::string what = error.what();
        if (what.empty()) {
            what = "bad command line";
        }
        return Fail(what + " (see longshot --help)");
    }

    // The membership checks have already refused other words, so the last branch of each choice
    // here stands for exactly one accepted word.
    options.consent = consent == "yes" ? Longshot::App::ConsentAnswer::Yes : Longshot::App::ConsentAnswer::No;
    options.region = region == "eea"          ? Longshot::App::ConsentRegion::EuropeanEconomicArea
                     : region == "california" ? Longshot::App::ConsentRegion::California
                                              : Longshot::App::ConsentRegion::Elsewhere;
    options.simulatedPurchasing = purchasing == "simulation";
    options.adNetwork = adNetwork == "simulated" ? Longshot::App::AdNetwork::Simulated : Longshot::App::AdNetwork::Max;
    // An empty file name counts as no option at all, and the simulated SDK then starts with an
    // empty table.
    if (!remoteConfig.empty()) {
        options.remoteConfig = remoteConfig;
    }
    // Tests the count, not the value, because 0 is a valid seed and must differ from no seed. The
    // text has passed the same parser during the check, so a value results here.
    if (seedOption->count() > 0) {
        options.seed = ParseUnsigned64(seed);
    }
    if (!dataDir.empty()) {
        options.dataDir = dataDir;
    } else {
        options.dataDir = Engine::DataFolder::DefaultPath();
    }

    // Handlers are tried in order, so EnvironmentError is named first to get status 1; other
    // standard exceptions give 2.
    try {
        if (boot->parsed()) {
            return Longshot::App::RunBoot(options);
        }
        if (buy->parsed()) {
            options.buy = buyRequest;
            return Longshot::App::RunBoot(options);
        }
        if (ads->parsed()) {
            options.ads = adsRequest;
            return Longshot::App::RunBoot(options);
        }
        if (play->parsed()) {
            if (!script.empty()) {
                playRequest.script = script;
            }
            // Left unset without the option, so that a request for a safari record can be told
            // from ordinary play.
            if (safariOption->count() > 0) {
                playRequest.safari = safari;
            }
            // Checked before the boot: a bad request leaves the data folder as it was.
            if (const std::string fault = Longshot::App::CheckPlayRequest(playRequest); !fault.empty()) {
                return Fail(fault);
            }
            // The request is moved only after the check, which still needs its contents.
            options.play = std::move(playRequest);
            return Longshot::App::RunBoot(options);
        }
    } catch (const Longshot::App::EnvironmentError& error) {
        return Fail(error.what(), EnvironmentFailure);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
    // Reached when the line parsed but named no subcommand, as with "longshot --seed 1"; it ends
    // with status 2.
    return Fail("no subcommand given (see longshot --help)");
}
