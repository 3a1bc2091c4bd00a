#pragma once
// The events of the ad interfaces, one alias per payload. Each is a Utilities::GameEvent: a
// subscriber is a Delegate (an owner and member function are equal however often the delegate is
// built, so a newly built one unsubscribes), and the subscriber list is swapped under a short lock.
// Records travel as shared pointers; an event may carry none.

#include <memory>

#include "Foundation/Modules/GameEvent.h"

namespace QuillmereGames::LumaraModule {

class AdDTO;
class AdRevenueDTO;
struct AdErrorDTO;

/// No payload: FailedToLoad, Loaded, LoadedStatusChanged, Clicked, FailedToShow, Hidden, Destroyed, Capped.
using AdEvent = Utilities::GameEvent<>;
/// The ad's record: Shown, AdDataObtained.
using AdDataEvent = Utilities::GameEvent<std::shared_ptr<AdDTO>>;
/// Closed: for a rewarded video, whether the reward was earned.
using AdClosedEvent = Utilities::GameEvent<bool>;
/// RevenueDataObtained: the ad's record and the impression's value.
using AdRevenueEvent = Utilities::GameEvent<std::shared_ptr<AdDTO>, std::shared_ptr<AdRevenueDTO>>;
/// ErrorDataObtained: the ad's record and the failure.
using AdErrorEvent = Utilities::GameEvent<std::shared_ptr<AdDTO>, std::shared_ptr<AdErrorDTO>>;

} // namespace QuillmereGames::LumaraModule
