#pragma once
// A purchasing service without a store: it answers the module's start, purchase and restore
// requests after the delays and with the outcomes its settings (TradwellConfig::simulationConfig)
// give, so that the module, the grant and the purchase screens run where no store is. It keeps no
// request state: overlapping requests each get their own answers. A simulated purchase always
// counts as the player's own (notifyUser true) and carries no receipt. Nothing registers it on its
// own; a build that wants it calls RunLaunchEntry before the store service registers. Main thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Purchases/PurchasingService.h"
#include "Purchases/Simulated/SimulationConfig.h"

namespace QuillmereGames::TradwellModule {

class SimulationPurchasingService final : public PurchasingService<SimulationPurchasingService> {
    friend class QuillmereGames::Service<SimulationPurchasingService, Tradwell, TradwellConfig, TradwellDebugger>;

public:
    static constexpr std::string_view ClassName = "SimulationPurchasingService";
    static constexpr std::string_view LoggerName = "Tradwell-Dummy";
    /// A request for an id no configured product has: the id follows.
    static constexpr std::string_view UnknownProductPrefix = "No configured product has the id ";
    /// Seconds of every simulated answer, and the least of the delayed ones.
    static constexpr double AnswerSeconds = 1.0;
    /// The least lifetime of a simulated subscription.
    static constexpr double SubscriptionSeconds = 60.0;

    static inline const Logging::AddToLoggerConfigAttribute LoggerDeclaration{
        std::string(LoggerName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using PurchasingService::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// The configured store (IapStore::GooglePlay while the module has no configuration).
    std::optional<IapStore> Store() const override;
    void RequestRestore() override;
    void RequestPurchase(const std::string& productId, const std::vector<std::string>& tags) override;
    std::vector<std::shared_ptr<IapProduct>> GetProducts(const ProductFilter& filter) override;
    std::shared_ptr<IapProduct> GetProduct(const std::string& productId) override;

protected:
    void Initialize(SetResult setResult) override;

private:
    SimulationPurchasingService() = default;

    /// The module's simulation settings; a new record while there is no configuration.
    SimulationConfig Settings() const;

    SetResult initEvent_;
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::TradwellModule
