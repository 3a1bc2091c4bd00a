/*
 * Follows a tapped notification from the phone to the analytics back-ends. The module reads a tap
 * when it starts or when the game resumes, raises the clicked event with id and payload, and
 * passes on the event named in the payload if that name was declared. The fixture lists the clicks
 * and lets two recorders keep the reports, so a test can tell a tap that was raised from one that
 * was also reported. A restart drops registrations and subscriptions, so they are installed again
 * before the next start.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Analytics/EventParameters.h"
#include "BelvinTestSupport.h"
#include "Engagement/Notifications/NotificationEventData.h"
#include "Foundation/Runtime/PauseStateManager.h"

namespace LongshotTests::Notifications {
namespace {

using QuillmereGames::PauseStateManager;
using QuillmereGames::PellworthModule::EventParameters;
using QuillmereGames::PellworthModule::Pellworth;

// Logged when the analytics configuration has no entry for the event; Firebase still receives it.
constexpr const char* UnknownEventLine = "notification_opened doesn't exist in PellworthEvents.";

class BelvinOpenedTest : public BelvinFixture {
protected:
    void SetUp() override {
        BelvinFixture::SetUp();
        InstallAnalytics();
    }

    /// The two back-ends an opening reaches, started, and the event name the game's schedule
    /// declares. Again after a restart: a process reset forgets both.
    void InstallAnalytics() {
        Pellworth::RegisterService(&RecordingFirebase::Instance());
        Pellworth::RegisterService(&RecordingAdjust::Instance());
        RecordingFirebase::Instance().Initialize();
        RecordingAdjust::Instance().Initialize();
        Belvin::AddReportedEventName("notification_opened");
        // Lets the list count the current launch alone. The subscription is renewed with it,
        // because the one made before a restart is gone; if it were not, a single tap would be
        // listed twice.
        clicks.clear();
        Belvin::NotificationClicked().Subscribe(
            [this](const std::int32_t& id, const std::string& data) { clicks.emplace_back(id, data); });
    }

    /// Schedules `id` in a first run and starts a second one after the user tapped it.
    void LaunchFromTap(std::int32_t id, const std::string& payload) {
        // This first run exists to store the id, because the opening of an id that was never
        // scheduled is ignored.
        Start();
        Notification reminder = Reminder(id, At(20h));
        reminder.ExtraData = payload;
        Belvin::ScheduleNotification(reminder, true);
        Restart();
        InstallAnalytics();
        // The tap has to be on the phone before Start, which then finds it as the one that
        // launched the game.
        android->Open(
            {id, "com.fernhollow.longshot_notifications", {"Title", "Body", At(20h), {}, payload, {}, {}}, 0});
        Start();
    }

    static const std::vector<ReceivedEvent>& Firebase() { return RecordingFirebase::Instance().received; }
    static const std::vector<ReceivedEvent>& Adjust() { return RecordingAdjust::Instance().received; }

    std::vector<std::pair<std::int32_t, std::string>> clicks;
};

TEST_F(BelvinOpenedTest, TheTapThatLaunchedTheGameIsReportedOnceWithItsParameter) {
    LaunchFromTap(5, OpenedPayload(5));
    ASSERT_EQ(Belvin::Instance().State().Value(), InitializationResult::Initialized);
    EXPECT_TRUE(HasLine("OnNotificationClicked ID: 5; Data: " + OpenedPayload(5)));
    EXPECT_EQ(clicks, (std::vector<std::pair<std::int32_t, std::string>>{{5, OpenedPayload(5)}}));
    EXPECT_TRUE(HasLine(UnknownEventLine));
    ASSERT_EQ(Firebase().size(), 1u);
    EXPECT_EQ(Firebase()[0].name, "notification_opened");
    EXPECT_EQ(Firebase()[0].parameters, (EventParameters{{"notification_id", std::int64_t{5}}}));
    // Adjust gets an event just when the configuration has an entry for it, as the next test shows
    // by adding one.
    EXPECT_TRUE(Adjust().empty());

    // Android keeps answering with the same tap at every pause change.
    PauseStateManager::Paused().Value(true);
    PauseStateManager::Paused().Value(false);
    // The start has already handled this tap, so reading it again on resume must neither raise nor
    // report it a second time.
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(Firebase().size(), 1u);
}

TEST_F(BelvinOpenedTest, AConfiguredEventAlsoReachesAdjust) {
    Start();
    Notification reminder = Reminder(6, At(20h));
    Belvin::ScheduleNotification(reminder, true);
    Restart();
    InstallAnalytics();
    // The analytics configuration was read at launch; its table is what remote values change too.
    Pellworth::Config()->events["notification_opened"] =
        QuillmereGames::PellworthModule::Models::AnalyticsEvent("n_open", "abc123", false, 0, false, "");
    android->Open({6, "", {"", "", At(20h), {}, OpenedPayload(6), {}, {}}, 0});
    Start();
    EXPECT_FALSE(HasLine(UnknownEventLine));
    // The added table entry is the difference to the test before: the same event now reaches both
    // back-ends, and the unknown-event line is absent.
    ASSERT_EQ(Adjust().size(), 1u);
    EXPECT_EQ(Adjust()[0].name, "notification_opened");
    EXPECT_EQ(Firebase().size(), 1u);
}

TEST_F(BelvinOpenedTest, ATapWhileRunningIsReportedWhenTheGameResumes) {
    Start();
    Notification reminder = Reminder(21, At(10h, 1min));
    Belvin::ScheduleNotification(reminder, true);
    PauseStateManager::Paused().Value(true);
    // 70 one-second frames carry the clock past 10:01, so the notification is delivered and can be
    // tapped while the game is paused.
    Frames(70, 1.0);
    ASSERT_TRUE(android->Tap(21));
    PauseStateManager::Paused().Value(false);
    EXPECT_EQ(clicks, (std::vector<std::pair<std::int32_t, std::string>>{{21, OpenedPayload(21)}}));
    EXPECT_EQ(Firebase().size(), 1u);

    // A second tap of the same id is a new opening.
    Belvin::ScheduleNotification(reminder, true);
    Frames(70, 1.0);
    PauseStateManager::Paused().Value(true);
    ASSERT_TRUE(android->Tap(21));
    PauseStateManager::Paused().Value(false);
    // Id and payload equal those of the first tap, so comparing these two alone would wrongly take
    // the second for a repeat.
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(Firebase().size(), 2u);
}

TEST_F(BelvinOpenedTest, AnIdThisModuleNeverScheduledIsIgnored) {
    // Nothing was scheduled before, so 99 is not in the stored list, although its payload names a
    // declared event.
    android->Open({99, "", {"", "", At(20h), {}, OpenedPayload(99), {}, {}}, 0});
    Start();
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(Firebase().empty());
    EXPECT_TRUE(HasLine("Notification 99 was not scheduled by Belvin; its opening is ignored."));
}

TEST_F(BelvinOpenedTest, AnEventNameNoScheduleDeclaredIsRaisedButNotReported) {
    // The payload is well formed, but InstallAnalytics declares notification_opened and not this
    // name.
    LaunchFromTap(5, R"({"Name":"purchase_complete","Parameters":{"value":1}})");
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(Firebase().empty());
    EXPECT_TRUE(Adjust().empty());
    EXPECT_TRUE(HasLine("purchase_complete is no event of a notification schedule; the opening is not reported."));
}

struct PayloadCase {
    const char* name;
    std::string payload;
};

TEST_F(BelvinOpenedTest, PayloadsThatNameNoEventRaiseTheEventAndReportNothing) {
    // The first five give no usable event name. The last two do name a declared event and are
    // still not reported: one carries a text of 5000 characters, the other arrays nested 100 deep.
    const PayloadCase cases[] = {
        {"empty", ""},
        {"not JSON", "{not json"},
        {"no name", R"({"Parameters":{"notification_id":5}})"},
        {"empty name", R"({"Name":"","Parameters":{}})"},
        {"name of the wrong type", R"({"Name":5})"},
        {"too long",
         std::string(R"({"Name":"notification_opened","Parameters":{"x":")") + std::string(5000, 'a') + "\"}}"},
        {"nested too deep", std::string(R"({"Name":"notification_opened","Parameters":{"x":)") +
                                std::string(100, '[') + std::string(100, ']') + "}}"},
    };
    for (const PayloadCase& payload : cases) {
        SCOPED_TRACE(payload.name);
        // LaunchFromTap begins with a first run of its own, so the launch left over from the
        // previous pass has to end here.
        Restart();
        log.Clear();
        InstallAnalytics();
        // The recorder is one instance for the whole process; emptying its list makes sure that a
        // pass sees its own reports.
        RecordingFirebase::Instance().received.clear();
        LaunchFromTap(5, payload.payload);
        EXPECT_EQ(clicks.size(), 1u);
        EXPECT_TRUE(Firebase().empty());
    }
}

TEST_F(BelvinOpenedTest, ParametersAreCappedInNumberAndLength) {
    nlohmann::json parameters = nlohmann::json::object();
    for (int i = 0; i < 30; ++i) {
        // Padded to p00 up to p29, so that the alphabetical key order of a json object is also the
        // numeric one.
        parameters["p" + std::string(i < 10 ? "0" : "") + std::to_string(i)] = i;
    }
    parameters["a_text"] = std::string(150, 'x');
    parameters["a_nested"] = {{"deep", 1}};
    // This makes 33 entries. Two are left out whatever the count: the one with an object as its
    // value and this one, whose name has 41 characters. The name a_text sorts ahead of p00, so it
    // is within the cap when keys are taken in order.
    parameters[std::string(41, 'n')] = 1;
    const std::string payload = nlohmann::json{{"Name", "notification_opened"}, {"Parameters", parameters}}.dump();
    LaunchFromTap(5, payload);
    ASSERT_EQ(Firebase().size(), 1u);
    const EventParameters& sent = *Firebase()[0].parameters;
    EXPECT_EQ(sent.size(), Notification::NotificationEventData::MaxReportedParameters);
    const auto* text = sent.Find("a_text");
    ASSERT_NE(text, nullptr);
    // A long text is cut to its first 100 characters, not dropped.
    EXPECT_EQ(text->ToString(), std::string(100, 'x'));
    EXPECT_FALSE(sent.Contains("a_nested"));
    EXPECT_FALSE(sent.Contains(std::string(41, 'n')));
}

} // namespace
} // namespace LongshotTests::Notifications
