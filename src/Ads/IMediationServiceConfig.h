#pragma once
// A mediation service's configuration asset as the module and the service's users see it.

#include <string>

namespace QuillmereGames::LumaraModule {

class IMediationServiceConfig {
public:
    virtual ~IMediationServiceConfig() = default;

    virtual std::string ApplicationID() const = 0;
    virtual std::string BannerID() const = 0;
    virtual std::string InterstitialID() const = 0;
    virtual std::string RewardedVideoID() const = 0;
    virtual bool IsChildApp() const = 0;
};

} // namespace QuillmereGames::LumaraModule
