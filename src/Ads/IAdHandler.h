#pragma once
// What a mediation service offers per format. A service offers the app-open and MREC formats only
// when it also implements their handler; the module finds out by asking for the interface. The ad
// objects exist from the service's Initialized answer on and are never replaced.

#include <memory>

#include "Ads/IAdFullScreen.h"
#include "Ads/IAdPartialScreen.h"

namespace QuillmereGames::LumaraModule {

/// The marker every format handler extends.
class IAdHandler {
public:
    virtual ~IAdHandler() = default;
};

class IBannerAdHandler : public virtual IAdHandler {
public:
    virtual std::shared_ptr<IAdPartialScreen> Banner() const = 0;
};

class IInterstitialAdHandler : public virtual IAdHandler {
public:
    virtual std::shared_ptr<IAdFullScreen> Interstitial() const = 0;
};

class IRewardedVideoAdHandler : public virtual IAdHandler {
public:
    virtual std::shared_ptr<IAdFullScreen> RewardedVideo() const = 0;
};

class IAppOpenAdHandler : public virtual IAdHandler {
public:
    virtual std::shared_ptr<IAdFullScreen> AppOpen() const = 0;
};

class IMrecAdHandler : public virtual IAdHandler {
public:
    virtual std::shared_ptr<IAdPartialScreen> Mrec() const = 0;
};

} // namespace QuillmereGames::LumaraModule
