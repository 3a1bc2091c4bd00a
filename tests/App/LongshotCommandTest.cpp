// The built `longshot` command run as separate processes, as a user starts it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    constexpr int pairs = 20;
    for (int pair = 0; pair < pairs; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        Testing::TempFolder scratch;
        const std::string data = (scratch / "data").string();
        const CommandProcess a = StartCommand({"boot", "--data-dir", data}, scratch / "a");
        const CommandProcess b = StartCommand({"boot", "--data-dir", data}, scratch / "b");
        const int statusA = WaitCommand(a);
        const int statusB = WaitCommand(b);
        ASSERT_TRUE((statusA == 0 && statusB == 1) || (statusA == 1 && statusB == 0))
            << statusA << " and " << statusB << "\n"
            << Text(a.err) << Text(b.err);
        const CommandProcess& ran = statusA == 0 ? a : b;
        const CommandProcess& stopped = statusA == 0 ? b : a;
        EXPECT_EQ(Text(stopped.err), "longshot: another longshot is using the data folder " + data + "\n");
        EXPECT_EQ(Text(stopped.out), "");
        EXPECT_TRUE(Has(Text(ran.out), "session: first session\n")) << Text(ran.out);

        const CommandProcess next = StartCommand({"boot", "--data-dir", data}, scratch / "next");
        ASSERT_EQ(WaitCommand(next), 0) << Text(next.err);
        const std::string out = Text(next.out);
        EXPECT_TRUE(Has(out, "PlayerDataManager initialized in 0 seconds: Initialized\n")) << out;
        EXPECT_TRUE(Has(out, "session: returning session\n")) << out;
        EXPECT_FALSE(Has(Text(fs::path(data) / "longshot.log"), "Error loading cofferly"));
    }
}

} // namespace
} // namespace Longshot::App
