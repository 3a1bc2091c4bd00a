/*
 * Runs the player data startup against both kinds of store and checks what it decides about the
 * session, what it writes and what it logs on failure. A test first arranges the configuration and
 * whatever an earlier run would have left, then calls Start, and afterwards compares the live
 * state with a store reopened through Saved. Arranging has to come before Start, because a second
 * Initialize on an initialized manager changes nothing. The live store and the saved one can
 * differ until a save happens, and many of the checks rest on that difference. Storage faults are
 * injected and cleared around the calls that should fail.
 */
#include "Foundation/Startup/PlayerDataManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/StorageFaults.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Runtime/GlobalEventsManager.h"
#include "Foundation/Startup/DottedVersion.h"
#include "Foundation/Startup/GameInitializeManager.h"
#include "Foundation/Startup/PlayerData.h"
#include "Foundation/Storage/Cofferly.h"
#include "Foundation/Storage/CofferlyUtils.h"
#include "StartupTestSupport.h"

namespace QuillmereGames {
namespace {

using LongshotTests::FormattedLine;
using LongshotTests::Line;
using nlohmann::json;
using Result = InitializationResult;

/// A version below the running one, and the running one's first two components.
struct Versions {
    // The later members are computed from this one, so the declaration order matters. A running
    // version of 2.3.1 would give 2.3 as shortened and 3.0.0 as newer.
    std::string running = Engine::Device::Version();
    DottedVersion parsed = *DottedVersion::Parse(running);
    std::string older = "0.0";
    std::string shortened = std::to_string(parsed.major) + "." + std::to_string(parsed.minor);
    std::string newer = std::to_string(parsed.major + 1) + ".0.0";
};

class PlayerDataManagerTest : public LongshotTests::StartupFixture, public ::testing::WithParamInterface<DataType> {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        ASSERT_TRUE(DottedVersion::Parse(versions.running)) << "the running version is dotted";
        // The update cases rely on 0.0 being lower than the running version, so this is checked
        // before they use it.
        ASSERT_GT(*DottedVersion::Parse(versions.running), *DottedVersion::Parse(versions.older));
        UseConfig();
    }

    // Writes the configuration for the store kind under test. SetUp calls it without auto-save; a
    // test that wants auto-save calls it again before Start, since the setting is expected to be
    // in place when the manager initializes.
    void UseConfig(bool autoSave = false) {
        PutGameConfig(json{{"DataType", static_cast<int>(GetParam())}, {"AutoSave", autoSave}});
    }

    std::string Id() const { return PlayerDataManager::StoreId(GetParam()); }

    /// The store as a later run opens it from what is saved now.
    std::shared_ptr<Cofferly> Saved() const {
        // Opens a separate store object on each call, so it shows what reached storage and not
        // what the manager holds in memory.
        return GetParam() == DataType::PersistentData ? Cofferly::PersistentPath(Id(), {}, false)
                                                      : Cofferly::PlayerPrefs(Id(), {}, false);
    }

    /// What an earlier run left: the given entries, saved.
    void Previously(const std::string& appVersion, bool firstSession) const {
        // Starts from what is already saved and adds the two entries. A failed assertion in here
        // ends just this helper, not the calling test.
        auto store = Saved();
        store->Set("AppVersion", appVersion);
        store->Set("FirstSession", firstSession);
        ASSERT_TRUE(store->Save());
    }

    /// Puts `raw` where the store is kept, as if an earlier run had written it.
    void PutStored(const std::string& raw) const {
        // Bypasses the store classes so that the content can be something they would not produce.
        // The file is written in one call, while the preference value is set and then saved
        // explicitly.
        if (GetParam() == DataType::PersistentData) {
            ASSERT_TRUE(Engine::Files::WriteAtomic(CofferlyUtils::GetPersistentPath(Id()), std::string_view(raw)));
        } else {
            ASSERT_TRUE(Engine::Preferences::SetString(Id(), raw));
            ASSERT_TRUE(Engine::Preferences::Save());
        }
    }

    // Reads the state right after Initialize returns, so the tests depend on the outcome being
    // settled by then.
    static Result Start() {
        PlayerDataManager::Instance().Initialize();
        return PlayerDataManager::Instance().State();
    }

    Versions versions;
};

// Each parameterized test runs once per store kind. GoogleTest accepts only letters, digits and
// underscores in these name suffixes, and they must be unique.
INSTANTIATE_TEST_SUITE_P(BothStores, PlayerDataManagerTest,
                         ::testing::Values(DataType::PlayerPrefs, DataType::PersistentData),
                         [](const auto& info) { return Utilities::EnumName(info.param); });

TEST_P(PlayerDataManagerTest, AFreshInstallIsTheFirstSessionAndRecordsTheRunningVersion) {
    ASSERT_EQ(Start(), Result::Initialized);
    EXPECT_TRUE(PlayerDataManager::IsReady());
    EXPECT_TRUE(PlayerData::FirstSession());
    EXPECT_FALSE(PlayerData::IsGameUpdated());
    EXPECT_EQ(PlayerData::PreviousVersion(), "");
    EXPECT_EQ(PlayerDataManager::Get<std::string>("AppVersion", ""), versions.running);
    // The stored entry is already false while FirstSession still answers true: the entry is
    // prepared for the next run, and the answer for this session is kept apart from it.
    EXPECT_FALSE(PlayerDataManager::Get<bool>("FirstSession", true));

    PlayerDataManager::Save();
    const auto saved = Saved();
    EXPECT_EQ(saved->Get<std::string>("AppVersion", ""), versions.running);
    EXPECT_FALSE(saved->Get<bool>("FirstSession", true));
}

TEST_P(PlayerDataManagerTest, TheStoreLivesWhereTheDataTypeSays) {
    ASSERT_EQ(Start(), Result::Initialized);
    PlayerDataManager::Save();
    if (GetParam() == DataType::PersistentData) {
        EXPECT_EQ(Id(), "playerData");
        EXPECT_TRUE(std::filesystem::exists(data->Path() / "playerData.cofferly"));
        // The other location is checked as well, so writing to both stores would fail the test.
        EXPECT_FALSE(Engine::Preferences::HasKey("com.fernhollow.longshot_playerData"));
    } else {
        EXPECT_EQ(Id(), "com.fernhollow.longshot_playerData");
        EXPECT_TRUE(Engine::Preferences::HasKey(Id()));
        EXPECT_FALSE(std::filesystem::exists(data->Path() / "playerData.cofferly"));
    }
}

// Covers the comparison between stored and running version. The previous version is reported just
// for an update; an equal or higher stored version leaves it empty. With 2.3.1 running, a stored
// 2.3 counts as an update, while 3.0.0 does not, yet is still overwritten with 2.3.1.
TEST_P(PlayerDataManagerTest, DecidesUpdatesFromTheStoredVersion) {
    struct Case {
        std::string stored;
        bool updated;
        std::string previous;
    };
    const Case cases[] = {
        {versions.older, true, versions.older},
        {"000.00", true, "0.0"},
        {versions.shortened, true, versions.shortened},
        {versions.running, false, ""},
        {versions.newer, false, ""},
    };
    for (const auto& c : cases) {
        // Each case needs its own start, because an initialized manager would not repeat the
        // version check. After the reset come a new data folder, the key phrase and the
        // configuration, and they must be in place before the earlier run's store is written.
        Engine::Runtime::ResetForTests();
        auto fresh = std::make_unique<Testing::TempDataFolder>();
        Encryptor::SetKeyPhrase(LongshotTests::StartupTestPhrase);
        UseConfig();
        Previously(c.stored, false);

        ASSERT_EQ(Start(), Result::Initialized) << c.stored;
        EXPECT_EQ(PlayerData::IsGameUpdated(), c.updated) << c.stored;
        EXPECT_EQ(PlayerData::PreviousVersion(), c.previous) << c.stored;
        EXPECT_FALSE(PlayerData::FirstSession()) << "written false by an earlier run";
        EXPECT_EQ(PlayerData::AppVersion(), versions.running) << "overwritten also on a downgrade";
    }
}

TEST_P(PlayerDataManagerTest, AnUpdateIsReportedToWhenFirstSessionDecided) {
    Previously(versions.older, false);
    std::vector<std::string> calls;
    // Registered before the start, so the callback has to be held until the player data is ready;
    // the empty list just below proves it was not answered early.
    GameInitializeManager::WhenFirstSessionDecided(
        [&calls](bool first, bool updated, const std::string& previous, bool decided) {
            calls.push_back(std::string(Utilities::BoolText(first)) + "," + std::string(Utilities::BoolText(updated)) +
                            "," + previous + "," + std::string(Utilities::BoolText(decided)));
        });
    EXPECT_TRUE(calls.empty()) << "waits for the player data";
    ASSERT_EQ(Start(), Result::Initialized);
    ASSERT_EQ(calls, std::vector<std::string>{"True,True," + versions.older + ",True"});

    GameInitializeManager::WhenFirstSessionDecided(
        [&calls](bool, bool, const std::string&, bool) { calls.push_back("again"); });
    EXPECT_EQ(calls.size(), 2u) << "answered at once once the player data is ready";
}

TEST_P(PlayerDataManagerTest, AReturningSessionIsNeitherFirstNorUpdated) {
    Previously(versions.running, false);
    ASSERT_EQ(Start(), Result::Initialized);
    EXPECT_FALSE(PlayerData::FirstSession());
    EXPECT_FALSE(PlayerData::IsGameUpdated());
    // Starts as true so that the false seen afterwards must have been written by the call.
    bool first = true;
    EXPECT_TRUE(PlayerData::TryGetFirstSession(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(PlayerData::SessionDecided());
}

// Three different causes must lead to the same undecided answer: not first, not updated, no
// previous version and decided false. Listeners are still called, so code waiting for the decision
// is not left hanging.
TEST_P(PlayerDataManagerTest, WhatCannotBeReadLeavesTheSessionUndecided) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"an unreadable store", [this] { PutStored("not a store at all"); }},
        {"a stored version that does not parse", [this] { Previously("1.2-beta", false); }},
        {"a stored version of another type",
         [this] {
             auto store = Saved();
             store->Set("AppVersion", std::int32_t{3});
             ASSERT_TRUE(store->Save());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::ResetForTests();
        auto fresh = std::make_unique<Testing::TempDataFolder>();
        Encryptor::SetKeyPhrase(LongshotTests::StartupTestPhrase);
        UseConfig();
        c.arrange();
        std::vector<std::string> calls;
        GameInitializeManager::WhenFirstSessionDecided([&calls](bool first, bool updated, const std::string& previous,
                                                                bool decided) {
            calls.push_back(std::string(Utilities::BoolText(first)) + "," + std::string(Utilities::BoolText(updated)) +
                            "," + previous + "," + std::string(Utilities::BoolText(decided)));
        });
        // The result is not compared here because it differs by case: the unparsable version still
        // ends as Initialized, while the unreadable store and the wrongly typed version end as
        // FailedToInitialize. IsReady holds in all three.
        Start();
        ASSERT_TRUE(PlayerDataManager::IsReady());
        EXPECT_EQ(calls, std::vector<std::string>{"False,False,,False"});
        EXPECT_FALSE(PlayerData::SessionDecided());
        // The call must set this to false even though it returns false, so a caller has to look at
        // the return value to tell an undecided session from a returning player.
        bool first = true;
        EXPECT_FALSE(PlayerData::TryGetFirstSession(first)) << "not known to be a returning player";
        EXPECT_FALSE(first);
    }
}

TEST_P(PlayerDataManagerTest, ASaveThatFailsAfterTheStartIsLoggedAsASaveFailure) {
    ASSERT_EQ(Start(), Result::Initialized);
    PlayerData::Level(5);
    Engine::LogCapture log;
    // One fault function serves both stores: the failing preference write hits the preferences
    // store and the failing rename hits the file store.
    Engine::StorageFaults::Set([](Engine::StorageStep step, const std::filesystem::path&) {
        return step == Engine::StorageStep::PreferenceWrite || step == Engine::StorageStep::Rename;
    });
    PlayerDataManager::Save();
    Engine::StorageFaults::Clear();
    EXPECT_TRUE(log.Contains(FormattedLine("Error saving cofferly: Unknown")));
    EXPECT_FALSE(log.ContainsPart("Error loading cofferly")) << "the start is long over";

    // The level was not lost with the failed save. It stayed in memory, so a second save without
    // the fault brings the 5 to storage.
    log.Clear();
    PlayerDataManager::Save();
    EXPECT_FALSE(log.ContainsPart("Error saving cofferly"));
    EXPECT_EQ(Saved()->Get<std::uint64_t>("Level", 0), 5u);
}

// With auto-save the version check writes during Start, so the fault strikes inside
// initialization. The start must still succeed, since the data could be read, and the log must
// name saving and not loading as the failed step.
TEST_P(PlayerDataManagerTest, AFailedSaveOfTheVersionCheckIsASaveFailureToo) {
    UseConfig(true);
    Engine::LogCapture log;
    Engine::StorageFaults::Set([](Engine::StorageStep step, const std::filesystem::path&) {
        return step == Engine::StorageStep::PreferenceWrite || step == Engine::StorageStep::Rename;
    });
    const Result result = Start();
    Engine::StorageFaults::Clear();
    EXPECT_EQ(result, Result::Initialized) << "the store was read; only its writing failed";
    EXPECT_TRUE(log.Contains(FormattedLine("Error saving cofferly: Unknown")));
    EXPECT_FALSE(log.ContainsPart("Error loading cofferly"));
}

// The version check changes the open store in memory, and the saved copy gains AppVersion when the
// global save event is raised.
TEST_P(PlayerDataManagerTest, WithoutAutoSaveTheVersionCheckWaitsForTheGlobalSaveEvent) {
    ASSERT_EQ(Start(), Result::Initialized);
    EXPECT_FALSE(Saved()->Has("AppVersion"));
    GlobalEventsManager::Save().Raise();
    EXPECT_EQ(Saved()->Get<std::string>("AppVersion", ""), versions.running);
}

TEST_P(PlayerDataManagerTest, WithAutoSaveEveryWriteIsSavedAndTheGlobalEventIsNotNeeded) {
    UseConfig(true);
    ASSERT_EQ(Start(), Result::Initialized);
    // With auto-save on, the manager does not subscribe to the global save event, as its writes
    // reach storage by themselves.
    EXPECT_EQ(GlobalEventsManager::Save().SubscriberCount(), 0u);
    EXPECT_EQ(Saved()->Get<std::string>("AppVersion", ""), versions.running);
    PlayerData::Level(7);
    EXPECT_EQ(Saved()->Get<std::uint64_t>("Level", 0), 7u);
}

TEST_P(PlayerDataManagerTest, LevelIsAnUnsignedSixtyFourBitValueThatDefaultsToOne) {
    ASSERT_EQ(Start(), Result::Initialized);
    EXPECT_EQ(PlayerData::Level(), 1u);
    // The value is 4294967297, one more than 32 bits can hold plus one. Cut to 32 bits it would
    // become 1, which is also the default, so the comparison would expose a narrowing anywhere on
    // the way.
    PlayerData::Level(0x1'0000'0001ULL);
    EXPECT_EQ(PlayerData::Level(), 0x1'0000'0001ULL);
    EXPECT_EQ(PlayerDataManager::Store()->Get<std::uint64_t>("Level", 0), 0x1'0000'0001ULL);
    // An entry is read back with the type it was stored with; asking for another integer type
    // throws instead of converting or returning the default.
    EXPECT_THROW(PlayerDataManager::Get<std::int32_t>("Level", 0), CofferlyTypeMismatch);
}

TEST_P(PlayerDataManagerTest, GameKeysGoThroughGetSetHasAndRemove) {
    ASSERT_EQ(Start(), Result::Initialized);
    // Reading with a default does not create the entry, as the Has check after it confirms.
    EXPECT_EQ(PlayerDataManager::Get<std::int32_t>("MYLevel", 4), 4);
    EXPECT_FALSE(PlayerDataManager::Has("MYLevel"));
    PlayerDataManager::Set<std::int32_t>("MYLevel", 12);
    PlayerDataManager::Set("name", "hunter");
    EXPECT_TRUE(PlayerDataManager::Has("MYLevel"));
    EXPECT_EQ(PlayerDataManager::Get<std::int32_t>("MYLevel", 4), 12);
    EXPECT_EQ(PlayerDataManager::Get("name", ""), "hunter");

    PlayerData::SaveManually();
    PlayerDataManager::Remove("MYLevel");
    EXPECT_FALSE(PlayerDataManager::Has("MYLevel"));
    EXPECT_EQ(Saved()->Get<std::int32_t>("MYLevel", 0), 12) << "removed in memory until the next save";
    PlayerDataManager::Save();
    EXPECT_FALSE(Saved()->Has("MYLevel"));
}

// Without an open store, reads return the caller's default and writes are dropped, with one error
// logged per call. The expected list follows the order of the calls, and its last line comes from
// Level, which falls back to 1.
TEST_P(PlayerDataManagerTest, BeforeTheStoreIsOpenEveryAccessLogsAndDoesNothing) {
    Engine::LogCapture log;
    EXPECT_EQ(PlayerDataManager::Get<std::int32_t>("coins", 5), 5);
    PlayerDataManager::Set<std::int32_t>("coins", 9);
    EXPECT_FALSE(PlayerDataManager::Has("coins"));
    PlayerDataManager::Remove("coins");
    PlayerDataManager::Save();
    EXPECT_EQ(PlayerData::Level(), 1u);
    EXPECT_EQ(log.Messages(Engine::LogType::Error), (std::vector<std::string>{
                                                        Line("Cofferly is null, returning defaultValue for coins"),
                                                        Line("Cofferly is null, couldn't save coins"),
                                                        Line("Cofferly is null, returning false for coins"),
                                                        Line("Cofferly is null, couldn't remove coins"),
                                                        Line("Cofferly is null, couldn't save cofferly"),
                                                        Line("Cofferly is null, returning defaultValue for Level"),
                                                    }));
    EXPECT_EQ(PlayerDataManager::Store(), nullptr);
}

TEST_P(PlayerDataManagerTest, FirstSessionBeforeTheStoreIsOpenIsAnError) {
    bool first = true;
    EXPECT_FALSE(PlayerData::TryGetFirstSession(first));
    EXPECT_FALSE(first);
    // A try block is used so that the message text can be compared too. TryGetFirstSession reports
    // the same situation by returning false instead of throwing.
    try {
        (void)PlayerData::FirstSession();
        FAIL() << "FirstSession answered before initialization";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Attempted to access PlayerData.FirstSession before initialization!");
    }
}

// Content that can be reached but not decoded fails the start, yet an empty store is opened in its
// place. The next save then overwrites the unreadable content, here with a level of 3.
TEST_P(PlayerDataManagerTest, AnUnreadableStoreFailsTheStartButLeavesAnEmptyStoreThatReplacesIt) {
    PutStored("not a store at all");
    Engine::LogCapture log;
    ASSERT_EQ(Start(), Result::FailedToInitialize);
    EXPECT_TRUE(PlayerDataManager::IsReady());
    EXPECT_TRUE(log.Contains(FormattedLine("Error loading cofferly: CorruptedFile")));
    EXPECT_FALSE(PlayerData::FirstSession()) << "readable after a failed load";
    EXPECT_FALSE(PlayerData::IsGameUpdated());
    EXPECT_FALSE(PlayerDataManager::Has("AppVersion")) << "the version check does not run";

    PlayerData::Level(3);
    PlayerDataManager::Save();
    EXPECT_EQ(Saved()->Get<std::uint64_t>("Level", 0), 3u);
}

TEST_P(PlayerDataManagerTest, AVersionThatDoesNotParseDisablesTheDecision) {
    // The stored FirstSession is true on purpose: the session still answers false, and the entry
    // stays true because the version check writes nothing.
    Previously("1.2-beta", true);
    ASSERT_EQ(Start(), Result::Initialized);
    EXPECT_FALSE(PlayerData::FirstSession());
    EXPECT_FALSE(PlayerData::IsGameUpdated());
    EXPECT_EQ(PlayerData::AppVersion(), "1.2-beta") << "nothing is written";
    EXPECT_TRUE(PlayerDataManager::Get<bool>("FirstSession", false));
}

// The integer entry makes the version check throw after the store was opened. The start is
// reported as failed, but the store remains usable, so the level of 40 is still there.
TEST_P(PlayerDataManagerTest, AVersionStoredWithAnotherTypeFailsTheStartWithoutLosingTheStore) {
    auto store = Saved();
    store->Set("AppVersion", std::int32_t{3});
    store->Set("Level", std::uint64_t{40});
    ASSERT_TRUE(store->Save());
    Engine::LogCapture log;
    ASSERT_EQ(Start(), Result::FailedToInitialize);
    EXPECT_TRUE(log.ContainsPart("Initialization threw an exception."));
    EXPECT_EQ(PlayerData::Level(), 40u) << "the store stays open with what it held";
    EXPECT_FALSE(PlayerData::FirstSession());
}

TEST_P(PlayerDataManagerTest, ASecondInitializeReportsInitializedAndChangesNothing) {
    ASSERT_EQ(Start(), Result::Initialized);
    const auto store = PlayerDataManager::Store();
    // Serves as a marker: the first start set this entry to false, and a second version check
    // would do so again. The subscriber count of 1 shows that the save event was not subscribed to
    // twice.
    PlayerDataManager::Set<bool>("FirstSession", true);
    ASSERT_EQ(Start(), Result::Initialized);
    EXPECT_EQ(PlayerDataManager::Store(), store);
    EXPECT_TRUE(PlayerData::FirstSession());
    EXPECT_TRUE(PlayerDataManager::Get<bool>("FirstSession", false)) << "no second version check";
    EXPECT_EQ(GlobalEventsManager::Save().SubscriberCount(), 1u);
}

TEST_P(PlayerDataManagerTest, WithoutTheConfigurationNoStoreIsOpened) {
    // Takes away the configuration that SetUp has put in place. Once a start has failed this way,
    // FirstSession answers false instead of throwing as it does before initialization.
    Engine::Assets::Remove("Config/GameConfig");
    Engine::LogCapture log;
    ASSERT_EQ(Start(), Result::FailedToInitialize);
    EXPECT_TRUE(log.Contains(Line("GameConfig is missing (Config/GameConfig); the player data cannot be opened.")));
    EXPECT_EQ(PlayerDataManager::Store(), nullptr);
    EXPECT_FALSE(PlayerData::FirstSession());
}

// Not parameterized, because a folder standing in the way of the store can happen just with the
// file store.
class PlayerDataFileTest : public LongshotTests::StartupFixture {};

TEST_F(PlayerDataFileTest, AFileThatCannotBeReadIsLeftAloneAndNoStoreIsOpened) {
    PutGameConfig(json{{"DataType", "PersistentData"}});
    // A folder where the store's file should be: it exists but cannot be read as a file.
    const auto path = data->Path() / "playerData.cofferly";
    std::filesystem::create_directory(path);
    Engine::LogCapture log;
    PlayerDataManager::Instance().Initialize();
    EXPECT_EQ(PlayerDataManager::Instance().State(), Result::FailedToInitialize);
    EXPECT_TRUE(log.ContainsPart("Error loading cofferly: Unknown"));
    EXPECT_EQ(PlayerDataManager::Store(), nullptr);
    // With no store open this save has nothing to write, so the folder must survive it. Corrupted
    // content is treated differently: there an empty store takes over and replaces it.
    PlayerDataManager::Save();
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

} // namespace
} // namespace QuillmereGames
