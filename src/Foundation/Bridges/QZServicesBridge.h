#pragma once
// Starts the engine vendor's online services in the "production" environment and, once the
// Adjust service has started, gives them the player's Adjust id as their external user id (only
// when Adjust has one). The store-purchasing service waits for this bridge. The start is queued
// on the main-thread dispatcher and its completion handed back to the main thread.

#include <exception>
#include <memory>
#include <string_view>

#include "Foundation/Bridges/BridgeSupport.h"
#include "Foundation/Modules/SDKBridge.h"
#include "Platform/OnlineServices/IOnlineServices.h"

namespace QuillmereGames {

class QZServicesBridge : public SDKBridge<QZServicesBridge> {
    friend class SDKBridge<QZServicesBridge>;

public:
    static constexpr std::string_view ClassName = "QZServicesBridge";
    static constexpr std::string_view LoggerName = "Services Bridge";
    static constexpr std::string_view EnvironmentName = "production";

    static constexpr std::string_view StartCompleted = "Online services initialization completed.";
    /// + the services' state name.
    static constexpr std::string_view StartNotComplete = "Online services initialization ended in state: ";
    static constexpr std::string_view StartException = "Failed to initialize the online services.";

    using SDKBridge::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

protected:
    void Initialize(SetResult setResult) override;

private:
    QZServicesBridge() = default;

    void Start(const SetResult& setResult);
    void OnStarted(const std::exception_ptr& error, const SetResult& setResult);
    static void SetExternalUserIdWhenAdjustStarts();

    BridgeSupport::CallbackOwner owner_;
};

} // namespace QuillmereGames
