#include "Purchases/Simulated/SimulationPurchasingService.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "Engine/Core/DelayedCall.h"
#include "Foundation/Logging/LogManager.h"

namespace QuillmereGames::TradwellModule {

namespace {

bool Succeeds(SimulationMode mode) {
    return mode == SimulationMode::Ok || mode == SimulationMode::OkDelayed;
}

bool Delayed(SimulationMode mode) {
    return mode == SimulationMode::OkDelayed || mode == SimulationMode::FailDelayed;
}

/// The larger of a configured number of seconds and `least`; a value that is not a number gives `least`.
double AtLeast(float seconds, double least) {
    return std::isfinite(seconds) ? std::max(static_cast<double>(seconds), least) : least;
}

double DelayOf(SimulationMode mode, const SimulationConfig& settings) {
    return Delayed(mode) ? AtLeast(settings.OperationDelay(), SimulationPurchasingService::AnswerSeconds)
                         : SimulationPurchasingService::AnswerSeconds;
}

} // namespace

std::shared_ptr<Logging::ILog> SimulationPurchasingService::Logger() const {
    return Logging::LogManager::GetLogger(LoggerName);
}

SimulationConfig SimulationPurchasingService::Settings() const {
    const auto config = ModuleConfig();
    const auto* settings = config ? config->SimulationConfig() : nullptr;
    return settings ? *settings : SimulationConfig{};
}

std::optional<IapStore> SimulationPurchasingService::Store() const {
    return Settings().Store();
}

void SimulationPurchasingService::Initialize(SetResult setResult) {
    initEvent_ = std::move(setResult);
    const auto settings = Settings();
    const auto mode = settings.InitMode();
    Engine::DelayedCall::After(
        lifetime_.Token(), DelayOf(mode, settings),
        [this, mode] {
            initEvent_(Succeeds(mode) ? InitializationResult::Initialized : InitializationResult::FailedToInitialize);
        },
        Engine::TimeKind::Real);
}

void SimulationPurchasingService::RequestRestore() {
    RaiseBusyStateChanged(true);
    const auto settings = Settings();
    const auto mode = settings.RestoreMode();
    Engine::DelayedCall::After(
        lifetime_.Token(), DelayOf(mode, settings),
        [this, mode] {
            RaiseBusyStateChanged(false);
            Succeeds(mode) ? RaiseRestoreSuccess() : RaiseRestoreFailed();
        },
        Engine::TimeKind::Real);
}

void SimulationPurchasingService::RequestPurchase(const std::string& productId, const std::vector<std::string>& tags) {
    auto product = GetProduct(productId);
    if (!product) {
        Logger()->Error(std::string(UnknownProductPrefix) + productId);
        return;
    }
    RaiseBusyStateChanged(true);
    const auto settings = Settings();
    const auto mode = settings.PurchaseMode();
    Engine::DelayedCall::After(
        lifetime_.Token(), DelayOf(mode, settings),
        [this, mode, product, tags, failReason = settings.FailReason()] {
            RaiseBusyStateChanged(false);
            if (!Succeeds(mode)) {
                RaiseFailed(product, failReason, true);
                return;
            }
            if (HasPurchasedHandlers()) {
                PurchaseInfo info;
                info.purchaseTags = tags;
                info.purchasedProduct = product;
                RaisePurchased(info, true, false);
            }
        },
        Engine::TimeKind::Real);
    if (product->Type() == ProductType::Subscription && Succeeds(mode)) {
        const double lasts = mode == SimulationMode::OkDelayed
                                 ? AtLeast(settings.SubscriptionExpireDuration(), SubscriptionSeconds)
                                 : SubscriptionSeconds;
        Engine::DelayedCall::After(
            lifetime_.Token(), lasts, [this, product] { RaiseExpired(product); }, Engine::TimeKind::Real);
    }
}

std::vector<std::shared_ptr<IapProduct>> SimulationPurchasingService::GetProducts(const ProductFilter& filter) {
    const auto config = ModuleConfig();
    return config ? config->ProductsWhere(filter) : std::vector<std::shared_ptr<IapProduct>>{};
}

std::shared_ptr<IapProduct> SimulationPurchasingService::GetProduct(const std::string& productId) {
    const auto config = ModuleConfig();
    return config ? config->FindProduct(productId) : nullptr;
}

} // namespace QuillmereGames::TradwellModule
