#pragma once
// What every subcommand sets up before the system runs, and takes down after: the data folder,
// where the device log goes, the network state and the random seed.

#include <cstdint>
#include <cstdio>

#include "AppOptions.h"

namespace Longshot::App {

class AppSession {
public:
    /// Throws std::runtime_error with a one-line reason when the data folder cannot be used.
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
