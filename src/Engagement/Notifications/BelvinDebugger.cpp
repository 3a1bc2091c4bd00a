/*
 * Backs the diagnostics buttons that print the scheduled list, compare it with the phone and
 * cancel everything. The functions are static and work on the module's single instance.
 */
#include "Engagement/Notifications/BelvinDebugger.h"

namespace QuillmereGames::BelvinModule {

void BelvinDebugger::LogScheduledNotifications() {
    const auto logger = Belvin::Instance().Logger();
    const auto& notifications = Belvin::ScheduledNotifications();
    logger->DebugFormat("Scheduled Notifications Count: {0}", notifications.size());
    for (const Notification& notification : notifications) {
        logger->Debug(notification.ToString());
    }
}

void BelvinDebugger::ValidateNotifications() {
    const auto logger = Belvin::Instance().Logger();
    // A copy: validation asks the phone, which must not change the list under the loop.
    const std::vector<Notification> notifications = Belvin::ScheduledNotifications();
    for (const Notification& notification : notifications) {
        // Prints a line such as "7: true". False means the phone no longer has the id, or that no
        // platform exists yet.
        logger->DebugFormat("{0}: {1}", notification.Id, Belvin::ValidateNotification(notification));
    }
}

// The labels are what the panel receives for each action, so they are kept equal to the function
// names.
void BelvinDebugger::InitializeOptionalParameters() {
    AddOptionalButton("LogScheduledNotifications", &BelvinDebugger::LogScheduledNotifications);
    AddOptionalButton("ValidateNotifications", &BelvinDebugger::ValidateNotifications);
    AddOptionalButton("CancelAllScheduledNotifications", [] { Belvin::CancelAllScheduledNotifications(); });
}

} // namespace QuillmereGames::BelvinModule
