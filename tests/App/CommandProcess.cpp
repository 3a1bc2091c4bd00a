/*
 * Runs the command as a child process and collects what it leaves behind. RunCommand chains the
 * steps: StartCommand spawns the child with its streams redirected, WaitCommand blocks until it
 * ends, and FileText then reads the files, which may be incomplete before that. Callers that
 * overlap runs use StartCommand and WaitCommand themselves and need different `outputs` for each
 * run.
 */
#include "CommandProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "Engine/Storage/Files.h"
#include "Foundation/Storage/StorePassphrase.h"

extern char** environ;

namespace Longshot::App {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> ChildEnvironment() {
    // The "=" belongs to the prefix so that a variable whose name is merely longer is still passed
    // on.
    const std::string phrase = std::string(QuillmereGames::StorePassphrase::EnvironmentVariable) + "=";
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).substr(0, phrase.size()) != phrase) {
            entries.emplace_back(*entry);
        }
    }
    return entries;
}

// The pointers borrow the strings' own buffers, so `words` must stay alive and unchanged until the
// spawn is done. The closing null ends the list, as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (auto& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

CommandProcess StartCommand(const std::vector<std::string>& arguments, const fs::path& outputs) {
    CommandProcess process{-1, outputs.string() + ".out", outputs.string() + ".err"};
    std::vector<std::string> words = {LONGSHOT_COMMAND};
    words.insert(words.end(), arguments.begin(), arguments.end());
    auto argv = Pointers(words);
    auto environment = ChildEnvironment();
    auto env = Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, process.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, process.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int started = posix_spawn(&process.pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number instead of setting errno.
    if (started != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(started);
        process.pid = -1;
    }
    return process;
}

int WaitCommand(const CommandProcess& process) {
    if (process.pid < 0) {
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait, which is then repeated. A successful wait reaps the child,
    // so wait once for each process.
    while (::waitpid(process.pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CommandRun RunCommand(const std::vector<std::string>& arguments, const fs::path& outputs) {
    const CommandProcess process = StartCommand(arguments, outputs);
    CommandRun run;
    run.status = WaitCommand(process);
    run.out = FileText(process.out);
    run.err = FileText(process.err);
    return run;
}

std::string FileText(const fs::path& file) {
    return Engine::Files::ReadAll(file).value_or("");
}

} // namespace Longshot::App
