#pragma once
// Starts the Admost SDK once the consent module has an outcome, with the player's consent and
// privacy flags as they are at that moment (later consent changes are not passed on), and with
// the application id of AdmostConfig. The Admost remote-configuration provider and the analytics
// services wait for this bridge. The SDK may complete on any thread; the outcome is reported on
// the main thread.

#include <memory>
#include <string>
#include <string_view>

#include "Foundation/Bridges/AdmostConfig.h"
#include "Foundation/Bridges/BridgeSupport.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/SDKBridge.h"
#include "Platform/Admost/IAdmostSdk.h"

namespace QuillmereGames {

class QZAdmostBridge : public SDKBridge<QZAdmostBridge> {
    friend class SDKBridge<QZAdmostBridge>;

public:
    static constexpr std::string_view ClassName = "QZAdmostBridge";
    static constexpr std::string_view LoggerName = "Admost Bridge";

    static constexpr std::string_view ConsentRequired = "DataUsageConsentManager is required for QZAdmostBridge. "
                                                        "Will continue after DataUsageConsentManager initialization";
    static constexpr std::string_view InvalidApplicationId = "Application ID is invalid!";
    /// The success line, and the failure line's prefix (+ the SDK's error message).
    static constexpr std::string_view OnInitialized = "OnInitialized";
    static constexpr std::string_view OnInitializedFailed = "OnInitialized: ";
    static constexpr std::string_view InitException = "Failed to initialize Admost SDK.";

    /// Whether the player is a child; nothing in the game sets it.
    inline static bool IsChildApp = false;

    using SDKBridge::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// The configuration the start read; null before the start and when there is no asset.
    std::shared_ptr<AdmostConfig> Config() const { return _admostConfig; }

protected:
    void Initialize(SetResult setResult) override;

private:
    QZAdmostBridge() = default;

    void ContinueAfterConsent();
    void OnAdmostInitialized(bool success, const std::string& errorMessage);
    void Report(InitializationResult result);

    // The start's setResult; taken out when the outcome is reported.
    Utilities::GameEvent<InitializationResult> _initEvent;
    std::shared_ptr<AdmostConfig> _admostConfig;
    BridgeSupport::CallbackOwner owner_;
};

} // namespace QuillmereGames
