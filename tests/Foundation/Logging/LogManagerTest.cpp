/*
 * Checks how a global level, a per-logger level and a JSON configuration together decide which
 * entries reach the device log. The tests obtain loggers from LogManager or build them directly,
 * write through them, and compare what the fixture's capture holds. Tests that need a
 * configuration put it in place before asking for a logger. The global level is static and no test
 * here restores it, so the fixture tests rely on starting afresh. A recording ILog shows what
 * happens when the log behind the interface is not a Logger.
 */
#include "Foundation/Logging/LogManager.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/FreshProcess.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Logging/LoggerConfig.h"

namespace {

using namespace QuillmereGames::Logging;
using Engine::LogType;
using LongshotTests::FormattedLine;
using LongshotTests::Line;

// Ordered from least to most severe, which fixes the letter order in expectations such as "DIWEF".
// Off is left out because it serves here as a threshold, not as a severity to write at.
constexpr std::array Severities = {LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error, LogLevel::Fatal};

// One letter per severity that was written: D I W E F.
std::string WrittenLetters(Logger& logger, Engine::LogCapture& capture) {
    std::string letters;
    for (auto severity : Severities) {
        // Clearing before each write means that a non-empty capture can only come from the
        // severity just tried. It also discards whatever the caller had collected, so read
        // captured messages before calling this helper.
        capture.Clear();
        logger.Write(severity, "x", nullptr, {});
        if (!capture.Entries().empty()) {
            // The five names start with different letters, so one letter is enough to identify the
            // severity.
            letters += QuillmereGames::Utilities::EnumName(severity).front();
        }
    }
    // Keeps the entry of the last severity from leaking into the caller's next assertion.
    capture.Clear();
    return letters;
}

class LogManagerTest : public LongshotTests::FreshProcess {
protected:
    Engine::LogCapture capture;

    // Wraps the name and level pairs as {"Loggers": {...}} and stores them under the path of
    // LoggerConfig. The tests call it before their first GetLogger.
    static void ConfigureLoggers(nlohmann::json loggers) {
        Engine::Assets::Put(LoggerConfig::ResourcePath, nlohmann::json{{"Loggers", std::move(loggers)}});
    }
};

// None of these names is configured, so each logger falls back to the global level, and Debug lets
// all five letters through.
TEST_F(LogManagerTest, WithoutConfigurationEverySeverityOfEveryLoggerIsWritten) {
    EXPECT_EQ(LogManager::GlobalLevel(), LogLevel::Debug);
    for (const char* name : {"Lumara", "Pellworth-Firebase", "LevelUtility"}) {
        auto logger = LogManager::GetLogger(name);
        EXPECT_EQ(WrittenLetters(*logger, capture), "DIWEF") << name;
    }
}

TEST_F(LogManagerTest, ConfiguredLoggersKeepTheirLevelAndOthersFollowTheGlobalLevel) {
    // Levels can be given by name or by number. The number 3 acts as Error, so "Numbered" writes
    // "EF", while "Off" writes nothing at all.
    ConfigureLoggers({{"Quiet", "Warn"}, {"Silent", "Off"}, {"Numbered", 3}});
    EXPECT_EQ(WrittenLetters(*LogManager::GetLogger("Quiet"), capture), "WEF");
    EXPECT_EQ(WrittenLetters(*LogManager::GetLogger("Silent"), capture), "");
    EXPECT_EQ(WrittenLetters(*LogManager::GetLogger("Numbered"), capture), "EF");
    EXPECT_EQ(WrittenLetters(*LogManager::GetLogger("Unlisted"), capture), "DIWEF");
    // A level callback given later does not replace the configured level.
    auto quiet = LogManager::GetLogger("Quiet", [] { return LogLevel::Debug; });
    EXPECT_EQ(quiet->Level(), LogLevel::Warn);
}

TEST_F(LogManagerTest, RaisingTheGlobalLevelSilencesEvenADebugLogger) {
    ConfigureLoggers({{"Chatty", "Debug"}});
    auto chatty = LogManager::GetLogger("Chatty");
    // The logger was obtained before this call, so the new global level has to reach loggers that
    // already exist. Warn lies below Error and is dropped although the logger itself admits Debug.
    LogManager::GlobalLevel(LogLevel::Error);
    chatty->Warn("dropped");
    chatty->Error("kept");
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{Line("kept")}));
}

TEST_F(LogManagerTest, GetLoggerGivesTheSameLoggerAndIgnoresALaterLevelCallback) {
    auto first = LogManager::GetLogger("Tuckery", [] { return LogLevel::Error; });
    auto second = LogManager::GetLogger("Tuckery", [] { return LogLevel::Debug; });
    // Compares the pointers, so equality means one shared object and not merely two loggers with
    // the same name.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Level(), LogLevel::Error);
    EXPECT_EQ(second->Name(), "Tuckery");
}

TEST_F(LogManagerTest, AnUnreadableConfigurationCountsAsAbsentAndIsReported) {
    // "Loud" is not a level name, so the configuration cannot be read. The logger then behaves as
    // an unconfigured one and follows the global level.
    ConfigureLoggers({{"Broken", "Loud"}});
    auto broken = LogManager::GetLogger("Broken");
    // Counted before WrittenLetters runs, because that helper clears the capture and the report
    // would be lost.
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
    EXPECT_EQ(WrittenLetters(*broken, capture), "DIWEF");
}

// One combination of levels; written holds the letters of the severities that pass both, and is
// empty when none does.
struct LevelRow {
    LogLevel global;
    LogLevel logger;
    const char* written;
};

// Global level x logger level -> the severities written.
TEST_F(LogManagerTest, LevelTable) {
    using L = LogLevel;
    const std::vector<LevelRow> table = {
        {L::Debug, L::Debug, "DIWEF"}, {L::Debug, L::Info, "IWEF"}, {L::Debug, L::Warn, "WEF"},
        {L::Debug, L::Error, "EF"},    {L::Debug, L::Fatal, "F"},   {L::Debug, L::Off, ""},
        {L::Info, L::Debug, "IWEF"},   {L::Info, L::Info, "IWEF"},  {L::Info, L::Warn, "WEF"},
        {L::Info, L::Error, "EF"},     {L::Info, L::Fatal, "F"},    {L::Info, L::Off, ""},
        {L::Warn, L::Debug, "WEF"},    {L::Warn, L::Info, "WEF"},   {L::Warn, L::Warn, "WEF"},
        {L::Warn, L::Error, "EF"},     {L::Warn, L::Fatal, "F"},    {L::Warn, L::Off, ""},
        {L::Error, L::Debug, "EF"},    {L::Error, L::Info, "EF"},   {L::Error, L::Warn, "EF"},
        {L::Error, L::Error, "EF"},    {L::Error, L::Fatal, "F"},   {L::Error, L::Off, ""},
        {L::Fatal, L::Debug, "F"},     {L::Fatal, L::Info, "F"},    {L::Fatal, L::Warn, "F"},
        {L::Fatal, L::Error, "F"},     {L::Fatal, L::Fatal, "F"},   {L::Fatal, L::Off, ""},
        {L::Off, L::Debug, ""},        {L::Off, L::Info, ""},       {L::Off, L::Warn, ""},
        {L::Off, L::Error, ""},        {L::Off, L::Fatal, ""},      {L::Off, L::Off, ""},
    };
    for (const auto& row : table) {
        LogManager::GlobalLevel(row.global);
        // Built directly instead of through GetLogger, which would hand back the first "Table"
        // logger for every row and ignore the later levels.
        Logger logger("Table", row.logger);
        const std::string expected = row.written;
        EXPECT_EQ(WrittenLetters(logger, capture), expected)
            << "global " << static_cast<int>(row.global) << " logger " << static_cast<int>(row.logger);
        // The enabled checks and the LogManager checks agree with what is written.
        for (auto severity : Severities) {
            // A severity counts as written when its initial occurs in the expected letters: for
            // "WEF", Warn is found and Info is not.
            const bool written =
                expected.find(QuillmereGames::Utilities::EnumName(severity).front()) != std::string::npos;
            EXPECT_EQ(logger.IsEnabled(severity), written);
            // Method returns an optional that is empty for a disabled severity, so callers can
            // skip building the message.
            EXPECT_EQ(LogManager::Method(&logger, severity).has_value(), written);
        }
        EXPECT_EQ(logger.IsDebugEnabled(), expected.find('D') != std::string::npos);
        EXPECT_EQ(logger.IsInfoEnabled(), expected.find('I') != std::string::npos);
        EXPECT_EQ(logger.IsWarnEnabled(), expected.find('W') != std::string::npos);
        EXPECT_EQ(logger.IsErrorEnabled(), expected.find('E') != std::string::npos);
        EXPECT_EQ(logger.IsFatalEnabled(), expected.find('F') != std::string::npos);
    }
}

// An ILog that is not a Logger, recording what reaches it.
class RecordingLog final : public ILog {
public:
    // Holds one text per call in order of arrival, starting with the name of the operation that
    // was reached.
    std::vector<std::string> calls;
    LogLevel Level() const override { return LogLevel::Debug; }
    void Debug(const FormatArg& m) override { calls.push_back("Debug " + m.Text()); }
    // The Debug overloads also record the exception text and the filled format, because the tests
    // compare those. The other severities record less.
    void Debug(const FormatArg& m, const std::exception& e) override {
        calls.push_back("Debug " + m.Text() + " " + e.what());
    }
    void DebugFormat(std::string_view f, std::span<const FormatArg> a) override {
        calls.push_back("DebugFormat " + QuillmereGames::Utilities::Format(f, a));
    }
    void Info(const FormatArg& m) override { calls.push_back("Info " + m.Text()); }
    void Info(const FormatArg& m, const std::exception&) override { calls.push_back("Info " + m.Text()); }
    void InfoFormat(std::string_view, std::span<const FormatArg>) override { calls.push_back("InfoFormat"); }
    void Warn(const FormatArg& m) override { calls.push_back("Warn " + m.Text()); }
    void Warn(const FormatArg& m, const std::exception&) override { calls.push_back("Warn " + m.Text()); }
    void WarnFormat(std::string_view, std::span<const FormatArg>) override { calls.push_back("WarnFormat"); }
    void Error(const FormatArg& m) override { calls.push_back("Error " + m.Text()); }
    void Error(const FormatArg& m, const std::exception&) override { calls.push_back("Error " + m.Text()); }
    void ErrorFormat(std::string_view, std::span<const FormatArg>) override { calls.push_back("ErrorFormat"); }
    void Fatal(const FormatArg& m) override { calls.push_back("Fatal " + m.Text()); }
    void Fatal(const FormatArg& m, const std::exception&) override { calls.push_back("Fatal " + m.Text()); }
    void FatalFormat(std::string_view, std::span<const FormatArg>) override { calls.push_back("FatalFormat"); }
    bool IsDebugEnabled() const override { return true; }
    // The one disabled severity, in deliberate conflict with Level() returning Debug. A check that
    // derived its answer from the level would wrongly offer an Info method.
    bool IsInfoEnabled() const override { return false; }
    bool IsWarnEnabled() const override { return true; }
    bool IsErrorEnabled() const override { return true; }
    bool IsFatalEnabled() const override { return true; }
};

TEST_F(LogManagerTest, ChecksFollowTheLoggersOwnEnabledAnswers) {
    RecordingLog log;
    EXPECT_TRUE(LogManager::Debug(log).has_value());
    EXPECT_FALSE(LogManager::Info(log).has_value());
    // The cast gives the null a type and so selects the pointer overload. A null log yields no
    // method.
    EXPECT_FALSE(LogManager::Debug(static_cast<ILog*>(nullptr)).has_value());
    auto method = LogManager::Warn(log);
    ASSERT_TRUE(method.has_value());
    EXPECT_EQ(method->Level(), LogLevel::Warn);
}

TEST_F(LogManagerTest, ALogMethodWritesAtItsSeverityAndContextsOnlyThroughALogger) {
    RecordingLog log;
    LongshotTests::SceneThing thing{"Jeep"};
    auto debug = LogManager::Debug(log);
    ASSERT_TRUE(debug.has_value());
    debug->Call("plain");
    debug->Call("with", std::runtime_error("error"));
    debug->CallFormat("{0}+{1}", 1, 2);
    // A context object can only be passed on by a Logger. With any other ILog these three calls
    // write nothing, not even the message without its context, so "ignored" is absent from the
    // recorded calls.
    debug->Call(thing, "ignored");
    debug->Call(thing, "ignored", std::runtime_error("error"));
    debug->CallFormat(thing, "ignored {0}", 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro arguments.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Debug plain", "Debug with error", "DebugFormat 1+2"}));

    auto logger = LogManager::GetLogger("Safari");
    auto warn = LogManager::Warn(*logger);
    ASSERT_TRUE(warn.has_value());
    // The same kind of call through a real Logger keeps the context, and the entry carries the
    // instance name of the object.
    warn->Call(thing, "Stuck");
    warn->CallFormat(thing, "Stuck at {0}", 2);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, LogType::Warning);
    EXPECT_EQ(entries[0].message, Line("Stuck"));
    EXPECT_EQ(entries[0].context, "Jeep");
    EXPECT_EQ(entries[1].message, FormattedLine("Stuck at 2"));
    EXPECT_EQ(entries[1].context, "Jeep");
}

TEST(LoggerConfigTest, ReadsLevelsByNameOrNumberAndRejectsOthers) {
    // Accepts both spellings of a level; the number 4 is read as Fatal.
    auto config = nlohmann::json{{"Loggers", {{"A", "Info"}, {"B", 4}}}}.get<LoggerConfig>();
    EXPECT_EQ(config.Loggers.at("A"), LogLevel::Info);
    EXPECT_EQ(config.Loggers.at("B"), LogLevel::Fatal);
    // A missing "Loggers" key is no error and gives an empty map.
    EXPECT_TRUE(nlohmann::json::object().get<LoggerConfig>().Loggers.empty());
    // The number 6 lies outside the accepted levels.
    EXPECT_THROW((nlohmann::json{{"Loggers", {{"A", 6}}}}.get<LoggerConfig>()), std::invalid_argument);
    // Level names are case-sensitive, so "info" does not match "Info".
    EXPECT_THROW((nlohmann::json{{"Loggers", {{"A", "info"}}}}.get<LoggerConfig>()), std::invalid_argument);
    // A braced list with one string becomes a JSON array, not an object, so there are no names to
    // map to levels.
    EXPECT_THROW((nlohmann::json{{"Loggers", {"A"}}}.get<LoggerConfig>()), std::invalid_argument);
}

TEST(AddToLoggerConfigAttributeTest, LevelsDefaultToConsoleInfoOnly) {
    AddToLoggerConfigAttribute plain("AdIdUtility");
    // Error is passed only as the last level, so finding it in ReportLogLevel proves which
    // argument fills that field.
    AddToLoggerConfigAttribute module("Lumara", LogLevel::Info, LogLevel::Info, LogLevel::Error);
    EXPECT_EQ(plain.Name, "AdIdUtility");
    // When no levels are given, the first setting is Info and the other two are Off.
    EXPECT_EQ(plain.LoggerSettings, (LoggerSettings{LogLevel::Info, LogLevel::Off, LogLevel::Off}));
    EXPECT_EQ(module.LoggerSettings.ReportLogLevel, LogLevel::Error);
    EXPECT_EQ(module.LoggerSettings.FileLogLevel, LogLevel::Info);
}

} // namespace
