#pragma once
// An ad that covers the screen (interstitial, rewarded video, app-open): after Shown it ends in
// either one Closed or one FailedToShow.

#include "Ads/IAd.h"

namespace QuillmereGames::LumaraModule {

class IAdFullScreen : public IAd {
public:
    virtual AdEvent& FailedToShow() = 0;
    /// For a rewarded video the flag says whether the reward was earned; other formats ignore it.
    virtual AdClosedEvent& Closed() = 0;
};

} // namespace QuillmereGames::LumaraModule
