#pragma once
// The modules the start-up chain starts, by ModuleType. The chain reaches a module only through its
// start-up interfaces (Initialize, InitializationDuration, WhenReady), so the build's modules and
// test doubles serve alike. The table of the build is in StartupModules.cpp. Main thread.

#include <functional>

#include "Foundation/Modules/IAsyncInitialize.h"
#include "Foundation/Modules/IInitializeHandler.h"
#include "Foundation/Startup/ModuleType.h"

namespace QuillmereGames {

/// One module as the chain sees it; both point at the same module.
struct StartupModule {
    IInitializeHandler* handler = nullptr;
    IAsyncInitialize* waiter = nullptr;

    explicit operator bool() const { return handler != nullptr && waiter != nullptr; }
};

class StartupModules {
public:
    /// Gives the module when the chain first needs it (a module's instance is created on first use).
    using Resolver = std::function<StartupModule()>;

    /// The resolver of a module type with the module interfaces and an Instance().
    template <class TModule>
    static Resolver Of() {
        return [] {
            TModule& module = TModule::Instance();
            return StartupModule{&module, &module};
        };
    }

    /// The module of `type`: the one set for it, else the build's; empty for a type the chain does
    /// not start (Brackwen, Facebook, Polyglen, and PlayerDataManager, which the chain reaches as
    /// the player data).
    static StartupModule Get(ModuleType type);
    /// Replaces the module of `type` until the next process reset (tests, tools).
    static void Set(ModuleType type, Resolver resolver);
};

} // namespace QuillmereGames
