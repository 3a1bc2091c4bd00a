#pragma once
// Stand-in for the meta game's paywall availability test until it is built: the page is available
// nowhere (the game settings' country flags are not read yet); each read is recorded.

namespace Kestrine {

class iosSubsEnableHelper {
public:
    static bool isIOSSubsPageAvailable();
};

} // namespace Kestrine
