#pragma once
// The boundary between the ad module and the pluggable back-end that wraps one ad network. A
// service registers with Lumara::RegisterService before the first scene; the module calls
// Initialize() once and then WhenReady, which answers exactly once (at once for a late caller).
// From the Initialized answer on, the ad objects exist and are never replaced; every event is
// raised on the main thread.
//
// IMediationService<TConfig> is what a service implements; the module holds it as
// IMediationService<IMediationServiceConfig>, the root every typed service derives from:
//
//     class DummyMediationService : public IMediationService<DummyMediationServiceConfig>, ... {
//         std::shared_ptr<DummyMediationServiceConfig> TypedServiceConfig() override;
//     };
//     Lumara::RegisterService(&DummyMediationService::Instance());

#include <memory>
#include <string>
#include <type_traits>

#include "Ads/IAdHandler.h"
#include "Ads/IMediationServiceConfig.h"
#include "Foundation/Modules/IAsyncInitialize.h"

namespace QuillmereGames::LumaraModule {

template <class TMediationConfig = IMediationServiceConfig>
class IMediationService;

template <>
class IMediationService<IMediationServiceConfig> : public IAsyncInitialize,
                                                   public IBannerAdHandler,
                                                   public virtual IAdHandler,
                                                   public IInterstitialAdHandler,
                                                   public IRewardedVideoAdHandler {
public:
    /// True from the Initialized answer on.
    virtual bool Ready() const = 0;
    /// The network SDK's version.
    virtual std::string SDKVersion() const = 0;
    /// The service's configuration asset; none while there is none.
    virtual std::shared_ptr<IMediationServiceConfig> ServiceConfig() = 0;
    virtual void Initialize() = 0;
    /// Opens the network's own debugging screen.
    virtual void OpenDebugMenu() = 0;
};

template <class TMediationConfig>
class IMediationService : public IMediationService<IMediationServiceConfig> {
    static_assert(std::is_base_of_v<IMediationServiceConfig, TMediationConfig>,
                  "a mediation service's configuration is an IMediationServiceConfig");

public:
    /// The configuration asset as its own type.
    virtual std::shared_ptr<TMediationConfig> TypedServiceConfig() = 0;
    std::shared_ptr<IMediationServiceConfig> ServiceConfig() final { return TypedServiceConfig(); }
};

} // namespace QuillmereGames::LumaraModule
