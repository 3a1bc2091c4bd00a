/*
 * Exercises the scheduling of local notifications against a simulated Android phone with a driven
 * clock. A scheduled reminder has to pass the delivery window, be accepted by the phone and then
 * enter the stored list, so the tests compare the phone's pending notifications with that list and
 * with the log. The module starts once remote configuration has finished and the permission is
 * settled; before that, changes have no effect. Restart shows what outlives the process, and the
 * last tests cover the text form, the debugger and the remote settings.
 */
#include "Engagement/Notifications/Belvin.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BelvinTestSupport.h"
#include "Engagement/Notifications/AndroidNotificationPlatform.h"
#include "Foundation/Runtime/PauseStateManager.h"

namespace LongshotTests::Notifications {
namespace {

using QuillmereGames::FailureReason;
using QuillmereGames::BelvinModule::AndroidNotificationPlatform;
using QuillmereGames::BelvinModule::InvariantGeneral;

class BelvinTest : public BelvinFixture {};

TEST_F(BelvinTest, StartsWithTheAppChannelAndAnEmptyList) {
    Start();
    ASSERT_EQ(Belvin::Instance().State().Value(), InitializationResult::Initialized);
    const auto channels = android->Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "com.fernhollow.longshot_notifications");
    EXPECT_EQ(channels[0].name, "Longshot Notification Channel");
    EXPECT_EQ(channels[0].description, "Application local notifications");
    EXPECT_EQ(channels[0].importance, 3);
    EXPECT_FALSE(channels[0].enableVibration || channels[0].enableLights || channels[0].canShowBadge ||
                 channels[0].canBypassDnd);
    EXPECT_EQ(channels[0].lockScreenVisibility, 0);
    EXPECT_TRUE(android->Initialized());
    EXPECT_TRUE(Belvin::ScheduledNotifications().empty());
    EXPECT_NE(Belvin::Platform(), nullptr);
}

TEST_F(BelvinTest, WaitsForRemoteConfigurationWhateverItsOutcome) {
    Belvin::Instance().Initialize();
    // Remote configuration has not finished, so the module keeps waiting and does not touch the
    // phone, not even to create its channel.
    Settle(5);
    EXPECT_EQ(Belvin::Instance().State().Value(), InitializationResult::Initializing);
    EXPECT_TRUE(HasLine("Zephyrine is required for Belvin. Will continue after Zephyrine initialization"));
    EXPECT_TRUE(android->Calls().empty());

    // A failed remote configuration releases the wait just as a successful one does; the module
    // then runs on the settings it has.
    remoteConfig->Finish(InitializationResult::FailedToInitialize);
    Settle();
    EXPECT_EQ(Belvin::Instance().State().Value(), InitializationResult::Initialized);
}

struct DueCase {
    const char* name;
    std::chrono::hours hour;
    std::chrono::minutes minute;
    bool accepted;
};

TEST_F(BelvinTest, TheDeliveryWindowTakesBothBoundsAndRefusesEverythingOutside) {
    Start();
    // Covers both bounds and the minute next to each: 07:00 and 22:00 are inside, 06:59 and 22:01
    // are outside.
    const DueCase cases[] = {
        {"07:00", 7h, 0min, true},   {"22:00", 22h, 0min, true},  {"22:01", 22h, 1min, false},
        {"06:59", 6h, 59min, false}, {"13:30", 13h, 30min, true}, {"23:59", 23h, 59min, false},
    };
    std::int32_t id = 1;
    for (const DueCase& due : cases) {
        SCOPED_TRACE(due.name);
        Notification reminder = Reminder(id, At(due.hour, due.minute, 1));
        Belvin::ScheduleNotification(reminder, true);
        const auto ids = StoredIds();
        const bool stored = std::find(ids.begin(), ids.end(), id) != ids.end();
        EXPECT_EQ(stored, due.accepted);
        // List and phone have to agree: a refused reminder is in neither, an accepted one in both.
        EXPECT_EQ(android->Pending().count(id) == 1, due.accepted);
        EXPECT_EQ(HasLine("Notification " + std::to_string(id) + " won't be scheduled due to invalid delivery date: " +
                          InvariantGeneral(At(due.hour, due.minute, 1))),
                  !due.accepted);
        // This line is logged for refused reminders too, so it does not prove that anything was
        // scheduled; the invalid-date line above tells the cases apart.
        EXPECT_TRUE(HasLine("Scheduled Notification ID: " + std::to_string(id)));
        ++id;
    }
}

TEST_F(BelvinTest, TheDeliveryWindowReadsHoursAndMinutesAndIgnoresTheSeconds) {
    Start();
    struct SecondsCase {
        const char* name;
        LocalTime due;
        bool accepted;
    };
    // 22:00:59 reads as 22:00, the window's inclusive end; 06:59:59 reads as 06:59.
    const SecondsCase cases[] = {
        {"06:59:59", At(6h, 59min, 1) + 59s, false}, {"07:00:00", At(7h, 0min, 1), true},
        {"07:00:59", At(7h, 0min, 1) + 59s, true},   {"21:59:59", At(21h, 59min, 1) + 59s, true},
        {"22:00:00", At(22h, 0min, 1), true},        {"22:00:30", At(22h, 0min, 1) + 30s, true},
        {"22:00:59", At(22h, 0min, 1) + 59s, true},  {"22:01:00", At(22h, 1min, 1), false},
    };
    for (const SecondsCase& due : cases) {
        SCOPED_TRACE(due.name);
        // Asks the check directly first; the loop below then sends the same times through
        // scheduling, so that both ways are held to one reading of the window.
        EXPECT_EQ(Belvin::IsNotificationTimeInvalid(due.due), !due.accepted);
    }
    std::int32_t id = 1;
    for (const SecondsCase& due : cases) {
        SCOPED_TRACE(due.name);
        Notification reminder = Reminder(id, due.due);
        Belvin::ScheduleNotification(reminder, true);
        EXPECT_EQ(android->Pending().count(id) == 1, due.accepted);
        ++id;
    }
}

struct IntervalCase {
    const char* name;
    LocalTime now;
    bool accepted;
    LocalTime delivery;
};

TEST_F(BelvinTest, ADeliveryIntervalCountsFromTheMomentOfSchedulingAndSetsTheDate) {
    Start();
    // The refused case has to come first: it expects an empty list, which would no longer hold
    // once the other case has stored its reminder.
    const IntervalCase cases[] = {
        {"from 19:30", At(19h, 30min), false, At(22h, 30min)},
        {"from 18:59", At(18h, 59min), true, At(21h, 59min)},
    };
    std::int32_t id = 40;
    for (const IntervalCase& interval : cases) {
        SCOPED_TRACE(interval.name);
        SetLocalNow(interval.now);
        // The 12:00 given here is replaced. With a delay of 3 h, scheduling at 19:30 gives 22:30,
        // past the window's end, and scheduling at 18:59 gives 21:59, which is accepted.
        Notification reminder = Reminder(id, At(12h));
        reminder.SetDeliveryDelay(3h);
        Belvin::ScheduleNotification(reminder, true);
        // The computed date is written into the caller's own reminder, even when the reminder is
        // then refused.
        EXPECT_EQ(reminder.DeliveryDate, interval.delivery);
        const auto pending = android->Pending();
        ASSERT_EQ(pending.count(id) == 1, interval.accepted);
        if (interval.accepted) {
            EXPECT_EQ(pending.at(id).fireTime, interval.delivery);
            ASSERT_EQ(Belvin::ScheduledNotifications().size(), 1u);
            EXPECT_EQ(Belvin::ScheduledNotifications()[0].DeliveryDate, interval.delivery);
        } else {
            EXPECT_TRUE(Belvin::ScheduledNotifications().empty());
        }
        ++id;
    }
}

TEST_F(BelvinTest, WithoutOverrideAnIdIsStoredTwiceAndThePhoneKeepsTheNewestOverrideRemovesBoth) {
    Start();
    Notification first = Reminder(7, At(20h));
    Notification second = Reminder(7, At(21h));
    second.Title = "second";
    Belvin::ScheduleNotification(first, false);
    Belvin::ScheduleNotification(second, false);
    // Without override the list takes both records, while the phone holds one notification per id
    // and so keeps the later one.
    EXPECT_EQ(StoredIds(), (std::vector<std::int32_t>{7, 7}));
    ASSERT_EQ(android->Pending().size(), 1u);
    EXPECT_EQ(android->Pending().at(7).title, "second");

    Notification third = Reminder(7, At(19h));
    third.Title = "third";
    // With override, the records stored under the id are removed before the new one is added, so
    // the two entries shrink to one.
    Belvin::ScheduleNotification(third, true);
    ASSERT_EQ(Belvin::ScheduledNotifications().size(), 1u);
    EXPECT_EQ(Belvin::ScheduledNotifications()[0].Title, "third");
    EXPECT_TRUE(HasLine("Canceled Notification ID: 7"));
}

TEST_F(BelvinTest, BeforeTheModuleIsReadyChangesDoNothingAndLogNothing) {
    Belvin::Instance().Initialize();
    Notification reminder = Reminder(3, At(20h));
    // Discards what Initialize itself logged and called, so that the checks below see the effect
    // of the following calls alone.
    log.Clear();
    android->ClearRecord();
    Belvin::ScheduleNotification(reminder, true);
    Belvin::CancelNotification(3);
    Belvin::CancelAllScheduledNotifications();
    EXPECT_TRUE(android->Calls().empty());
    EXPECT_TRUE(BelvinLines().empty());
    EXPECT_TRUE(Belvin::ScheduledNotifications().empty());
    // Before the module is ready, validation answers false for any reminder, so false does not
    // prove that it was cancelled.
    EXPECT_FALSE(Belvin::ValidateNotification(reminder));
}

TEST_F(BelvinTest, CancellingRemovesFromThePhoneAndTheListAndValidationFollowsThePhone) {
    Start();
    Notification a = Reminder(1, At(20h));
    Notification b = Reminder(2, At(20h, 30min));
    Belvin::ScheduleNotification(a, true);
    Belvin::ScheduleNotification(b, true);
    EXPECT_TRUE(Belvin::ValidateNotification(a));

    Belvin::CancelNotification(a);
    // Validation asks whether the phone still has the notification pending; cancelling one id
    // leaves the other valid.
    EXPECT_FALSE(Belvin::ValidateNotification(a));
    EXPECT_TRUE(Belvin::ValidateNotification(b));
    EXPECT_EQ(StoredIds(), (std::vector<std::int32_t>{2}));

    Belvin::CancelAllScheduledNotifications();
    EXPECT_TRUE(HasLine("All notifications are canceled."));
    EXPECT_TRUE(android->Pending().empty());
    EXPECT_TRUE(Belvin::ScheduledNotifications().empty());
}

TEST_F(BelvinTest, ANotificationDeliveredOnTheDrivenClockIsNoLongerValidAndReachesTheReceivedEvent) {
    Start();
    std::vector<std::pair<std::int32_t, std::string>> heard;
    Belvin::NotificationReceived().Subscribe(
        [&heard](const std::int32_t& id, const std::string& data) { heard.emplace_back(id, data); });
    Notification reminder = Reminder(9, At(10h, 1min));
    Belvin::ScheduleNotification(reminder, true);
    // The reminder is due at 10:01. After 30 seconds it has not been delivered; the 40 further
    // seconds take the clock past that minute.
    Frames(30, 1.0);
    EXPECT_TRUE(heard.empty());
    Frames(40, 1.0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(9, OpenedPayload(9)));
    // Nothing was cancelled here: delivery alone takes the notification out of the pending ones,
    // and with that it stops being valid.
    EXPECT_FALSE(Belvin::ValidateNotification(reminder));
    EXPECT_EQ(android->Shade(), (std::vector<std::int32_t>{9}));
}

TEST_F(BelvinTest, StoredNotificationsSurviveARestart) {
    Start();
    Notification first = Reminder(11, At(20h, 15min, 2));
    first.Subtitle = "sub";
    first.SmallIcon = "icon_0";
    first.LargeIcon = "icon_1";
    first.ShowInForeground = true;
    first.SetRepeatInterval(24h);
    Notification second = Reminder(12, At(19h, 0min, 7));
    // Scheduling replaces the date above by the current time plus 3 h, and the snapshot taken
    // below already holds that computed date.
    second.SetDeliveryDelay(3h);
    Belvin::ScheduleNotification(first, true);
    Belvin::ScheduleNotification(second, true);
    const std::vector<Notification> before = Belvin::ScheduledNotifications();
    ASSERT_EQ(before.size(), 2u);

    Restart();
    Start();
    ASSERT_EQ(Belvin::Instance().State().Value(), InitializationResult::Initialized);
    // Compares whole records, so icons, intervals and the foreground flag have to survive storing
    // and reading as well as the ids.
    EXPECT_EQ(Belvin::ScheduledNotifications(), before);

    // The cancellation has to reach the store too, or id 11 would be back after the second
    // restart.
    Belvin::CancelNotification(11);
    Restart();
    Start();
    EXPECT_EQ(StoredIds(), (std::vector<std::int32_t>{12}));
}

TEST_F(BelvinTest, AStoredListThatDoesNotReadFailsTheStartAndIsLeftAsItWas) {
    {
        auto store = QuillmereGames::Cofferly::PlayerPrefs("Belvin", {}, false);
        // Puts a plain string where the module keeps its list, under the store and key names that
        // the error line quotes.
        store->Set("ScheduledNotifications", std::string("not a list"));
        ASSERT_TRUE(store->Save());
    }
    Start();
    EXPECT_EQ(Belvin::Instance().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Belvin::Instance().FailureReason(), FailureReason::Unknown);
    EXPECT_TRUE(HasLine("The stored list \"ScheduledNotifications\" of the store \"Belvin\" cannot be read."));
    auto store = QuillmereGames::Cofferly::PlayerPrefs("Belvin", {}, false);
    // The start fails instead of replacing the text with an empty list, so the stored content is
    // still there to be looked at.
    EXPECT_EQ(store->Get<std::string>("ScheduledNotifications"), "not a list");
}

struct PermissionCase {
    const char* name;
    PermissionStatus status;
    std::optional<PermissionStatus> promptAnswer;
    InitializationResult result;
    FailureReason reason;
    int prompts;
};

TEST_F(BelvinTest, ThePermissionDecidesTheStartAndARefusalAtThePromptStillStarts) {
    // The same denial counts differently by when it is given: at the prompt the module still
    // starts, but if it already stands at launch the start fails with Disabled and no prompt is
    // shown. A request still pending at launch fails in the same way.
    const PermissionCase cases[] = {
        {"allowed", PermissionStatus::Allowed, std::nullopt, InitializationResult::Initialized, FailureReason::Unknown,
         0},
        {"asked, allowed", PermissionStatus::NotRequested, PermissionStatus::Allowed, InitializationResult::Initialized,
         FailureReason::Unknown, 1},
        {"asked, denied", PermissionStatus::NotRequested, PermissionStatus::Denied, InitializationResult::Initialized,
         FailureReason::Unknown, 1},
        {"denied", PermissionStatus::Denied, std::nullopt, InitializationResult::FailedToInitialize,
         FailureReason::Disabled, 0},
        {"denied, do not ask", PermissionStatus::DeniedDontAskAgain, std::nullopt,
         InitializationResult::FailedToInitialize, FailureReason::Disabled, 0},
        {"request pending", PermissionStatus::RequestPending, std::nullopt, InitializationResult::FailedToInitialize,
         FailureReason::Disabled, 0},
        {"blocked", PermissionStatus::NotificationsBlockedForApp, std::nullopt,
         InitializationResult::FailedToInitialize, FailureReason::Disabled, 0},
    };
    for (const PermissionCase& permission : cases) {
        SCOPED_TRACE(permission.name);
        Restart();
        log.Clear();
        android->SetPermissionStatus(permission.status);
        if (permission.promptAnswer) {
            android->SetPromptAnswer(*permission.promptAnswer);
        }
        Start();
        EXPECT_EQ(Belvin::Instance().State().Value(), permission.result);
        EXPECT_EQ(Belvin::Instance().FailureReason(), permission.reason);
        EXPECT_EQ(android->PromptsShown(), permission.prompts);
        // The platform is published just when the start succeeds, so callers have to expect null
        // after a refused start.
        EXPECT_EQ(Belvin::Platform() != nullptr, permission.result == InitializationResult::Initialized);
        if (permission.promptAnswer) {
            EXPECT_TRUE(HasLine("PermissionRequest: " +
                                std::string(Platform::Notifications::ToString(*permission.promptAnswer))));
        }
    }
}

TEST_F(BelvinTest, ThePromptIsCheckedEveryFrameUntilTheUserAnswers) {
    android->SetPermissionStatus(PermissionStatus::NotRequested);
    // The answer arrives 2 seconds after the prompt. The first 60 frames cover 1 second and find
    // the module still waiting; with 70 more, 130/60 or about 2.17 seconds have passed.
    android->SetPromptAnswer(PermissionStatus::Allowed, 2.0);
    Belvin::Instance().Initialize();
    remoteConfig->Finish(InitializationResult::Initialized);
    Frames(60, 1.0 / 60.0);
    EXPECT_EQ(Belvin::Instance().State().Value(), InitializationResult::Initializing);
    EXPECT_EQ(Belvin::Platform(), nullptr);
    Frames(70, 1.0 / 60.0);
    Settle();
    EXPECT_EQ(Belvin::Instance().State().Value(), InitializationResult::Initialized);
    EXPECT_TRUE(HasLine("PermissionRequest: Allowed"));
}

TEST_F(BelvinTest, APhoneThatRefusesASendingKeepsTheRecordOutOfTheList) {
    Start();
    // Makes the sending call fail by name, after the reminder has already passed the delivery
    // window at 20:00.
    android->FailCalls("SendNotificationWithExplicitID", "no space left");
    Notification reminder = Reminder(5, At(20h));
    Belvin::ScheduleNotification(reminder, true);
    // The record enters the list after the phone has taken it, so a failed sending leaves no entry
    // for a notification that will not come.
    EXPECT_TRUE(Belvin::ScheduledNotifications().empty());
    const auto lines = BelvinLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        // A match at position 0 makes this a prefix test; whatever the line says after that
        // sentence is not compared.
        return line.rfind("Notification 5 could not be scheduled.", 0) == 0;
    }));
}

TEST_F(BelvinTest, TheTextFormListsElevenFields) {
    Notification notification = Reminder(5, At(19h, 5min, 1));
    notification.Subtitle = "S";
    notification.SmallIcon = "icon_0";
    // Setting the delay does not move the date by itself. This reminder is not scheduled, so the
    // text below still shows 19:05.
    notification.SetDeliveryDelay(3h);
    notification.ExtraData = "{}";
    // Unset fields keep their label with nothing after it. An interval is written as
    // days:hours:minutes:seconds with seven decimals, so 3 h reads 0:03:00:00.0000000.
    EXPECT_EQ(notification.ToString(), "ID: 5\nTitle: Title 5\nSubtitle: S\nBody: Body\nSmallIcon: icon_0\n"
                                       "LargeIcon: \nShowInForeground: False\nDeliveryDate: 06/11/2026 19:05:00\n"
                                       "RepeatInterval: \nDeliveryInterval: 0:03:00:00.0000000\nExtraData: {}");
    // 24 h and 90 s are 1 day, 0 hours, 1 minute and 30 seconds; a negative interval has one minus
    // sign in front of the whole text.
    EXPECT_EQ(InvariantGeneral(std::chrono::system_clock::duration(-(24h + 90s))), "-1:00:01:30.0000000");
}

TEST_F(BelvinTest, TheDebuggerLogsAndValidatesTheStoredRecords) {
    Start();
    Notification reminder = Reminder(8, At(20h));
    Belvin::ScheduleNotification(reminder, true);
    QuillmereGames::BelvinModule::BelvinDebugger::LogScheduledNotifications();
    QuillmereGames::BelvinModule::BelvinDebugger::ValidateNotifications();
    EXPECT_TRUE(HasLine("Scheduled Notifications Count: 1"));
    EXPECT_TRUE(HasLine("ID: 8"));
    // The validation result is logged per id; it is True because the phone still has the reminder
    // pending.
    EXPECT_TRUE(HasLine("8: True"));
}

TEST_F(BelvinTest, TheConfigurationOffersItsThreeKeysAsPreferredDefaults) {
    const auto& fields = QuillmereGames::BelvinModule::BelvinConfig::RemoteSettings();
    ASSERT_EQ(fields.size(), 3u);
    // The order matters to the code below, which takes index 1 for the start of the window and
    // index 2 for its end.
    const char* keys[] = {"notificationsEnabled", "notificationTimeRangeStart", "notificationTimeRangeEnd"};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].marker.Name, keys[i]);
        EXPECT_TRUE(fields[i].marker.UseAsDefault);
        EXPECT_EQ(fields[i].marker.ParserType, QuillmereGames::Parser::None);
    }
    QuillmereGames::BelvinModule::BelvinConfig config;
    EXPECT_TRUE(fields[2].write(config, 21.5));
    EXPECT_FLOAT_EQ(config.timeRangeEnd, 21.5f);
    // A value of the wrong type is refused by returning false, and the field keeps its default of
    // 7.0.
    EXPECT_FALSE(fields[1].write(config, "seven"));
    EXPECT_FLOAT_EQ(config.timeRangeStart, 7.0f);
}

TEST_F(BelvinTest, ANarrowerRemoteWindowRefusesWhatTheDefaultTakes) {
    Start();
    // Bounds are hours with a decimal part, so 20.5 means 20:30. A reminder at 20:31 is about
    // 20.52 and is refused; 20:30 is exactly the bound and is taken. The change applies to the
    // next scheduling, without a restart.
    Belvin::Config()->timeRangeEnd = 20.5f;
    Notification late = Reminder(1, At(20h, 31min, 1));
    Notification edge = Reminder(2, At(20h, 30min, 1));
    Belvin::ScheduleNotification(late, true);
    Belvin::ScheduleNotification(edge, true);
    EXPECT_EQ(StoredIds(), (std::vector<std::int32_t>{2}));
}

} // namespace
} // namespace LongshotTests::Notifications
