#include "AppSession.h"

#include <stdexcept>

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

AppSession::AppSession(const AppOptions& options) : options_(options) {
    Engine::DataFolder::SetPath(options_.dataDir);
    if (auto created = Engine::DataFolder::EnsureExists(); !created) {
        throw std::runtime_error(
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
    std::FILE* target = stderr;
    if (!options_.verbose) {
        auto file = options_.dataDir / "longshot.log";
        logFile_ = std::fopen(file.c_str(), "a");
        if (logFile_ == nullptr) {
            throw std::runtime_error(fmt::format("cannot write the log file {}", file.string()));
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
