// The built `longshot` command run as separate processes, as a user starts it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Storage/Files.h"
#include "Support/TempFolder.h"

extern char** environ;

namespace Longshot::App {
namespace {

namespace fs = std::filesystem;

/// One started `longshot`, its stdout and stderr going to files.
struct Process {
    pid_t pid = -1;
    fs::path out;
    fs::path err;
};

/// This process's environment without the pass phrase variable: every run here generates or reads
/// the phrase of its data folder.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "LONGSHOT_STORE_PASSPHRASE=", std::strlen("LONGSHOT_STORE_PASSPHRASE=")) != 0) {
            entries.emplace_back(*entry);
        }
    }
    return entries;
}

Process Start(const std::vector<std::string>& arguments, const fs::path& outputs) {
    Process process{-1, outputs.string() + ".out", outputs.string() + ".err"};
    std::vector<std::string> argv = {LONGSHOT_COMMAND};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (auto& argument : argv) {
        args.push_back(argument.data());
    }
    args.push_back(nullptr);
    auto environment = ChildEnvironment();
    std::vector<char*> env;
    for (auto& entry : environment) {
        env.push_back(entry.data());
    }
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, process.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, process.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int started = posix_spawn(&process.pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        ADD_FAILURE() << "cannot start " << args[0] << ": " << std::strerror(started);
        process.pid = -1;
    }
    return process;
}

/// The exit status; -1 when it did not exit normally.
int Wait(const Process& process) {
    if (process.pid < 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(process.pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Text(const fs::path& file) {
    return Engine::Files::ReadAll(file).value_or("");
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
        const Process a = Start({"boot", "--data-dir", data}, scratch / "a");
        const Process b = Start({"boot", "--data-dir", data}, scratch / "b");
        const int statusA = Wait(a);
        const int statusB = Wait(b);
        ASSERT_TRUE((statusA == 0 && statusB == 1) || (statusA == 1 && statusB == 0))
            << statusA << " and " << statusB << "\n"
            << Text(a.err) << Text(b.err);
        const Process& ran = statusA == 0 ? a : b;
        const Process& stopped = statusA == 0 ? b : a;
        EXPECT_EQ(Text(stopped.err), "longshot: another longshot is using the data folder " + data + "\n");
        EXPECT_EQ(Text(stopped.out), "");
        EXPECT_TRUE(Has(Text(ran.out), "session: first session\n")) << Text(ran.out);

        const Process next = Start({"boot", "--data-dir", data}, scratch / "next");
        ASSERT_EQ(Wait(next), 0) << Text(next.err);
        const std::string out = Text(next.out);
        EXPECT_TRUE(Has(out, "PlayerDataManager initialized in 0 seconds: Initialized\n")) << out;
        EXPECT_TRUE(Has(out, "session: returning session\n")) << out;
        EXPECT_FALSE(Has(Text(fs::path(data) / "longshot.log"), "Error loading cofferly"));
    }
}

} // namespace
} // namespace Longshot::App
