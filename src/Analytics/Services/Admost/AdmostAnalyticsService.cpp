#include "Analytics/Services/Admost/AdmostAnalyticsService.h"

#include "Foundation/Modules/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "Engine/Core/Application.h"
#include "Foundation/Bridges/QZAdmostBridge.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Runtime/TimeoutManager.h"
#include "Platform/Admost/IAdmostSdk.h"

namespace QuillmereGames::PellworthModule::Services::Admost {

namespace {

std::shared_ptr<Logging::ILog> ServiceLogger() {
    return Logging::LogManager::GetLogger(AdmostAnalyticsService::LoggerName);
}

} // namespace

std::shared_ptr<Logging::ILog> AdmostAnalyticsService::Logger() const {
    return ServiceLogger();
}

void AdmostAnalyticsService::Initialize(SetResult setResult) {
    setResult_ = std::move(setResult);
    if (Engine::Application::IsEditor()) {
        // The failure reason stays as the start left it.
        setResult_(InitializationResult::FailedToInitialize);
        Logger()->Error(NotInEditorLine);
        return;
    }
    if (auto* timeouts = TimeoutManager::Instance()) {
        timeouts->StartListeningForTimeout(std::string(TimeoutManager::InitializationContext), TimeoutCallback());
    }
    QZAdmostBridge::Instance().WhenInitialized(
        Callback([this] { OnBridgeInitialized(); }).BoundTo(Utilities::LifetimeGuard(alive_)));
}

AdmostAnalyticsService::Callback AdmostAnalyticsService::TimeoutCallback() {
    return Callback(this, &AdmostAnalyticsService::OnTimeout).BoundTo(Utilities::LifetimeGuard(alive_));
}

void AdmostAnalyticsService::OnTimeout() {
    Logger()->Info(TimeoutLine);
    SetFailureReason(Reason::Timeout);
    setResult_(InitializationResult::FailedToInitialize);
}

void AdmostAnalyticsService::OnBridgeInitialized() {
    if (auto* timeouts = TimeoutManager::Instance()) {
        timeouts->StopListeningForTimeout(std::string(TimeoutManager::InitializationContext), TimeoutCallback());
    }
    setResult_(InitializationResult::Initialized);
}

void AdmostAnalyticsService::SendIapEvent(const AdmostIapEventArgs& args) {
    WhenInitialized([this, args] { ReportPurchase(args); }, "SendIapEvent");
}

void AdmostAnalyticsService::SendCustom(const std::string& /*eventName*/,
                                        const OptionalEventParameters& /*parameters*/) {
    WhenInitialized([this] { Logger()->Warn(CustomEventsLine); }, "SendCustom");
}

void AdmostAnalyticsService::ReportPurchase(const AdmostIapEventArgs& args) const {
    if (Utilities::IsBlank(args.receipt)) {
        Logger()->Error(InvalidReceiptLine);
        return;
    }
    // A price that is no number has no decimal form; reporting it would only corrupt revenue.
    const auto price = DecimalText(args.localPrice);
    if (!price) {
        Logger()->Error(InvalidPriceLine);
        return;
    }
    Platform::Admost::AdmostSdk::Current()->TrackIapAndroid(args.receipt, *price, args.isoCurrencyCode, args.tags);
}

std::optional<std::string> AdmostAnalyticsService::DecimalText(float value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    if (value == 0.0f) {
        return std::string("0");
    }
    // Seven significant digits, as a float carries: "d.dddddde±x", then written out positionally.
    const std::string scientific = fmt::format("{:.6e}", static_cast<double>(value));
    const bool negative = scientific.front() == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(start, 1) + scientific.substr(start + 2, e - start - 2);
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::string text;
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        text = "0." + std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
    } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
        text = digits + std::string(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
    } else {
        text = digits.substr(0, static_cast<std::size_t>(integerDigits)) + "." +
               digits.substr(static_cast<std::size_t>(integerDigits));
    }
    return negative ? "-" + text : text;
}

} // namespace QuillmereGames::PellworthModule::Services::Admost
