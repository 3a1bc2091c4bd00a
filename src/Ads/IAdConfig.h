#pragma once
// The ad unit ids of a service's configuration, one interface per format; the module reads none.

#include <string>

namespace QuillmereGames::LumaraModule {

/// The marker every per-format id interface extends.
class IAdConfig {
public:
    virtual ~IAdConfig() = default;
};

class IBannerAdConfig : public virtual IAdConfig {
public:
    virtual std::string BannerID() const = 0;
};

class IInterstitialAdConfig : public virtual IAdConfig {
public:
    virtual std::string InterstitialID() const = 0;
};

class IRewardedVideoAdConfig : public virtual IAdConfig {
public:
    virtual std::string RewardedVideoID() const = 0;
};

class IAppOpenAdConfig : public virtual IAdConfig {
public:
    virtual std::string AppOpenID() const = 0;
};

class IMrecAdConfig : public virtual IAdConfig {
public:
    virtual std::string MrecID() const = 0;
};

} // namespace QuillmereGames::LumaraModule
