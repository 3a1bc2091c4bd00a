#pragma once
// What every subcommand sets up before the system runs, and takes down after: the data folder
// (held against other runs for the session's whole life), where the device log goes, the network
// state and the random seed.

#include <cstdint>
#include <cstdio>

#include "AppOptions.h"
#include "Engine/Storage/FolderLock.h"

namespace Longshot::App {

class AppSession {
public:
    /// The data folder's lock file.
    static constexpr const char* LockFileName = "longshot.lock";
    /// The device log without --verbose, in the data folder.
    static constexpr const char* LogFileName = "longshot.log";
    /// A log above LogRotationBytes at the start is kept under this name (replacing an older one)
    /// and a new log begins.
    static constexpr const char* RotatedLogFileName = "longshot.log.1";
    static constexpr std::uintmax_t LogRotationBytes = 1024 * 1024;

    /// Throws EnvironmentError with a one-line reason, the system's among it, when the data folder
    /// cannot be used, locked or written, or the log cannot be written, and when another run holds
    /// the folder ("another longshot is using the data folder <dir>"); then nothing in the folder
    /// was touched. Temporary files that a killed run left in the folder are removed once the
    /// folder is held.
    explicit AppSession(const AppOptions& options);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    const AppOptions& Options() const { return options_; }

private:
    void RemoveLeftovers() const;

    AppOptions options_;
    // Taken before the session touches anything in the folder; declared before the log file so
    // that it is given up last.
    Engine::FolderLock folderLock_;
    std::FILE* logFile_ = nullptr;
    std::uint64_t sinkToken_ = 0;
};

} // namespace Longshot::App
