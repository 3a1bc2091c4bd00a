#pragma once
// The provider of remote values read from the Admost SDK's remote configuration, registered with
// remote configuration as "AdmostRemoteConfigService". It is ready once the Admost bridge is; each
// value is Admost's reading for the key with the module's default for it as the fallback, whether
// or not the start succeeded. Main thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Foundation/Bridges/BridgeSupport.h"
#include "Foundation/Modules/Service.h"
#include "Foundation/RemoteConfig/IRemoteSettingsService.h"
#include "Foundation/RemoteConfig/Zephyrine.h"
#include "Foundation/RemoteConfig/ZephyrineConfig.h"

namespace QuillmereGames::RemoteConfig {

class AdmostRemoteConfigService
    : public Service<AdmostRemoteConfigService, Zephyrine, ZephyrineConfig, ZephyrineDebugger>,
      public IRemoteSettingsService {
    friend class Service<AdmostRemoteConfigService, Zephyrine, ZephyrineConfig, ZephyrineDebugger>;

public:
    static constexpr std::string_view ClassName = "AdmostRemoteConfigService";
    static constexpr std::string_view LoggerName = "Zephyrine-Admost";
    /// After the key.
    static constexpr std::string_view NoDefaultSuffix = " isn't in defaultValues dictionary. Returning\"default\"...";

    using Service::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    void Initialize() override { Service::Initialize(); }
    bool Ready() const override { return Service::Ready(); }
    void WhenReady(IAsyncInitialize::ReadyCallback callback) override { Service::WhenReady(std::move(callback)); }
    std::optional<StoredValue> GetValue(RemoteValueType type, const std::string& key) override;

    /// The module's defaults, which are this provider's fallbacks.
    static const StoredMap& DefaultValues() { return Zephyrine::Instance().DefaultRemoteVariables(); }

protected:
    void RegisterToModule() override;
    void Initialize(SetResult setResult) override;

private:
    AdmostRemoteConfigService() = default;

    SetResult _initResult;
    BridgeSupport::CallbackOwner owner_;
};

/// The base of configuration assets whose fields the Admost provider serves.
using AdmostRemoteConfigAsset = RemoteConfigAsset<AdmostRemoteConfigService>;

} // namespace QuillmereGames::RemoteConfig
