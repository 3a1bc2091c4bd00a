#pragma once
// The device log: what the phone's system log would show. Every line of the system that is not
// written through a named logger ends here, and so do the named loggers' lines in the end.
// Thread-safe; sinks run on the thread that writes, under the log's lock, so a sink must not
// write to the log itself.

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception };

std::string_view ToString(LogType type);

struct LogEntry {
    LogEntry() = default;
    LogEntry(LogType entryType, std::string entryMessage, std::string entryTag = {}, std::string entryContext = {})
        : type(entryType), message(std::move(entryMessage)), tag(std::move(entryTag)),
          context(std::move(entryContext)) {}

    LogType type = LogType::Log;
    std::string message;
    /// Who wrote the line (a named logger's name); empty for lines written straight to the log.
    std::string tag;
    /// The name of the object the line is about; empty when it is about none.
    std::string context;
};

class DeviceLog {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Log(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Exception(const std::exception& error);
    static void Write(LogType type, std::string_view message);
    /// A line tagged with its writer and, when given, the object it is about.
    static void Write(LogType type, std::string_view message, std::string_view tag, std::string_view context = {});

    /// Adds a sink that sees every later entry; returns a token for RemoveSink.
    static std::uint64_t AddSink(Sink sink);
    static void RemoveSink(std::uint64_t token);
    /// Removes every sink (the reset between tests).
    static void RemoveAllSinks();
};

/// Collects device-log entries for the lifetime of the object; tests read what was written.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages() const;
    /// Messages of one type only, in order.
    std::vector<std::string> Messages(LogType type) const;
    /// True when some entry's message is exactly `message`.
    bool Contains(std::string_view message) const;
    /// True when some entry's message contains `part`.
    bool ContainsPart(std::string_view part) const;
    /// How many entries' messages are exactly `message`.
    std::size_t Count(std::string_view message) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    std::uint64_t token_ = 0;
};

} // namespace Engine
