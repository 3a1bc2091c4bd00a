/*
 * Extends the common analytics service contract with one required operation, which passes a
 * purchase's details on as a single struct.
 */
#pragma once
// The Admost back-end: store purchases.

#include "Analytics/IAnalyticsService.h"
#include "Analytics/Services/Admost/AdmostIapEventArgs.h"

namespace QuillmereGames::PellworthModule::Services::Admost {

class IAdmostAnalyticsService : public IAnalyticsService {
public:
    virtual void SendIapEvent(const AdmostIapEventArgs& args) = 0;
};

} // namespace QuillmereGames::PellworthModule::Services::Admost
