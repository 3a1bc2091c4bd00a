#pragma once
// The generic base of the bridge that starts one outside SDK for the whole system (the Firebase
// platform, the Admost platform, the engine vendor's online services) and lets modules and
// services wait until that SDK is up. It is the module state machine without configuration and
// without debugger: a bridge always needs the internet, fails with NoInternet while the device is
// offline (an error, not a warning as for modules), and starts again by itself, "late", once the
// connection returns.
//
//     class QZFirebaseBridge : public SDKBridge<QZFirebaseBridge> {
//         friend class SDKBridge<QZFirebaseBridge>;
//     public:
//         static constexpr std::string_view ClassName = "QZFirebaseBridge";
//         using SDKBridge::Initialize;
//         std::shared_ptr<Logging::ILog> Logger() const override { ... }
//     protected:
//         void Initialize(SetResult setResult) override { ... }
//     private:
//         QZFirebaseBridge() = default;
//     };
//     // in its source file: the launch entry, after the first scene's objects were set up.
//     const bool launch = QZFirebaseBridge::DeclareLaunchEntry();
//
// An exception from the bridge's own start-up is written through its logger and the bridge fails.
// Instance creation and the waiting operations are safe from any thread; the state machine runs on
// the main thread, so a bridge whose SDK answers on another thread hands the answer to the main
// thread before calling setResult.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "Engine/Core/Launch.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/IAsyncInitialize.h"
#include "Foundation/Modules/IInitializeHandler.h"
#include "Foundation/Modules/InitializationResult.h"
#include "Foundation/Modules/LazyInstance.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Modules/StartupParticipant.h"
#include "Foundation/Modules/StartupStateMachine.h"
#include "Foundation/Modules/Subject.h"
#include "Foundation/Modules/TypeName.h"
#include "Foundation/Runtime/InternetConnectionManager.h"

namespace QuillmereGames {

template <class TSDKBridge>
class SDKBridge : public StartupParticipant {
public:
    ~SDKBridge() override = default;

    /// The bridge's single instance, created on first read.
    static TSDKBridge& Instance() {
        static_assert(std::is_base_of_v<SDKBridge, TSDKBridge>, "TSDKBridge must derive from its SDKBridge base");
        static_assert(Utilities::HasClassName<TSDKBridge>, "a bridge states its ClassName");
        return Utilities::LazyInstance<TSDKBridge>::Get([] { return std::unique_ptr<TSDKBridge>(new TSDKBridge()); });
    }

    /// Starts the SDK: only from NotInitialized (otherwise writes "Initialization already started
    /// or done!"). Offline, it writes the error "App is offline, will initialize again after being
    /// online.", fails with NoInternet and waits for the connection; otherwise it writes
    /// "Initializing..." ("LateInitializing..." on a late attempt) and runs the bridge's own start.
    void Initialize() override {
        if (!core_.Begin()) {
            return;
        }
        if (DeferWhileOffline(Logging::LogLevel::Error)) {
            return;
        }
        core_.Run([this](SetResult setResult) { Initialize(std::move(setResult)); });
    }

    /// Declares the bridge's launch entry (Engine::Launch, named after the bridge), which runs after
    /// the first scene's objects were set up and calls Initialize() unconditionally. Returns true,
    /// so that it can initialise a static in the bridge's source file.
    static bool DeclareLaunchEntry(int order = 0) {
        return Engine::Launch::Register(ModuleLaunch::AfterSceneLoad, std::string(TSDKBridge::ClassName),
                                        &RunLaunchEntry, order);
    }
    /// What the launch entry does.
    static void RunLaunchEntry() { static_cast<SDKBridge&>(Instance()).Initialize(); }

protected:
    SDKBridge() = default;

    /// The bridge's own start of its SDK: calls setResult once per attempt with Initialized or
    /// FailedToInitialize (after SetFailureReason), inside this call or later, on the main thread.
    virtual void Initialize(SetResult setResult) = 0;
};

} // namespace QuillmereGames
