// The built `longshot` command run as separate processes, as a user starts it.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommandProcess.h"
#include "Support/TempFolder.h"

namespace Longshot::App {
namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& file) {
    return FileText(file);
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Two first runs at once used to generate a phrase each, and the stores the one wrote could not
// be read with the phrase that stayed. Now the second run stops at once and the first one's data
// is what the next run finds.
TEST(LongshotCommandTest, TwoRunsStartedTogetherOnAFreshFolderLeaveReadablePlayerData) {
    // Twenty races, a few of them at a time: each pair has a folder of its own, so pairs running
    // side by side do not disturb one another's race, and the whole takes a fraction of the time.
    constexpr int pairs = 20;
    constexpr int pairsAtOnce = 5;
    for (int first = 0; first < pairs; first += pairsAtOnce) {
        struct Race {
            Testing::TempFolder scratch;
            std::string data;
            CommandProcess a, b, next;
        };
        std::vector<std::unique_ptr<Race>> races;
        for (int pair = first; pair < first + pairsAtOnce; ++pair) {
            auto& race = *races.emplace_back(std::make_unique<Race>());
            race.data = (race.scratch / "data").string();
            race.a = StartCommand({"boot", "--data-dir", race.data}, race.scratch / "a");
            race.b = StartCommand({"boot", "--data-dir", race.data}, race.scratch / "b");
        }
        std::vector<bool> raced;
        for (int pair = first; pair < first + pairsAtOnce; ++pair) {
            auto& race = *races[static_cast<std::size_t>(pair - first)];
            SCOPED_TRACE("pair " + std::to_string(pair));
            const int statusA = WaitCommand(race.a);
            const int statusB = WaitCommand(race.b);
            const bool oneRan = (statusA == 0 && statusB == 1) || (statusA == 1 && statusB == 0);
            raced.push_back(oneRan);
            EXPECT_TRUE(oneRan) << statusA << " and " << statusB << "\n"
                                << Text(race.a.err) << Text(race.b.err);
            if (!oneRan) {
                continue;
            }
            const CommandProcess& ran = statusA == 0 ? race.a : race.b;
            const CommandProcess& stopped = statusA == 0 ? race.b : race.a;
            EXPECT_EQ(Text(stopped.err), "longshot: another longshot is using the data folder " + race.data + "\n");
            EXPECT_EQ(Text(stopped.out), "");
            EXPECT_TRUE(Has(Text(ran.out), "session: first session\n")) << Text(ran.out);
            race.next = StartCommand({"boot", "--data-dir", race.data}, race.scratch / "next");
        }
        for (int pair = first; pair < first + pairsAtOnce; ++pair) {
            const auto index = static_cast<std::size_t>(pair - first);
            if (!raced[index]) {
                continue;
            }
            auto& race = *races[index];
            SCOPED_TRACE("pair " + std::to_string(pair));
            // Every process is waited for before the folders go, so no assertion here returns early.
            const int status = WaitCommand(race.next);
            EXPECT_EQ(status, 0) << Text(race.next.err);
            if (status != 0) {
                continue;
            }
            const std::string out = Text(race.next.out);
            EXPECT_TRUE(Has(out, "PlayerDataManager initialized in 0 seconds: Initialized\n")) << out;
            EXPECT_TRUE(Has(out, "session: returning session\n")) << out;
            EXPECT_FALSE(Has(Text(fs::path(race.data) / "longshot.log"), "Error loading cofferly"));
        }
    }
}

} // namespace
} // namespace Longshot::App
