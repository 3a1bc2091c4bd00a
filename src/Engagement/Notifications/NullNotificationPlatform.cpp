#include "Engagement/Notifications/NullNotificationPlatform.h"

namespace QuillmereGames::BelvinModule {

NullNotificationPlatform& NullNotificationPlatform::Instance() {
    // It holds no state, so one instance serves every process state.
    static NullNotificationPlatform& instance = *new NullNotificationPlatform;
    return instance;
}

} // namespace QuillmereGames::BelvinModule
