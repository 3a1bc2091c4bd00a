#pragma once
// The device's web browser: opening an address hands it to the browser and leaves the game in the
// background. Our machines have no browser, so an opened address is written to the device log and
// kept, in order, for whoever wants to know what was opened (tests, the app's report). The browser
// takes any address it is given; callers decide which addresses they may open. Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Browser {
public:
    /// Opens `url` in the browser; an empty address is ignored.
    static void OpenURL(std::string_view url);
    /// Addresses opened since launch (or the last reset), oldest first.
    static const std::vector<std::string>& OpenedUrls();
};

} // namespace Engine
