/*
 * Checks the logging helpers that take the logging object itself and derive the log tag from it.
 * Plain objects are tagged with their class name, engine objects with their own name, and
 * exceptions with a source, class or context name. Each test calls the helpers and then reads the
 * captured entries for tag, context, text and type. Disabled severities and null objects or
 * loggers must leave no entry.
 */
#include "Foundation/Logging/Extensions.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Device/DeviceLog.h"
#include "Foundation/FreshProcess.h"
#include "Foundation/Logging/LogTestSupport.h"

namespace ExtensionsTestTypes {

// The type's name is part of the test: it is the expected tag and also the key used in the logger
// configuration.
struct LevelUtility {};

struct Screen {
    // The virtual destructor makes the type polymorphic, so its runtime class can be found through
    // a base reference.
    virtual ~Screen() = default;
};
struct WinScreen : Screen {};

// Counts how often its text is built.
struct Costly {
    // A pointer to an outside counter, so that ToString can stay const and copies of the object
    // still count in the same place.
    int* built;
    std::string ToString() const {
        ++*built;
        return "costly";
    }
};

struct SaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
    // Supplies the tag for exceptions that name their origin; SaveError logs under this text and
    // not under its class name.
    std::string Source() const { return "PlayerDataManager"; }
};

} // namespace ExtensionsTestTypes

namespace {

namespace Ext = QuillmereGames::Logging::Extensions;
using namespace QuillmereGames::Logging;
using namespace ExtensionsTestTypes;
using Engine::LogType;
using LongshotTests::FormattedLine;
using LongshotTests::Line;
using LongshotTests::SceneThing;

class ExtensionsTest : public LongshotTests::FreshProcess {
protected:
    Engine::LogCapture capture;

    // Reports a failure if there is not exactly one entry, and returns an empty entry when there
    // is none, since front on an empty list is undefined.
    Engine::LogEntry Only() {
        auto entries = capture.Entries();
        EXPECT_EQ(entries.size(), 1u);
        return entries.empty() ? Engine::LogEntry() : entries.front();
    }
};

struct Written {
    std::string tag;
    std::string context;
    std::string message;
    LogType type;
};

TEST_F(ExtensionsTest, PlainObjectsLogUnderTheirClassNameAndEngineObjectsUnderTheirOwnName) {
    LevelUtility utility;
    SceneThing player{"Player"};
    WinScreen win;
    // The reference has the base type, yet the expected tag is WinScreen: the name comes from the
    // object's actual class.
    const Screen& screen = win;
    Ext::Info(utility, "started");
    Ext::Info(player, "started");
    Ext::Warn(screen, "shown");
    Ext::Error(&win, "closed");
    // Fatal has no log type of its own here. It is written as an error whose text is marked with
    // "[!]".
    Ext::Fatal(&player, "lost");
    std::vector<Written> expected = {
        {"LevelUtility", "", Line("started"), LogType::Log},    {"Player", "Player", Line("started"), LogType::Log},
        {"WinScreen", "", Line("shown"), LogType::Warning},     {"WinScreen", "", Line("closed"), LogType::Error},
        {"Player", "Player", Line("[!] lost"), LogType::Error},
    };
    auto entries = capture.Entries();
    // A fatal check, because the loop indexes the expected list by the position of the captured
    // entries.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].tag, expected[i].tag) << i;
        EXPECT_EQ(entries[i].context, expected[i].context) << i;
        EXPECT_EQ(entries[i].message, expected[i].message) << i;
        EXPECT_EQ(entries[i].type, expected[i].type) << i;
    }
}

TEST_F(ExtensionsTest, EngineObjectsWithFormatsAndOtherContexts) {
    SceneThing hawk{"Hawk"};
    SceneThing nest{"Nest"};
    Ext::DebugFormat(hawk, "Flew {0} m", 40);
    // With two objects the first gives the tag and the second the context, so the entry is tagged
    // Hawk but points to Nest.
    Ext::Warn(hawk, nest, "Landed");
    Ext::ErrorFormat(hawk, &nest, "Lost {0}", "prey");
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, FormattedLine("Flew 40 m"));
    EXPECT_EQ(entries[0].context, "Hawk");
    EXPECT_EQ(entries[1].tag, "Hawk");
    EXPECT_EQ(entries[1].context, "Nest");
    EXPECT_EQ(entries[2].message, FormattedLine("Lost prey"));
    EXPECT_EQ(entries[2].tag, "Hawk");
    EXPECT_EQ(entries[2].context, "Nest");
}

TEST_F(ExtensionsTest, PlainObjectsWithAContext) {
    LevelUtility utility;
    SceneThing station{"Station 2"};
    Ext::Info(utility, station, "Arrived");
    // The number is formatted into the text without trailing zeros: 1.5 becomes "1.5 s".
    Ext::WarnFormat(utility, station, "Late by {0} s", 1.5);
    Ext::Error(utility, station, "Blocked");
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.tag, "LevelUtility");
        EXPECT_EQ(entry.context, "Station 2");
    }
    EXPECT_EQ(entries[1].message, FormattedLine("Late by 1.5 s"));
    EXPECT_EQ(entries[2].type, LogType::Error);
}

TEST_F(ExtensionsTest, AGivenLoggerWithAContextAndAnEmptyLoggerWritingNothing) {
    auto logger = LogManager::GetLogger("Lumara-Applovin");
    SceneThing banner{"Banner"};
    Ext::Warn(logger, banner, "[UNITBANNERAD] Load failed");
    // The helpers accept a raw logger pointer as well as a shared one; the empty logger is tried
    // in both forms too.
    Ext::InfoFormat(logger.get(), banner, "[UNITBANNERAD] Revenue {0}", 0.25);
    std::shared_ptr<ILog> none;
    Ext::Error(none, banner, "dropped");
    Ext::ErrorFormat(static_cast<ILog*>(nullptr), banner, "dropped {0}", 1);
    auto entries = capture.Entries();
    // Four calls but two entries: the calls on the empty shared pointer and on the null pointer
    // wrote nothing and did not fail.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].tag, "Lumara-Applovin");
    EXPECT_EQ(entries[0].message, Line("[UNITBANNERAD] Load failed"));
    EXPECT_EQ(entries[0].context, "Banner");
    EXPECT_EQ(entries[1].message, FormattedLine("[UNITBANNERAD] Revenue 0.25"));
}

TEST_F(ExtensionsTest, ExceptionsLogFatalUnderTheirSourceOrTheContext) {
    // This type offers no Source, so the class name logic_error, without its namespace, becomes
    // the tag.
    Ext::Log(std::logic_error("bad state"), "Gave up");
    Ext::Log(SaveError("disk full"), "Save failed");
    SceneThing armory{"Armory"};
    // A context object takes precedence here: the tag is Armory and not runtime_error.
    Ext::Log(std::runtime_error("no skin"), "Equip failed", armory);
    auto entries = capture.Entries();
    // Each exception gives two entries, first the fatal message and then the exception's own text,
    // so three calls make six. Even positions hold the messages and odd ones the exceptions.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].tag, "logic_error");
    EXPECT_EQ(entries[0].message, Line("[!] Gave up"));
    EXPECT_EQ(entries[0].type, LogType::Error);
    EXPECT_EQ(entries[1].type, LogType::Exception);
    EXPECT_EQ(entries[1].message, "bad state");
    EXPECT_EQ(entries[2].tag, "PlayerDataManager");
    EXPECT_EQ(entries[3].message, "disk full");
    EXPECT_EQ(entries[4].tag, "Armory");
    EXPECT_EQ(entries[4].context, "Armory");
    // The context object is attached to the message only; the exception entry that follows has
    // none.
    EXPECT_EQ(entries[5].context, "");
}

TEST_F(ExtensionsTest, ADisabledSeverityBuildsNoText) {
    // The configuration is stored before anything is logged under this name. It sets the limit to
    // Error, so Info falls below it while Error still passes.
    Engine::Assets::Put("Config/LoggerConfig", nlohmann::json{{"Loggers", {{"LevelUtility", "Error"}}}});
    int built = 0;
    Costly costly{&built};
    LevelUtility utility;
    Ext::Info(utility, costly);
    // The counter shows that the text is not built at all, which is more than the missing entry
    // alone would prove.
    EXPECT_EQ(built, 0);
    Ext::Error(utility, costly);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(Only().message, Line("costly"));
}

TEST_F(ExtensionsTest, ANullEngineObjectWritesNothing) {
    // A typed null pointer: the helper sees an engine object type but has no object to take a name
    // from, so it must drop the message.
    const SceneThing* missing = nullptr;
    Ext::Info(missing, "dropped");
    Ext::WarnFormat(missing, "dropped {0}", 1);
    EXPECT_TRUE(capture.Entries().empty());
}

} // namespace
