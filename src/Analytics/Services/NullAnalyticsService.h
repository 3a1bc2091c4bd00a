#pragma once
// What the stand-ins for analytics back-ends that this game does not ship have in common: they
// register like any back-end, so that Pellworth::Service<T>() always finds one for their
// interface, and then do nothing but say so. Initialize does nothing, Ready is always false,
// WhenReady answers at once with the stand-in's fixed outcome, and every send only writes the
// stand-in's warning (Warn, through the logger named after its class).

#include <string_view>
#include <utility>

#include "Analytics/EventParameters.h"
#include "Analytics/IAnalyticsService.h"
#include "Foundation/Logging/Extensions.h"
#include "Foundation/Modules/InitializationResult.h"

namespace QuillmereGames::PellworthModule::Services {

template <class TInterface>
class NullAnalyticsService : public TInterface {
public:
    void Initialize() override {}
    bool Ready() const override { return false; }
    void WhenReady(IAsyncInitialize::ReadyCallback callback) override {
        if (callback) {
            callback(result_);
        }
    }
    void SendCustom(const std::string&, const OptionalEventParameters&) override { Warn(); }

    /// The outcome WhenReady gives.
    InitializationResult Result() const { return result_; }
    /// The line every send writes.
    std::string_view Warning() const { return warning_; }

protected:
    NullAnalyticsService(InitializationResult result, std::string_view warning) : result_(result), warning_(warning) {}

    void Warn() const { Logging::Extensions::Warn(*this, warning_); }

private:
    InitializationResult result_;
    std::string_view warning_;
};

} // namespace QuillmereGames::PellworthModule::Services
