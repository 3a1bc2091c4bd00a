#pragma once
// What every subcommand sets up before the system runs, and takes down after: the data folder,
// where the device log goes, the network state and the random seed.

#include <cstdint>
#include <cstdio>

#include "AppOptions.h"

namespace Longshot::App {

class AppSession {
public:
    /// The device log without --verbose, in the data folder.
    static constexpr const char* LogFileName = "longshot.log";
    /// A log above LogRotationBytes at the start is kept under this name (replacing an older one)
    /// and a new log begins.
    static constexpr const char* RotatedLogFileName = "longshot.log.1";
    static constexpr std::uintmax_t LogRotationBytes = 1024 * 1024;

    /// Throws EnvironmentError with a one-line reason, the system's among it, when the data folder
    /// cannot be used or written, or the log cannot be written.
    explicit AppSession(const AppOptions& options);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    const AppOptions& Options() const { return options_; }

private:
    AppOptions options_;
    std::FILE* logFile_ = nullptr;
    std::uint64_t sinkToken_ = 0;
};

} // namespace Longshot::App
