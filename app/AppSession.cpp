#include "AppSession.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <fmt/format.h>

#include "AppErrors.h"
#include "Engine/Core/Random.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Device/SystemLocale.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Files.h"
#include "Foundation/Logging/LogManager.h"

namespace Longshot::App {

namespace {

// Why nothing can be written in `folder` (the system's reason), or empty when a file can be
// created there. Asked before anything is written, so that a folder that takes nothing fails the
// same way with or without the log file.
std::string WhyNotWritable(const std::filesystem::path& folder) {
    const auto probe = folder / fmt::format(".longshot-write-check-{}", ::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// A log above the limit is kept under the rotated name (an older one is replaced) and a new one begins.
void RotateLog(const std::filesystem::path& log) {
    std::error_code error;
    const auto size = std::filesystem::file_size(log, error);
    if (error || size <= AppSession::LogRotationBytes) {
        return;
    }
    const auto rotated = log.parent_path() / AppSession::RotatedLogFileName;
    std::filesystem::rename(log, rotated, error);
    if (error) {
        throw EnvironmentError(
            fmt::format("cannot move the log file {} to {}: {}", log.string(), rotated.string(), error.message()));
    }
}

} // namespace

AppSession::AppSession(const AppOptions& options) : options_(options) {
    Engine::DataFolder::SetPath(options_.dataDir);
    if (auto created = Engine::DataFolder::EnsureExists(); !created) {
        throw EnvironmentError(
            fmt::format("cannot use the data folder {}: {}", options_.dataDir.string(), created.error));
    }
    // Two runs on one folder would each write the stores with what they read, and one run's
    // saves would be lost; the second run stops before it reads or writes anything.
    folderLock_ = Engine::FolderLock::TryAcquire(options_.dataDir / LockFileName);
    if (folderLock_.State() == Engine::FolderLock::Outcome::Busy) {
        throw EnvironmentError(fmt::format("another longshot is using the data folder {}", options_.dataDir.string()));
    }
    if (!folderLock_.Held()) {
        throw EnvironmentError(
            fmt::format("cannot use the data folder {}: {}", options_.dataDir.string(), folderLock_.Error()));
    }
    if (const std::string reason = WhyNotWritable(options_.dataDir); !reason.empty()) {
        throw EnvironmentError(
            fmt::format("cannot write in the data folder {}: {}", options_.dataDir.string(), reason));
    }
    std::FILE* target = stderr;
    if (!options_.verbose) {
        const auto file = options_.dataDir / LogFileName;
        RotateLog(file);
        logFile_ = std::fopen(file.c_str(), "a");
        if (logFile_ == nullptr) {
            throw EnvironmentError(
                fmt::format("cannot write the log file {}: {}", file.string(), std::strerror(errno)));
        }
        target = logFile_;
    }
    sinkToken_ = Engine::DeviceLog::AddSink([target](const Engine::LogEntry& entry) {
        if (entry.tag.empty()) {
            fmt::print(target, "[{}] {}\n", Engine::ToString(entry.type), entry.message);
        } else {
            fmt::print(target, "[{}] {}: {}\n", Engine::ToString(entry.type), entry.tag, entry.message);
        }
        std::fflush(target);
    });
    RemoveLeftovers();
    // The phone reports the user's language; here the POSIX locale of the session does.
    Engine::Device::SetLanguage(Engine::SystemLocale::FromEnvironment());
    if (options_.offline) {
        Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    }
    if (options_.seed) {
        Engine::Random::SetSeed(*options_.seed);
    }
}

// A run killed between writing a temporary file and renaming it leaves the file behind for good
// (for the store settings, a complete unused pass phrase); under the lock no other run is writing.
void AppSession::RemoveLeftovers() const {
    const auto sweep = Engine::Files::RemoveLeftoverTemporaries(options_.dataDir);
    const auto logger = QuillmereGames::Logging::LogManager::GetLogger("AppSession");
    for (const auto& removed : sweep.removed) {
        logger->Debug(fmt::format("Removed the leftover temporary file {}", removed.string()));
    }
    for (const auto& error : sweep.errors) {
        logger->Warn(error);
    }
}

AppSession::~AppSession() {
    Engine::DeviceLog::RemoveSink(sinkToken_);
    if (logFile_ != nullptr) {
        std::fclose(logFile_);
    }
}

} // namespace Longshot::App
