#pragma once
// The base of the analytics module's vendor back-ends: a foundation service of Pellworth (single
// instance, start-up state machine, time limit, calls held until started) that is also the
// back-end interface TInterface, and registers with Pellworth from its launch entry.
//
//     class FirebaseAnalyticsService
//         : public PellworthService<FirebaseAnalyticsService, Services::Firebase::IFirebaseAnalyticsService> {
//         friend class QuillmereGames::Service<FirebaseAnalyticsService, Pellworth, PellworthConfig,
//                                              PellworthDebugger>;
//     public:
//         static constexpr std::string_view ClassName = "FirebaseAnalyticsService";
//         using PellworthService::Initialize;        // keeps Initialize() visible next to the hook
//         ...
//     protected:
//         void Initialize(SetResult setResult) override { ... }
//     };
//     // in its source file:
//     const bool launch = FirebaseAnalyticsService::DeclareLaunchEntry();

#include <type_traits>
#include <utility>

#include "Analytics/IAnalyticsService.h"
#include "Analytics/Pellworth.h"
#include "Foundation/Modules/Service.h"

namespace QuillmereGames::PellworthModule {

template <class TService, class TInterface>
class PellworthService : public QuillmereGames::Service<TService, Pellworth, PellworthConfig, PellworthDebugger>,
                         public TInterface {
    static_assert(std::is_base_of_v<IAnalyticsService, TInterface>, "TInterface is an analytics back-end interface");
    using Base = QuillmereGames::Service<TService, Pellworth, PellworthConfig, PellworthDebugger>;

public:
    /// The service base's start (one attempt per process).
    void Initialize() override { Base::Initialize(); }
    void WhenReady(IAsyncInitialize::ReadyCallback callback) override { Base::WhenReady(std::move(callback)); }
    bool Ready() const override { return Base::Ready(); }

protected:
    PellworthService() = default;

    void RegisterToModule() override { Pellworth::RegisterService(&Base::Instance()); }
};

} // namespace QuillmereGames::PellworthModule
