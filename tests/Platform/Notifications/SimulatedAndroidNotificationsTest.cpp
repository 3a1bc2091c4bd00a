#include "Platform/Notifications/SimulatedAndroidNotifications.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Device/Device.h"
#include "Support/RuntimeFixture.h"

namespace Platform::Notifications {
namespace {

using namespace std::chrono_literals;

class SimulatedAndroidNotificationsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        phone = std::make_unique<SimulatedAndroidNotifications>();
        phone->SetPermissionStatus(PermissionStatus::Allowed);
        NotificationChannel channel;
        channel.id = "channel";
        channel.importance = 3;
        phone->RegisterNotificationChannel(channel);
        phone->ClearRecord();
    }

    static AndroidNotification In(std::chrono::seconds delay, std::string title = "t") {
        AndroidNotification notification;
        notification.title = std::move(title);
        notification.fireTime = LocalNow() + delay;
        notification.intentData = "payload";
        return notification;
    }

    // Made after the runtime's reset, so that its delayed calls belong to this test.
    std::unique_ptr<SimulatedAndroidNotifications> phone;
};

TEST_F(SimulatedAndroidNotificationsTest, TheSameIdReplacesAndCancelsRemoveFromThePhone) {
    phone->SendNotificationWithExplicitID(In(60s, "first"), "channel", 1);
    phone->SendNotificationWithExplicitID(In(60s, "second"), "channel", 1);
    phone->SendNotificationWithExplicitID(In(60s), "channel", 2);
    ASSERT_EQ(phone->Pending().size(), 2u);
    EXPECT_EQ(phone->Pending().at(1).title, "second");
    EXPECT_EQ(phone->CheckScheduledNotificationStatus(1), NotificationStatus::Scheduled);

    phone->CancelScheduledNotification(1);
    EXPECT_EQ(phone->CheckScheduledNotificationStatus(1), NotificationStatus::Unknown);
    phone->CancelAllScheduledNotifications();
    EXPECT_TRUE(phone->Pending().empty());
    Frames(90, 1.0);
    EXPECT_TRUE(phone->Shade().empty());
}

TEST_F(SimulatedAndroidNotificationsTest, NotificationsFireOnTheDrivenClockAndReachTheAppWhileItRuns) {
    std::vector<std::int32_t> received;
    const auto subscription = phone->SubscribeNotificationReceived(
        [&received](const NotificationIntent& intent) { received.push_back(intent.id); });
    phone->SendNotificationWithExplicitID(In(10s), "channel", 1);
    auto repeating = In(20s);
    repeating.repeatInterval = 30s;
    phone->SendNotificationWithExplicitID(repeating, "channel", 2);
    Frames(9, 1.0);
    EXPECT_TRUE(received.empty());
    Frames(2, 1.0);
    EXPECT_EQ(received, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(phone->CheckScheduledNotificationStatus(1), NotificationStatus::Delivered);

    phone->SetAppRunning(false);
    Frames(10, 1.0);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(phone->Shade(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(phone->CheckScheduledNotificationStatus(2), NotificationStatus::Scheduled);

    phone->SetAppRunning(true);
    Frames(31, 1.0);
    EXPECT_EQ(received, (std::vector<std::int32_t>{1, 2}));
    phone->UnsubscribeNotificationReceived(subscription);
}

TEST_F(SimulatedAndroidNotificationsTest, WithoutThePermissionWhatComesDueIsDroppedUnseen) {
    std::vector<std::int32_t> received;
    phone->SubscribeNotificationReceived(
        [&received](const NotificationIntent& intent) { received.push_back(intent.id); });
    phone->SetPermissionStatus(PermissionStatus::Denied);
    phone->SendNotificationWithExplicitID(In(5s), "channel", 1);
    Frames(6, 1.0);
    EXPECT_TRUE(phone->Shade().empty());
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(phone->CheckScheduledNotificationStatus(1), NotificationStatus::Delivered);
}

TEST_F(SimulatedAndroidNotificationsTest, ATapOnTheShadeIsTheLastOpeningUntilTheNextTap) {
    EXPECT_FALSE(phone->GetLastNotificationIntent().has_value());
    phone->SendNotificationWithExplicitID(In(1s), "channel", 4);
    EXPECT_FALSE(phone->Tap(4));
    Frames(2, 1.0);
    ASSERT_TRUE(phone->Tap(4));
    const auto first = phone->GetLastNotificationIntent();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->id, 4);
    EXPECT_EQ(first->notification.intentData, "payload");
    EXPECT_EQ(phone->GetLastNotificationIntent()->opening, first->opening);
    EXPECT_TRUE(phone->Shade().empty());

    phone->Open({4, "channel", {}, 0});
    EXPECT_NE(phone->GetLastNotificationIntent()->opening, first->opening);
}

struct PromptCase {
    const char* name;
    PermissionStatus before;
    bool prompt;
    PermissionStatus answer;
};

TEST_F(SimulatedAndroidNotificationsTest, OnlyAnUndecidedPermissionBringsUpThePrompt) {
    const PromptCase cases[] = {
        {"never asked", PermissionStatus::NotRequested, true, PermissionStatus::Denied},
        {"denied once", PermissionStatus::Denied, true, PermissionStatus::Allowed},
        {"allowed", PermissionStatus::Allowed, false, PermissionStatus::Allowed},
        {"do not ask again", PermissionStatus::DeniedDontAskAgain, false, PermissionStatus::DeniedDontAskAgain},
        {"blocked", PermissionStatus::NotificationsBlockedForApp, false, PermissionStatus::NotificationsBlockedForApp},
    };
    for (const PromptCase& prompt : cases) {
        SCOPED_TRACE(prompt.name);
        SimulatedAndroidNotifications device;
        device.SetPermissionStatus(prompt.before);
        device.SetPromptAnswer(prompt.answer, 1.0);
        const auto request = device.RequestPermission();
        EXPECT_EQ(device.PromptsShown(), prompt.prompt ? 1 : 0);
        if (prompt.prompt) {
            EXPECT_EQ(request->Status(), PermissionStatus::RequestPending);
            EXPECT_EQ(device.UserPermissionToPost(), PermissionStatus::RequestPending);
            Frames(2, 0.75);
        }
        EXPECT_EQ(request->Status(), prompt.answer);
        EXPECT_EQ(device.UserPermissionToPost(), prompt.answer);
    }
}

TEST_F(SimulatedAndroidNotificationsTest, APromptNobodyAnswersStaysPending) {
    phone->SetPermissionStatus(PermissionStatus::NotRequested);
    phone->SetPromptNeverAnswered();
    const auto request = phone->RequestPermission();
    Frames(120, 1.0);
    EXPECT_EQ(request->Status(), PermissionStatus::RequestPending);
}

TEST_F(SimulatedAndroidNotificationsTest, EveryCallIsRecordedAndScriptedFailuresThrow) {
    phone->Initialize();
    AndroidNotification notification = In(0s, "Hi");
    notification.fireTime = LocalTime(std::chrono::local_days{std::chrono::year(2026) / 6 / 11} + 19h);
    phone->SendNotificationWithExplicitID(notification, "channel", 3);
    EXPECT_THROW(phone->SendNotificationWithExplicitID(notification, "other", 4), NotificationPlatformException);
    phone->FailCalls("CancelScheduledNotification", "boom");
    EXPECT_THROW(phone->CancelScheduledNotification(3), NotificationPlatformException);
    EXPECT_EQ(phone->CheckScheduledNotificationStatus(3), NotificationStatus::Scheduled);
    phone->FailCalls(SimulatedAndroidNotifications::AnyCall);
    EXPECT_THROW(phone->GetLastNotificationIntent(), NotificationPlatformException);
    phone->ClearFailures();
    phone->SetInitializeAnswer(false);
    EXPECT_FALSE(phone->Initialize());
    EXPECT_EQ(phone->Calls(), (std::vector<std::string>{
                                  "Initialize()",
                                  "SendNotificationWithExplicitID(3, channel, Hi, 2026-06-11 19:00:00)",
                                  "SendNotificationWithExplicitID(4, other, Hi, 2026-06-11 19:00:00)",
                                  "CancelScheduledNotification(3)",
                                  "CheckScheduledNotificationStatus(3)",
                                  "GetLastNotificationIntent()",
                                  "Initialize()",
                              }));
}

} // namespace
} // namespace Platform::Notifications
