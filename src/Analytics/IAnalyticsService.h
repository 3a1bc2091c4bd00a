#pragma once
// What every analytics back-end offers the analytics module and its callers: start, readiness and
// one free-named event. Vendor operations live on the per-vendor interfaces that extend this one;
// callers pick a back-end by interface through Pellworth::Service<T>().

#include <string>

#include "Analytics/EventParameters.h"
#include "Foundation/Modules/IAsyncInitialize.h"

namespace QuillmereGames::PellworthModule {

class IAnalyticsService : public IAsyncInitialize {
public:
    ~IAnalyticsService() override = default;

    /// Starts the back-end and returns at once; the outcome arrives through WhenReady.
    virtual void Initialize() = 0;
    /// Sends one event; the back-end maps the name to its own token (PellworthUtility::GetToken)
    /// and converts the values as its vendor needs.
    virtual void SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) = 0;
    /// True once the back-end has started and can send.
    virtual bool Ready() const = 0;
};

} // namespace QuillmereGames::PellworthModule
