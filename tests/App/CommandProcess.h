#pragma once
// The built `longshot` command started as a process of its own, as a user starts it: its exit
// status and what it wrote to stdout and stderr (kept in files, so that runs may overlap).

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Longshot::App {

/// One started `longshot`; `out` and `err` are the files its stdout and stderr go to.
struct CommandProcess {
    pid_t pid = -1;
    std::filesystem::path out;
    std::filesystem::path err;
};

/// Starts the command with `arguments`, stdin from /dev/null, its output in `outputs`.out and
/// `outputs`.err, in this process's environment without the store pass phrase variable (every run
/// here generates or reads the phrase of its data folder).
CommandProcess StartCommand(const std::vector<std::string>& arguments, const std::filesystem::path& outputs);
/// The exit status; -1 when it did not exit by itself or never started.
int WaitCommand(const CommandProcess& process);

/// A whole run: the exit status and both outputs.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};
CommandRun RunCommand(const std::vector<std::string>& arguments, const std::filesystem::path& outputs);

/// A file's text; empty when it cannot be read.
std::string FileText(const std::filesystem::path& file);

} // namespace Longshot::App
