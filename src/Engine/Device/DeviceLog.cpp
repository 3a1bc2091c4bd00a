/*
 * Turns each logged line into a LogEntry and hands it at once to the registered sinks; the log
 * keeps no lines itself. The shortcuts for the log types and the short Write end in the
 * four-argument Write, which calls the sinks in order of their tokens while holding the log's
 * mutex. LogCapture is such a sink: it stores copies in its own list under a second mutex, so its
 * entries can be read while other threads write.
 */
#include "Engine/Device/DeviceLog.h"

#include <algorithm>
#include <map>

namespace Engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::map<std::uint64_t, DeviceLog::Sink> sinks;
    // Not reset by RemoveAllSinks, so an old token cannot remove a later sink.
    std::uint64_t next = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string_view ToString(LogType type) {
    switch (type) {
    case LogType::Log:
        return "Log";
    case LogType::Warning:
        return "Warning";
    case LogType::Error:
        return "Error";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}

void DeviceLog::Write(LogType type, std::string_view message) { Write(type, message, {}, {}); }

void DeviceLog::Write(LogType type, std::string_view message, std::string_view tag, std::string_view context) {
    auto& state = State();
    // Copies the text before taking the lock; the entry owns its strings, so a copy kept by a sink
    // outlives the caller's views.
    LogEntry entry{type, std::string(message), std::string(tag), std::string(context)};
    std::lock_guard lock(state.mutex);
    for (auto& [token, sink] : state.sinks) {
        sink(entry);
    }
}

void DeviceLog::Log(std::string_view message) { Write(LogType::Log, message); }
void DeviceLog::Warning(std::string_view message) { Write(LogType::Warning, message); }
void DeviceLog::Error(std::string_view message) { Write(LogType::Error, message); }
void DeviceLog::Exception(std::string_view message) { Write(LogType::Exception, message); }
void DeviceLog::Exception(const std::exception& error) { Write(LogType::Exception, error.what()); }

std::uint64_t DeviceLog::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto token = state.next++;
    state.sinks.emplace(token, std::move(sink));
    return token;
}

void DeviceLog::RemoveSink(std::uint64_t token) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(token);
}

void DeviceLog::RemoveAllSinks() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.clear();
}

LogCapture::LogCapture() {
    // The sink may be called from another thread before the constructor returns; mutex_ and
    // entries_ already exist by then. It holds this, so the object must stay at its address.
    token_ = DeviceLog::AddSink([this](const LogEntry& entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    });
}

// RemoveSink waits for the log's mutex, so a Write still calling this sink finishes before the
// members are destroyed.
LogCapture::~LogCapture() { DeviceLog::RemoveSink(token_); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) {
        out.push_back(entry.message);
    }
    return out;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& entry : entries_) {
        if (entry.type == type) {
            out.push_back(entry.message);
        }
    }
    return out;
}

// Count locks mutex_, so Contains must not hold it.
bool LogCapture::Contains(std::string_view message) const { return Count(message) > 0; }

bool LogCapture::ContainsPart(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& entry) { return entry.message.find(part) != std::string::npos; });
}

std::size_t LogCapture::Count(std::string_view message) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [&](const LogEntry& entry) { return entry.message == message; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace Engine
