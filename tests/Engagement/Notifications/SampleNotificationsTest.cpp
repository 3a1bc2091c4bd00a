/*
 * Drives the game's reminder schedule through the simulated notification center: a pause fills the
 * center and the module's store, and a resume empties both. As a rule a test starts the module,
 * sets the local clock and only then switches the paused state, because the delivery times are
 * worked out from the clock at the pause. Results are read from both ends, the center's pending
 * list and recorded calls on one side, the stored records and log lines on the other. The
 * remaining tests cover the first-session flag across a restart, remote values written over a
 * single reminder, and the shipped texts per language.
 */
#include "Engagement/Notifications/SampleNotifications.h"

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BelvinTestSupport.h"
#include "Foundation/Runtime/PauseStateManager.h"
#include "UI/Localization/Polyglen.h"

namespace LongshotTests::Notifications {
namespace {

using QuillmereGames::PauseStateManager;
using QuillmereGames::BelvinModule::InvariantGeneral;
using QuillmereGames::BelvinModule::RemoteNotification;
using QuillmereGames::BelvinModule::SampleNotifications;

// The id of reminder A. B to G follow without a gap, so the tests reach them by adding 1 to 6.
constexpr std::int32_t FirstId = 1001;

class SampleNotificationsTest : public BelvinFixture {
protected:
    // Set in the constructor because the fixture's SetUp already launches the game, and a launch
    // with the flag off removes the schedule's asset.
    SampleNotificationsTest() { withSchedule = true; }

    /// The schedule's ids, A to G, as shipped.
    static std::vector<std::int32_t> ShippedIds() {
        return {FirstId, FirstId + 1, FirstId + 2, FirstId + 3, FirstId + 4, FirstId + 5, FirstId + 6};
    }

    // Reads a language file into a map from key to text. Each line is split at its first " = ", so
    // "Key = a = b" gives "a = b" for "Key". Lines without the separator or with an empty key are
    // skipped, the first of two equal keys wins, and a file that can't be opened gives an empty
    // map.
    static std::map<std::string, std::string> LanguageFile(const std::string& code) {
        std::map<std::string, std::string> texts;
        std::ifstream file(Engine::Assets::ContentRoot() / "StreamingAssets" / "Languages" / (code + ".txt"));
        std::string line;
        while (std::getline(file, line)) {
            const auto equals = line.find(" = ");
            if (equals != std::string::npos && equals > 0) {
                texts.emplace(line.substr(0, equals), line.substr(equals + 3));
            }
        }
        return texts;
    }
};

// One row of the pause table: the local time of the pause and the delivery times expected from it.
struct PauseCase {
    const char* name;
    LocalTime pause;
    /// None: refused by the delivery window.
    std::optional<LocalTime> a;
    LocalTime b;
    LocalTime c;
    /// Time of day of D to G.
    std::chrono::minutes evening;
};

TEST_F(SampleNotificationsTest, APauseSchedulesTheSevenInTheirWindows) {
    // In these rows B and the weekly reminders take the pause's time of day, held between 19:00
    // and 21:00: 20:00 stays, 02:00 rises to 19:00 and 23:30 drops to 21:00. C is held between
    // 16:30 and 18:00 in the same way, two days on. A is due three hours after the pause: 13:15 is
    // accepted, while 23:00, 05:00 and 02:30 lie outside the configured hours of 7 to 22.
    const PauseCase cases[] = {
        {"10:15", At(10h, 15min), At(13h, 15min), At(19h, 0min, 1), At(16h, 30min, 2), 19h},
        {"20:00", At(20h), std::nullopt, At(20h, 0min, 1), At(18h, 0min, 2), 20h},
        {"02:00", At(2h), std::nullopt, At(19h, 0min, 1), At(16h, 30min, 2), 19h},
        {"23:30", At(23h, 30min), std::nullopt, At(21h, 0min, 1), At(18h, 0min, 2), 21h},
    };
    for (const PauseCase& pause : cases) {
        SCOPED_TRACE(pause.name);
        // Gives the row a new, empty notification center but keeps the data folder, so the store's
        // size checked below also shows that the previous row's records don't pile up.
        Restart();
        log.Clear();
        Start();
        ASSERT_EQ(Belvin::Instance().State().Value(), InitializationResult::Initialized);
        // Has to come after the restart, because a launch puts the clock back to 10:00.
        SetLocalNow(pause.pause);
        PauseStateManager::Paused().Value(true);

        const auto pending = android->Pending();
        std::map<std::int32_t, LocalTime> expected;
        if (pause.a) {
            expected[FirstId] = *pause.a;
        }
        expected[FirstId + 1] = pause.b;
        expected[FirstId + 2] = pause.c;
        for (int week = 1; week <= 4; ++week) {
            // D to G come one per week at the same time of day: week 1 is id 1004 on 17 June, week
            // 4 is id 1007 on 8 July.
            expected[FirstId + 2 + week] = At(0h, pause.evening, 7 * week);
        }
        std::map<std::int32_t, LocalTime> fired;
        for (const auto& [id, notification] : pending) {
            fired[id] = notification.fireTime;
        }
        // Comparing whole maps catches a missing reminder, an extra one and a wrong time alike.
        EXPECT_EQ(fired, expected);
        EXPECT_EQ(Belvin::ScheduledNotifications().size(), expected.size());
        // The time worked out for A is logged even when the window then refuses it.
        EXPECT_EQ(log.Count("A: " + InvariantGeneral(pause.pause + 3h)), 1u);
        EXPECT_EQ(log.Count("B: " + InvariantGeneral(pause.b)), 1u);
        // Checked in both directions: the refusal must be logged when A is refused and must be
        // absent when it is accepted.
        EXPECT_EQ(HasLine("Notification 1001 won't be scheduled due to invalid delivery date: " +
                          InvariantGeneral(pause.pause + 3h)),
                  !pause.a.has_value());
    }
}

TEST_F(SampleNotificationsTest, EachReminderCarriesItsIdAsTheOpenedEventAndTheGameIcons) {
    Start();
    // At 10:15 A falls due at 13:15, inside the window, so all seven are pending.
    SetLocalNow(At(10h, 15min));
    PauseStateManager::Paused().Value(true);
    const auto pending = android->Pending();
    ASSERT_EQ(pending.size(), 7u);
    for (const auto& [id, notification] : pending) {
        EXPECT_EQ(notification.intentData,
                  R"({"Name":"notification_opened","Parameters":{"notification_id":)" + std::to_string(id) + "}}");
        EXPECT_EQ(notification.smallIcon, "icon_0");
        EXPECT_EQ(notification.largeIcon, "icon_1");
        EXPECT_FALSE(notification.repeatInterval.has_value());
    }
    EXPECT_TRUE(Belvin::IsReportedEventName("notification_opened"));
}

TEST_F(SampleNotificationsTest, AResumeCancelsAllSevenEvenWhenOneWasRefused) {
    Start();
    SetLocalNow(At(20h));
    PauseStateManager::Paused().Value(true);
    // A would be due at 23:00 and is refused, which leaves six.
    ASSERT_EQ(android->Pending().size(), 6u);
    // Drops the calls made by the pause, so that the list below holds only what the resume did.
    android->ClearRecord();
    log.Clear();
    PauseStateManager::Paused().Value(false);
    std::vector<std::string> expected;
    for (const std::int32_t id : ShippedIds()) {
        expected.push_back("CancelScheduledNotification(" + std::to_string(id) + ")");
        EXPECT_TRUE(HasLine("Canceled Notification ID: " + std::to_string(id)));
    }
    std::vector<std::string> cancels;
    for (const auto& call : android->Calls()) {
        if (call.rfind("Cancel", 0) == 0) {
            cancels.push_back(call);
        }
    }
    // The order counts too: A to G, each cancelled once, including A, which was never pending. Any
    // other call starting with "Cancel" would also fail the comparison.
    EXPECT_EQ(cancels, expected);
    EXPECT_TRUE(android->Pending().empty());
    EXPECT_TRUE(Belvin::ScheduledNotifications().empty());
}

TEST_F(SampleNotificationsTest, RepeatedPausesLeaveOneRecordPerId) {
    Start();
    SetLocalNow(At(10h));
    // A loss of focus and a pause both report paused; each schedules the seven again.
    for (int round = 0; round < 3; ++round) {
        SampleNotifications::OnPause(false, true);
    }
    // A multiset keeps duplicates, so a second record for an id shows up here; a plain set would
    // hide it.
    std::multiset<std::int32_t> ids;
    for (const auto& notification : Belvin::ScheduledNotifications()) {
        ids.insert(notification.Id);
    }
    const auto shipped = ShippedIds();
    EXPECT_EQ(ids, std::multiset<std::int32_t>(shipped.begin(), shipped.end()));
}

TEST_F(SampleNotificationsTest, PausesDoNothingWhileTheModuleIsNotReady) {
    // Has to precede Start, since the launch in SetUp left the permission allowed and the module's
    // outcome depends on it.
    android->SetPermissionStatus(PermissionStatus::DeniedDontAskAgain);
    Start();
    ASSERT_EQ(Belvin::Instance().State().Value(), InitializationResult::FailedToInitialize);
    android->ClearRecord();
    PauseStateManager::Paused().Value(true);
    PauseStateManager::Paused().Value(false);
    EXPECT_TRUE(android->Calls().empty());
    EXPECT_FALSE(log.ContainsPart("A: "));
}

TEST_F(SampleNotificationsTest, TheFirstStartOnADeviceWritesFirstSessionOnce) {
    EXPECT_TRUE(SampleNotifications::FirstSession());
    Start();
    EXPECT_FALSE(SampleNotifications::FirstSession());
    // The default of 1 tells a stored 0 from a missing entry.
    EXPECT_EQ(Engine::Preferences::GetInt("FirstSession", 1), 0);
    // The stored flag is already cleared, yet this run still counts as the first session until the
    // program is launched again.
    EXPECT_TRUE(SampleNotifications::IsFirstSession());

    Restart();
    Start();
    EXPECT_EQ(Engine::Preferences::GetInt("FirstSession", 1), 0);
    EXPECT_FALSE(SampleNotifications::IsFirstSession());
}

TEST_F(SampleNotificationsTest, ARemoteEntryReplacesItsReminderAndABadOneLeavesIt) {
    const auto& fields = SampleNotifications::RemoteSettings();
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[0].marker.Name, "notificationA");
    EXPECT_EQ(fields[6].marker.Name, "notificationG");
    for (const auto& field : fields) {
        EXPECT_TRUE(field.marker.UseAsDefault);
        EXPECT_EQ(field.marker.ParserType, QuillmereGames::Parser::JSON);
    }
    SampleNotifications asset;
    EXPECT_TRUE(fields[1].write(asset, {{"id", 77}, {"title", "Hello"}, {"body", "There"}}));
    EXPECT_EQ(asset.NotificationB, (RemoteNotification{77, "Hello", "There"}));
    // An id given as text and a value that isn't an object are both refused. The read at the end
    // shows that neither attempt changed the id, title or body written before.
    EXPECT_FALSE(fields[1].write(asset, {{"id", "77"}}));
    EXPECT_FALSE(fields[1].write(asset, "text"));
    EXPECT_EQ(asset.NotificationB.id, 77);
    EXPECT_EQ(fields[1].read(asset), (nlohmann::json{{"id", 77}, {"title", "Hello"}, {"body", "There"}}));
}

TEST_F(SampleNotificationsTest, TheShippedRemindersHaveDistinctIdsAndTextsInEveryLanguage) {
    const auto asset = SampleNotifications::Asset();
    ASSERT_NE(asset, nullptr);
    const RemoteNotification* entries[] = {&asset->NotificationA, &asset->NotificationB, &asset->NotificationC,
                                           &asset->NotificationD, &asset->NotificationE, &asset->NotificationF,
                                           &asset->NotificationG};
    std::set<std::int32_t> ids;
    const auto english = LanguageFile("en");
    const auto turkish = LanguageFile("tr");
    for (const RemoteNotification* entry : entries) {
        ids.insert(entry->id);
        for (const std::string& key : {entry->title, entry->body}) {
            SCOPED_TRACE(key);
            // Stops the test before at() is reached, which would throw for a missing key.
            ASSERT_EQ(english.count(key), 1u);
            ASSERT_EQ(turkish.count(key), 1u);
            EXPECT_FALSE(english.at(key).empty());
            // Equal texts would mean that a language still shows the other one's wording.
            EXPECT_NE(english.at(key), turkish.at(key));
        }
    }
    EXPECT_EQ(ids.size(), 7u);
}

TEST_F(SampleNotificationsTest, TitlesAndBodiesAreShownInThePlayersLanguage) {
    using QuillmereGames::Localization::Polyglen;
    ASSERT_TRUE(Polyglen::IsReady());
    const auto asset = SampleNotifications::Asset();
    ASSERT_NE(asset, nullptr);
    const Notification built = SampleNotifications::Build(asset->NotificationA);
    // The expected text follows whichever language is active, so the test doesn't depend on the
    // device's setting.
    EXPECT_EQ(built.Title, LanguageFile(Polyglen::ActiveLanguageCode()).at("Notification_A_Title"));
    // A title that isn't a known key is shown as it stands.
    EXPECT_EQ(SampleNotifications::Build(RemoteNotification{3, "Plain title", "Plain body"}).Title, "Plain title");
}

} // namespace
} // namespace LongshotTests::Notifications
