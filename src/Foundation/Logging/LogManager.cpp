/*
 * Keeps one registry of loggers by name, a global level, and the check that turns a logger and a
 * severity into a callable method. The first use of the registry loads the configuration and adds
 * its loggers; later lookups return those or create new ones on demand. A process reset empties
 * the registry, so the next use loads the configuration again.
 */
#include "Foundation/Logging/LogManager.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/ProcessState.h"
#include "Foundation/Logging/LoggerConfig.h"

namespace QuillmereGames::Logging {

namespace {

struct Registry {
    // Worker threads log too, so the map is locked; no logger code runs under the lock.
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Logger>, std::less<>> loggers;
    std::atomic<bool> started{false};
    std::atomic<LogLevel> globalLevel{LogLevel::Debug};
};

void Reset(Registry& registry) {
    std::lock_guard lock(registry.mutex);
    // Callers holding a shared_ptr keep their old logger alive, but the same name gives a new one
    // after the reset.
    registry.loggers.clear();
    registry.globalLevel.store(LogLevel::Debug);
    registry.started.store(false);
}

Registry& Raw() {
    static Registry registry;
    static const bool registered = [] {
        Engine::ProcessState::Register("Foundation.LogManager", [] { Reset(registry); });
        return true;
    }();
    (void)registered;
    return registry;
}

// The registry as it is after its first use: the configured loggers are in place.
Registry& Started() {
    auto& registry = Raw();
    if (registry.started.load(std::memory_order_acquire)) {
        return registry;
    }
    // Loaded outside the lock: the asset registry may write to the device log.
    auto config = Engine::Assets::Load<LoggerConfig>(LoggerConfig::ResourcePath);
    std::lock_guard lock(registry.mutex);
    // Tested again under the lock: two threads may both load the configuration, but only the first
    // to get here applies it.
    if (!registry.started.load(std::memory_order_relaxed)) {
        registry.globalLevel.store(LogLevel::Debug);
        if (config) {
            for (const auto& [name, level] : config->Loggers) {
                registry.loggers.try_emplace(name, std::make_shared<Logger>(name, level));
            }
        }
        // Stored last, with release, so a thread that sees true on the unlocked path also sees the
        // configured loggers.
        registry.started.store(true, std::memory_order_release);
    }
    return registry;
}

} // namespace

std::shared_ptr<Logger> LogManager::GetLogger(std::string_view name, Logger::LevelFunc levelFunc) {
    auto& registry = Started();
    std::lock_guard lock(registry.mutex);
    // An existing logger wins and levelFunc is then ignored; it matters only for the call that
    // creates the name.
    if (auto it = registry.loggers.find(name); it != registry.loggers.end()) {
        return it->second;
    }
    auto logger = std::make_shared<Logger>(std::string(name), std::move(levelFunc));
    registry.loggers.emplace(std::string(name), logger);
    return logger;
}

LogLevel LogManager::GlobalLevel() {
    return Started().globalLevel.load(std::memory_order_relaxed);
}

void LogManager::GlobalLevel(LogLevel level) {
    Started().globalLevel.store(level, std::memory_order_relaxed);
}

std::optional<LogMethod> LogManager::Method(ILog* logger, LogLevel severity) {
    if (logger == nullptr) {
        return std::nullopt;
    }
    bool enabled = false;
    switch (severity) {
    case LogLevel::Debug:
        enabled = logger->IsDebugEnabled();
        break;
    case LogLevel::Info:
        enabled = logger->IsInfoEnabled();
        break;
    case LogLevel::Warn:
        enabled = logger->IsWarnEnabled();
        break;
    case LogLevel::Error:
        enabled = logger->IsErrorEnabled();
        break;
    case LogLevel::Fatal:
        enabled = logger->IsFatalEnabled();
        break;
    // Off is a threshold, not a severity to write at, so it yields no method.
    case LogLevel::Off:
        break;
    }
    if (!enabled) {
        return std::nullopt;
    }
    return LogMethod(*logger, severity);
}

} // namespace QuillmereGames::Logging
