// The `longshot` command as a user runs it: a process of its own, its exit status and what it
// writes, for bad input on the command line and for a data folder the command cannot use.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppSession.h"
#include "CommandProcess.h"
#include "Support/TempFolder.h"

namespace Longshot::App {
namespace {

namespace fs = std::filesystem;

// Keeps the captured output in one temporary folder and the command's data in another, so that a
// test can check what the command itself left in `data`.
class CommandLineTest : public ::testing::Test {
protected:
    // Each run of a test reuses the same two output files. That works because the runs follow one
    // another and CommandRun already holds the earlier texts as strings.
    CommandRun Run(const std::vector<std::string>& arguments) { return RunCommand(arguments, scratch / "command"); }

    Testing::TempFolder scratch;
    Testing::TempFolder data;
};

TEST_F(CommandLineTest, ASeedIsADecimalIntegerFromZeroTo2To64Minus1AndAnythingElseIsBadInput) {
    // This path is only named, not created, so its absence after a run shows that the arguments
    // were rejected before any folder was made.
    const fs::path untouched = data / "never-made";
    // 18446744073709551616 is 2 to the 64, one past the largest seed. Forms such as "-1", "+5" and
    // " 5" are listed because strtoull would take them: it skips leading spaces, accepts a sign
    // and wraps -1 round to the largest value.
    for (const char* seed : {"-1", "18446744073709551616", "99999999999999999999999", "", "+5", " 5", "5 ", "0x10",
                             "1e3", "5.0", "five"}) {
        SCOPED_TRACE(std::string("seed \"") + seed + "\"");
        const CommandRun run = Run({"--data-dir", untouched.string(), "--seed", seed, "boot"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("longshot: --seed: \"") + seed +
                               "\" is not a decimal integer from 0 to 18446744073709551615 (see longshot --help)\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(untouched)) << "bad input touches no data folder";
    }
    // Both ends of the range are accepted. The second seed boots on the data folder that the first
    // one filled.
    for (const char* seed : {"0", "18446744073709551615"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const CommandRun run = Run({"--data-dir", data.Path().string(), "--seed", seed, "boot"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CommandLineTest, AWordThatNamesNoSubcommandIsReportedWithTheSubcommands) {
    const CommandRun run = Run({"--data-dir", data.Path().string(), "frobnicate"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "longshot: unknown subcommand: frobnicate (subcommands: boot, buy, ads, play; see longshot --help)\n");
    EXPECT_EQ(run.out, "");

    const CommandRun none = Run({"--data-dir", data.Path().string()});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "longshot: no subcommand given (see longshot --help)\n");
}

TEST_F(CommandLineTest, ABuyNeedsAKnownProductAndAKnownAnswer) {
    const struct {
        std::vector<std::string> arguments;
        // Only the start of the message is compared, so the lists of answers and product ids that
        // follow can grow without touching the test.
        std::string errStart;
    } cases[] = {
        {{"buy"}, "longshot: product-id is required"},
        {{"buy", "com.fernhollow.longshot.coinpack1", "--answer", "maybe"}, "longshot: --answer: maybe not in"},
        {{"buy", "coins"}, "longshot: unknown product id: coins (known ids: com.fernhollow.longshot.noads, "},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"--data-dir", data.Path().string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandRun run = Run(arguments);
        EXPECT_EQ(run.status, 2) << run.err;
        // substr stops at the end of a shorter message, so an empty stderr fails the comparison
        // instead of throwing.
        EXPECT_EQ(run.err.substr(0, c.errStart.size()), c.errStart) << run.err;
    }
}

TEST_F(CommandLineTest, AnAdsRunTakesOnlyTheFiveFormatNames) {
    const fs::path untouched = data / "never-made";
    const CommandRun run = Run({"--data-dir", untouched.string(), "ads", "--format", "banner", "--format", "video"});
    EXPECT_EQ(run.status, 2);
    // 26 is the length of "longshot: --format: video " with its last space. The valid "banner"
    // comes first, so the message also shows that a repeated option has each value checked.
    EXPECT_EQ(run.err.substr(0, 26), "longshot: --format: video ") << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(untouched)) << "bad input touches no data folder";
}

TEST_F(CommandLineTest, TheAdNetworkIsMaxOrTheSimulatedOneOnBootBuyAndAds) {
    const fs::path untouched = data / "never-made";
    // Each subcommand gets otherwise valid arguments, which leaves the network name as the one
    // thing to reject.
    for (const auto& command : std::vector<std::vector<std::string>>{
             {"boot"}, {"buy", "com.fernhollow.longshot.noads"}, {"ads", "--format", "rewarded"}}) {
        SCOPED_TRACE(command.front());
        std::vector<std::string> arguments{"--data-dir", untouched.string()};
        arguments.insert(arguments.end(), command.begin(), command.end());
        arguments.insert(arguments.end(), {"--ad-network", "admob"});
        const CommandRun run = Run(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "longshot: --ad-network: admob not in {max,simulated} (see longshot --help)\n");
    }
    EXPECT_FALSE(fs::exists(untouched)) << "bad input touches no data folder";

    const CommandRun simulated =
        Run({"--data-dir", data.Path().string(), "ads", "--ad-network", "simulated", "--format", "rewarded"});
    EXPECT_EQ(simulated.status, 0) << simulated.err;
    // The newline at the front of the searched text ties the match to the start of a line.
    EXPECT_NE(simulated.out.find("\nads: Initialized over DummyMediationService; no-ads off;"), std::string::npos)
        << simulated.out;
    EXPECT_NE(simulated.out.find("\nrewarded records: none: the simulated network reports no revenue\n"),
              std::string::npos)
        << simulated.out;
}

// The tests run as root, whom file modes do not stop, so the folders that cannot be written are
// made otherwise: a data folder whose parent is a regular file, and a log file that is a folder.
TEST_F(CommandLineTest, ADataFolderThatCannotBeUsedIsTheEnvironmentsFaultWithOrWithoutVerbose) {
    // The temporary stream closes at the end of this statement, so the regular file is in place
    // before the command starts.
    std::ofstream(data / "a-file") << "not a folder";
    const fs::path folder = data / "a-file" / "longshot";
    // The last part is the system's text for ENOTDIR: a folder cannot be made below a regular
    // file.
    const std::string line = "longshot: cannot use the data folder " + folder.string() + ": Cannot create folder " +
                             folder.string() + ": Not a directory\n";
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "without --verbose");
        std::vector<std::string> arguments{"--data-dir", folder.string(), "boot"};
        if (verbose) {
            arguments.insert(arguments.begin(), "--verbose");
        }
        const CommandRun run = Run(arguments);
        // Status 1 stands for trouble with the environment, where bad input on the command line
        // gives 2.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, line);
    }
}

TEST_F(CommandLineTest, ALogFileThatCannotBeWrittenIsNamedWithTheSystemsReason) {
    // A folder at the log file's path makes opening it for writing fail with EISDIR, for root as
    // well.
    fs::create_directories(data / AppSession::LogFileName);
    const CommandRun run = Run({"--data-dir", data.Path().string(), "boot"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "longshot: cannot write the log file " + (data / AppSession::LogFileName).string() +
                           ": Is a directory\n");
    // With the log on stderr the folder itself is usable.
    const CommandRun verbose = Run({"--verbose", "--data-dir", data.Path().string(), "boot"});
    EXPECT_EQ(verbose.status, 0);
}

} // namespace
} // namespace Longshot::App
