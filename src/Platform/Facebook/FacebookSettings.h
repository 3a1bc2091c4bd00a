#pragma once
// What the system reads of the Facebook SDK: the application id configured for it (blank when
// none is). On our machines nothing is configured unless the app or a test sets one. The process
// reset forgets it. Thread-safe.

#include <string>

namespace Platform::Facebook {

class FacebookSettings {
public:
    /// The configured application id; empty when none is configured.
    static std::string AppId();
    static void SetAppId(std::string appId);
};

} // namespace Platform::Facebook
