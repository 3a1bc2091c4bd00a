#pragma once
// The events every ad object raises, held for the classes that implement IAd (or one of its
// extensions): the subclass raises them through the protected members.

#include "Ads/AdEvents.h"
#include "Ads/IAd.h"

namespace QuillmereGames::LumaraModule {

template <class TInterface>
class AdEventSource : public TInterface {
public:
    AdEvent& FailedToLoad() override { return failedToLoad_; }
    AdEvent& Loaded() override { return loaded_; }
    AdEvent& LoadedStatusChanged() override { return loadedStatusChanged_; }
    AdDataEvent& Shown() override { return shown_; }
    AdEvent& Clicked() override { return clicked_; }
    AdDataEvent& AdDataObtained() override { return adDataObtained_; }
    AdRevenueEvent& RevenueDataObtained() override { return revenueDataObtained_; }
    AdErrorEvent& ErrorDataObtained() override { return errorDataObtained_; }

protected:
    AdEvent failedToLoad_;
    AdEvent loaded_;
    AdEvent loadedStatusChanged_;
    AdDataEvent shown_;
    AdEvent clicked_;
    AdDataEvent adDataObtained_;
    AdRevenueEvent revenueDataObtained_;
    AdErrorEvent errorDataObtained_;
};

} // namespace QuillmereGames::LumaraModule
