/*
 * Drives a full-screen format from its network object's events and keeps shows apart by a stored
 * UTC time. Initialize subscribes the handlers, Show either forwards to the network or takes the
 * failure path itself, and the closed handler starts the next spacing. Because the spacing lives
 * in the store and not in a member, reads and writes of it go through NextShowTime.
 */
#include "Ads/FullScreenFormat.h"

#include "Ads/Lumara.h"
#include "Foundation/Levels/LevelUtility.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace QuillmereGames::LumaraModule {

void FullScreenFormat::Initialize() {
    if (!CheckEnabled()) {
        return;
    }
    const auto network = Network();
    const auto owner = Owner();
    network->Loaded().Subscribe(AdEvent::Callback(this, &FullScreenFormat::OnNetworkLoaded).BoundTo(owner));
    network->FailedToLoad().Subscribe(
        AdEvent::Callback(this, &FullScreenFormat::OnNetworkFailedToLoad).BoundTo(owner));
    network->Shown().Subscribe(AdDataEvent::Callback(this, &FullScreenFormat::OnNetworkShown).BoundTo(owner));
    network->FailedToShow().Subscribe(
        AdEvent::Callback(this, &FullScreenFormat::OnNetworkFailedToShow).BoundTo(owner));
    network->Clicked().Subscribe(AdEvent::Callback(this, &FullScreenFormat::OnNetworkClicked).BoundTo(owner));
    network->Closed().Subscribe(AdClosedEvent::Callback(this, &FullScreenFormat::OnNetworkClosed).BoundTo(owner));
    network->LoadedStatusChanged().Subscribe(
        AdEvent::Callback(this, &FullScreenFormat::OnNetworkLoadedStatusChanged).BoundTo(owner));
    network->AdDataObtained().Subscribe(
        AdDataEvent::Callback(this, &FullScreenFormat::OnNetworkAdData).BoundTo(owner));
    network->ErrorDataObtained().Subscribe(
        AdErrorEvent::Callback(this, &FullScreenFormat::OnNetworkError).BoundTo(owner));
    network->RevenueDataObtained().Subscribe(
        AdRevenueEvent::Callback(this, &FullScreenFormat::OnNetworkRevenue).BoundTo(owner));

    // Without a config no first-session spacing is set. With a first cap of 60, Cooldown starts
    // near 60 and shows are refused for a minute.
    const auto config = Lumara::Config();
    if (config != nullptr && Lumara::FirstSession()) {
        NextShowTime(DateTimeUtility::UtcNow() + std::chrono::seconds((*config).*fullScreen_.firstShowCap));
    }
    LogNextShowTime();
}

void FullScreenFormat::Show(const std::string& adTag) {
    if (!CheckEnabled()) {
        return;
    }
    if (IsShowing()) {
        Logger()->Info(traits_.alreadyShowingLine);
        return;
    }
    // Enters the network's failure handler directly, so callers see the same FailedToShow as for a
    // real failure, followed by Capped.
    if (Cooldown() > 0.0) {
        OnNetworkFailedToShow();
        return;
    }
    Network()->Show(adTag);
}

IAdCapHandler::UtcTime FullScreenFormat::NextShowTime() const {
    return Lumara::StoredTime(fullScreen_.nextShowTimeKey);
}

void FullScreenFormat::NextShowTime(UtcTime value) {
    Lumara::StoredTime(fullScreen_.nextShowTimeKey, value);
}

// With a next show time of 12:00:30, the result at 12:00:10 is 20 and at 12:00:35 it is -5.
double FullScreenFormat::Cooldown() const {
    return std::chrono::duration<double>(NextShowTime() - DateTimeUtility::UtcNow()).count();
}

void FullScreenFormat::OnNetworkShown(const std::shared_ptr<AdDTO>& data) {
    Raise(shown_, data);
    AfterShown();
}

// Serves both a refused show and a failure reported by the network. The cooldown is read after
// FailedToShow is raised, so a handler that moves the next show time changes the branch taken.
// Inside the spacing nothing is reloaded.
void FullScreenFormat::OnNetworkFailedToShow() {
    Raise(failedToShow_);
    if (const double cooldown = Cooldown(); cooldown > 0.0) {
        if (fullScreen_.cappedIsError) {
            Logger()->ErrorFormat(fullScreen_.cappedLine, cooldown);
        } else {
            Logger()->WarnFormat(fullScreen_.cappedLine, cooldown);
        }
        Raise(capped_);
        return;
    }
    if (AutoLoadAfterClose()) {
        Load();
    }
}

void FullScreenFormat::OnNetworkClosed(const bool& /*ignored*/) {
    // Read once, so the spacing and the reload follow the same answer even if a Closed handler
    // changes the setting. A true answer also proves the config is not null for the dereference
    // below.
    const bool autoLoad = AutoLoadAfterClose();
    if (autoLoad) {
        NextShowTime(DateTimeUtility::UtcNow() + std::chrono::seconds((*Lumara::Config()).*fullScreen_.showCap));
        LogNextShowTime();
    }
    // The new spacing is already stored here, so with a positive cap a Show called from a Closed
    // handler is refused.
    BeforeClosedRaised();
    Raise(closed_, true);
    if (autoLoad) {
        Logger()->Debug(fullScreen_.autoLoadAfterCloseLine);
        Load();
    }
}

void FullScreenFormat::LogNextShowTime() const {
    Logger()->Debug(std::string(fullScreen_.nextShowTimeLine) + LevelUtility::DateTimeText(NextShowTime()));
}

// A missing config counts as switched off.
bool FullScreenFormat::AutoLoadAfterClose() const {
    const auto config = Lumara::Config();
    return config != nullptr && (*config).*fullScreen_.autoLoadAfterClose;
}

} // namespace QuillmereGames::LumaraModule
