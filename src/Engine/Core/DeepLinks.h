#pragma once
// The deep links the platform hands the application: the URL the app was started from (empty
// when it was started normally) and each URL opened while it runs, raised as Activated on the main
// thread. On our machines the app's commands or a test report them. The process reset forgets the
// launch URL and the subscribers.

#include <string>

#include "Engine/Core/Event.h"

namespace Engine {

class DeepLinks {
public:
    /// The URL of the cold start; empty when the app was not started from a link.
    static std::string AbsoluteURL();
    static void SetAbsoluteURL(std::string url);

    /// The platform opened `url` in the running app: it becomes AbsoluteURL and Activated is raised.
    static void Open(const std::string& url);
    static Event<const std::string&>& Activated();
};

} // namespace Engine
