#include "AppSession.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Core/Random.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Device/SystemLocale.h"
#include "Engine/Storage/DataFolder.h"

namespace Longshot::App {

AppSession::AppSession(const AppOptions& options) : options_(options) {
    Engine::DataFolder::SetPath(options_.dataDir);
    if (auto created = Engine::DataFolder::EnsureExists(); !created) {
        throw std::runtime_error(
            fmt::format("cannot use the data folder {}: {}", options_.dataDir.string(), created.error));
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
    // The phone reports the user's language; here the POSIX locale of the session does.
    Engine::Device::SetLanguage(Engine::SystemLocale::FromEnvironment());
    if (options_.offline) {
        Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    }
    if (options_.seed) {
        Engine::Random::SetSeed(*options_.seed);
    }
}

AppSession::~AppSession() {
    Engine::DeviceLog::RemoveSink(sinkToken_);
    if (logFile_ != nullptr) {
        std::fclose(logFile_);
    }
}

} // namespace Longshot::App
