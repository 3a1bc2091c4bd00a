#pragma once
// The base of the ad module's mediation services: a foundation service of Lumara (single instance,
// start-up state machine) that is also the mediation boundary, with its registration with the
// module. A service supplies its logger, its start (Initialize(setResult)), its configuration and
// its ad objects.
//
//     class DummyMediationService final
//         : public MediationService<DummyMediationService, DummyMediationServiceConfig>, ... {
//         friend class QuillmereGames::Service<DummyMediationService, Lumara, LumaraConfig, LumaraDebugger>;
//     public:
//         static constexpr std::string_view ClassName = "DummyMediationService";
//         ...
//     protected:
//         void Initialize(SetResult setResult) override { ... }
//     };
//
// Nothing registers a service by itself: a build calls DeclareLaunchEntry() (or RunLaunchEntry())
// of the service it wants, before the module starts.

#include <utility>

#include "Ads/IMediationService.h"
#include "Ads/Lumara.h"
#include "Foundation/Modules/Service.h"

namespace QuillmereGames::LumaraModule {

template <class TService, class TConfig>
class MediationService : public QuillmereGames::Service<TService, Lumara, LumaraConfig, LumaraDebugger>,
                         public IMediationService<TConfig> {
    using Base = QuillmereGames::Service<TService, Lumara, LumaraConfig, LumaraDebugger>;

public:
    /// The service base's start (one attempt per process).
    void Initialize() override { Base::Initialize(); }
    void WhenReady(IAsyncInitialize::ReadyCallback callback) override { Base::WhenReady(std::move(callback)); }
    bool Ready() const override { return Base::Ready(); }

protected:
    MediationService() = default;

    void RegisterToModule() override { Lumara::RegisterService(&Base::Instance()); }
};

} // namespace QuillmereGames::LumaraModule
