#pragma once
// One ad object of one format, as a mediation service offers it and as the module's format objects
// forward to it. Load() ends in exactly one Loaded or FailedToLoad; LoadedStatusChanged follows
// every possible change of IsLoaded; every event is raised on the main thread. An ad object never
// throws to the module: failures are events.

#include <memory>
#include <string>

#include "Ads/AdEvents.h"

namespace QuillmereGames::LumaraModule {

class IAd {
public:
    virtual ~IAd() = default;

    virtual AdEvent& FailedToLoad() = 0;
    virtual AdEvent& Loaded() = 0;
    virtual AdEvent& LoadedStatusChanged() = 0;
    /// With the record of the shown ad (none when the service has no record).
    virtual AdDataEvent& Shown() = 0;
    virtual AdEvent& Clicked() = 0;
    /// Once per successful load, after Loaded, with the filled record (the one later passed with Shown).
    virtual AdDataEvent& AdDataObtained() = 0;
    /// Once per paid impression.
    virtual AdRevenueEvent& RevenueDataObtained() = 0;
    /// After a failed load (OpType Load) or show (OpType Display).
    virtual AdErrorEvent& ErrorDataObtained() = 0;

    virtual bool Enabled() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsLoading() const = 0;
    virtual bool IsShowing() const = 0;
    /// The record of the current or last loaded ad, or none.
    virtual std::shared_ptr<AdDTO> Data() const = 0;
    /// The last revenue record, or none.
    virtual std::shared_ptr<AdRevenueDTO> RevenueData() const = 0;
    /// The last error record, or none.
    virtual std::shared_ptr<AdErrorDTO> ErrorData() const = 0;

    virtual void Initialize() = 0;
    virtual void Load() = 0;
    /// `adTag` is the placement.
    virtual void Show(const std::string& adTag) = 0;
};

} // namespace QuillmereGames::LumaraModule
