#pragma once
// The analytics module's back-end on Admost: it reports completed store purchases to Admost's
// revenue tracking and declines custom events. It starts once the Admost bridge is initialized;
// the shared start-up timeout fails it first when the bridge is late, and a bridge that comes up
// afterwards still makes it Initialized. Reports made before that are held, in call order.
//
//     if (auto* admost = Pellworth::Service<IAdmostAnalyticsService>()) {
//         admost->SendIapEvent({.identifier = id, .receipt = receipt, .isoCurrencyCode = "USD", .localPrice = 4.99f});
//     }
//
// Main thread. The launch entry (DeclareLaunchEntry) registers the service with Pellworth.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Analytics/PellworthService.h"
#include "Analytics/Services/Admost/IAdmostAnalyticsService.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"

namespace QuillmereGames::PellworthModule::Services::Admost {

class AdmostAnalyticsService final : public PellworthService<AdmostAnalyticsService, IAdmostAnalyticsService> {
    friend class QuillmereGames::Service<AdmostAnalyticsService, Pellworth, PellworthConfig, PellworthDebugger>;

public:
    static constexpr std::string_view ClassName = "AdmostAnalyticsService";
    static constexpr std::string_view LoggerName = "Pellworth-Admost";
    inline static const Logging::AddToLoggerConfigAttribute LoggerConfigAttribute{
        std::string(LoggerName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    static constexpr std::string_view NotInEditorLine = "Admost is not available in editor";
    static constexpr std::string_view TimeoutLine = "Initialized with failure. Reason: Timeout";
    static constexpr std::string_view InvalidReceiptLine = "receipt is invalid";
    static constexpr std::string_view InvalidPriceLine = "localPrice is invalid";
    static constexpr std::string_view CustomEventsLine = "Sending custom events is not available";

    using PellworthService::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// Hands the service to Pellworth: what the launch entry (DeclareLaunchEntry) runs before the
    /// first scene.
    static void Inject() { RunLaunchEntry(); }

    void SendIapEvent(const AdmostIapEventArgs& args) override;
    /// Sends nothing: Admost takes no custom events.
    void SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) override;

    /// A single-precision price as a decimal of at most seven significant digits, in plain
    /// positional notation (4.99f gives "4.99", 1e-8f "0.00000001"); none for a value that is not a
    /// finite number.
    static std::optional<std::string> DecimalText(float value);

protected:
    void Initialize(SetResult setResult) override;

private:
    AdmostAnalyticsService() = default;

    Callback TimeoutCallback();
    void OnTimeout();
    void OnBridgeInitialized();
    void ReportPurchase(const AdmostIapEventArgs& args) const;

    SetResult setResult_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::PellworthModule::Services::Admost
