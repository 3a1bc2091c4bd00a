/*
 * Checks the exact entries a Logger leaves in the device log: type, tag, text, context and any
 * exception entry that follows. Most tests build a Logger directly, write through it and read the
 * fixture's capture afterwards. Loggers built without a level follow the static global level, so
 * tests that expect every line rely on it starting at Debug. The last tests change a level between
 * writes to show that it is looked up each time and not stored.
 */
#include "Foundation/Logging/Logger.h"
#include "Foundation/Logging/LogManager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Device/DeviceLog.h"
#include "Foundation/FreshProcess.h"
#include "Foundation/Logging/LogTestSupport.h"

namespace {

using namespace QuillmereGames::Logging;
using Engine::LogType;
using LongshotTests::FormattedLine;
using LongshotTests::Line;

class LoggerTest : public LongshotTests::FreshProcess {
protected:
    Engine::LogCapture capture;
};

// The expected text is the whole entry, including the identifier line and any marker.
struct SeverityCase {
    LogLevel severity;
    LogType type;
    std::string text;
};

TEST_F(LoggerTest, EachSeverityWritesItsEntryTypeAndText) {
    // The device log has fewer types than there are severities: Debug and Info share Log, Error
    // and Fatal share Error. The "[!] " marker is what still tells a Fatal entry from an Error
    // entry.
    const std::vector<SeverityCase> cases = {
        {LogLevel::Debug, LogType::Log, Line("hello")},       {LogLevel::Info, LogType::Log, Line("hello")},
        {LogLevel::Warn, LogType::Warning, Line("hello")},    {LogLevel::Error, LogType::Error, Line("hello")},
        {LogLevel::Fatal, LogType::Error, Line("[!] hello")},
    };
    Logger logger("Lumara");
    for (const auto& c : cases) {
        capture.Clear();
        logger.Write(c.severity, "hello", nullptr, {});
        auto entries = capture.Entries();
        // Asserted and not just expected, because entries[0] is read next and would be out of
        // bounds if nothing had been written.
        ASSERT_EQ(entries.size(), 1u) << static_cast<int>(c.severity);
        EXPECT_EQ(entries[0].type, c.type);
        EXPECT_EQ(entries[0].message, c.text);
        EXPECT_EQ(entries[0].tag, "Lumara");
        EXPECT_EQ(entries[0].context, "");
    }
}

TEST_F(LoggerTest, NamedOperationsWriteTheExactTexts) {
    Logger logger("Pellworth-Adjust");
    logger.Info("Initializing...");
    logger.Fatal("Crashed");
    logger.Warn(std::string("App is offline, will initialize again after being online."));
    // An empty message is still written, as an empty first line followed by the identifier.
    logger.Debug("");
    // Spelled out instead of built with Line, so a mistake in that helper cannot hide a wrong text
    // here.
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{
                                      "Initializing...\n[com.fernhollow.longshot]",
                                      "[!] Crashed\n[com.fernhollow.longshot]",
                                      "App is offline, will initialize again after being online.\n"
                                      "[com.fernhollow.longshot]",
                                      "\n[com.fernhollow.longshot]",
                                  }));
}

TEST_F(LoggerTest, FormattedLinesFillPlaceholdersAndEndWithABlank) {
    Logger logger("Zephyrine");
    // The first argument brings its own trailing space, so "Late " and "Initialization" join
    // correctly.
    logger.InfoFormat("{0}Initialization completed in {1} seconds.", "Late ", 0.5);
    logger.FatalFormat("Lost {0}", 3);
    // Off is just a value to print here and has no effect on filtering; enum arguments appear by
    // name.
    logger.ErrorFormat("Initialization failed with reason: {0}.", LogLevel::Off);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{
                                      FormattedLine("Late Initialization completed in 0.5 seconds."),
                                      FormattedLine("[!] Lost 3"),
                                      FormattedLine("Initialization failed with reason: Off."),
                                  }));
}

TEST_F(LoggerTest, AnExceptionFollowsItsLineAsAnExceptionEntryWithoutContext) {
    Logger logger("Cofferly");
    LongshotTests::SceneThing thing{"Store"};
    // One call gives two entries. The message comes first and carries the context; the exception
    // follows with its bare what() text, without context or identifier line.
    logger.Error("Save failed", std::runtime_error("disk full"), thing);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, LogType::Error);
    EXPECT_EQ(entries[0].message, Line("Save failed"));
    EXPECT_EQ(entries[0].context, "Store");
    EXPECT_EQ(entries[1].type, LogType::Exception);
    EXPECT_EQ(entries[1].message, "disk full");
    EXPECT_EQ(entries[1].context, "");
}

TEST_F(LoggerTest, MessagesOfAnyKindAreWrittenAsText) {
    Logger logger("Values");
    // Values are converted to text first, so true becomes "True". The LogLevel passed below is
    // likewise a message and does not change the severity of its line.
    logger.Info(true);
    logger.Info(0.1);
    logger.Info(LogLevel::Warn);
    logger.Info(42);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{Line("True"), Line("0.1"), Line("Warn"), Line("42")}));
}

TEST_F(LoggerTest, ContextGoesToTheDeviceLogBesideTheLine) {
    Logger logger("Game");
    LongshotTests::SceneThing deer{"Deer (3)"};
    logger.Warn("Escaped", deer);
    // With a format the context comes first, since everything after the format string fills
    // placeholders. It may be passed as a pointer or as a reference.
    logger.WarnFormat(&deer, "Ran {0} m", 12);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].context, "Deer (3)");
    EXPECT_EQ(entries[1].message, FormattedLine("Ran 12 m"));
    EXPECT_EQ(entries[1].context, "Deer (3)");
}

TEST_F(LoggerTest, TheLevelCallbackIsAskedOnEveryCheck) {
    LogLevel level = LogLevel::Debug;
    // The callback reads the local variable by reference, so that variable must outlive the
    // logger. Declaring it first ensures this.
    Logger logger("Switching", [&] { return level; });
    logger.Info("first");
    level = LogLevel::Error;
    // Dropped because the callback now answers Error, although the same logger wrote an Info line
    // a moment ago.
    logger.Info("second");
    EXPECT_FALSE(logger.IsInfoEnabled());
    EXPECT_TRUE(logger.IsErrorEnabled());
    EXPECT_EQ(logger.Level(), LogLevel::Error);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{Line("first")}));
}

TEST_F(LoggerTest, ALoggerWithoutLevelFollowsTheGlobalLevelAtOnce) {
    Logger logger("Follower");
    EXPECT_EQ(logger.Level(), LogLevel::Debug);
    // Changed after the logger was built, so the next Level() call must read the global value
    // again. Error then falls below Fatal and is dropped.
    LogManager::GlobalLevel(LogLevel::Fatal);
    EXPECT_EQ(logger.Level(), LogLevel::Fatal);
    logger.Error("dropped");
    logger.Fatal("kept");
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{Line("[!] kept")}));
}

TEST_F(LoggerTest, ApplicationIdentifierIsThePackageName) {
    EXPECT_EQ(Logger::ApplicationIdentifier(), "com.fernhollow.longshot");
}

} // namespace
