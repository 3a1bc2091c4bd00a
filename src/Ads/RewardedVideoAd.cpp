/*
 * Carries a rewarded video from the show request to its end and runs the action that fits the
 * outcome. Show stores both actions in one process-wide slot and asks the network object to show;
 * the closed or failed-to-show handler then empties the slot, runs the due action, raises the
 * public event and may start the next load. Initialize has to subscribe those handlers first, or
 * the stored actions are not run.
 */
#include "Ads/RewardedVideoAd.h"

#include <utility>

#include "Ads/BannerAd.h"
#include "Ads/Lumara.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Foundation/Logging/ILog.h"

namespace QuillmereGames::LumaraModule {

namespace {

std::shared_ptr<IAdFullScreen> NetworkRewardedVideo() {
    auto* service = Lumara::Service();
    return service != nullptr ? service->RewardedVideo() : nullptr;
}

// The overload without an argument reads the count and the other stores it, so a count of 4
// becomes 5.
void CountImpression() {
    Lumara::RewardedImpressionCount(Lumara::RewardedImpressionCount() + 1);
}

// The empty entry is the already-showing line: Show in this class passes a request on without that
// check.
constexpr AdFormatTraits<IAdFullScreen> RewardedVideoAdTraits{
    AdFormatType::RewardedVideo,
    "RewardedVideoAd",
    RewardedVideoAd::DisabledLine,
    RewardedVideoAd::AlreadyLoadedLine,
    {},
    &NetworkRewardedVideo,
    &LumaraConfig::RewardedVideoEcpmEventThresholds,
    &LumaraConfig::RewardedVideoCumulativeRevenueEventThresholds,
    &LumaraConfig::CustomRewardedVideoRevenueEventsToFirebase,
    &CountImpression};

/// The actions of the open show, shared by every rewarded video object of the process.
struct ShowActions {
    RewardedVideoAd::Action onWatched;
    RewardedVideoAd::Action onAborted;
};

// The slot is allocated once and not deleted, so it remains usable while other statics are
// destroyed at exit. The second static makes the registration happen once. The registered reset
// calls this function again, so it must not run inside Register, while that static is still being
// initialised.
ShowActions& Actions() {
    static auto& actions = *new ShowActions;
    static const bool registered = [] {
        Engine::ProcessState::Register("RewardedVideoAd", [] { Actions() = {}; });
        return true;
    }();
    (void)registered;
    return actions;
}

/// Empties the open show's actions and gives them back.
ShowActions TakeActions() {
    return std::exchange(Actions(), {});
}

/// A game's action that throws ends itself, not the close handling around it.
void Run(const RewardedVideoAd::Action& action) {
    // Either action may be empty, as after a show with only a tag, and is then skipped.
    if (action) {
        Engine::SafeCall(action);
    }
}

} // namespace

RewardedVideoAd::RewardedVideoAd() : AdFormat(RewardedVideoAdTraits) {}

// Gives the live slot, not a copy: assigning through the reference changes what the open show will
// run.
RewardedVideoAd::Action& RewardedVideoAd::OnWatched() {
    return Actions().onWatched;
}

RewardedVideoAd::Action& RewardedVideoAd::OnAborted() {
    return Actions().onAborted;
}

bool RewardedVideoAd::Enabled() const {
    if (!Lumara::Instance().Ready()) {
        return false;
    }
    const auto network = Network();
    return network != nullptr && network->Enabled();
}

void RewardedVideoAd::Initialize() {
    if (!CheckEnabled()) {
        return;
    }
    const auto network = Network();
    const auto owner = Owner();
    network->Loaded().Subscribe(AdEvent::Callback(this, &RewardedVideoAd::OnNetworkLoaded).BoundTo(owner));
    network->FailedToLoad().Subscribe(AdEvent::Callback(this, &RewardedVideoAd::OnNetworkFailedToLoad).BoundTo(owner));
    network->Shown().Subscribe(AdDataEvent::Callback(this, &RewardedVideoAd::OnNetworkShown).BoundTo(owner));
    // This event and Closed are the two ends of a show that empty the action slot, so both need a
    // handler.
    network->FailedToShow().Subscribe(AdEvent::Callback(this, &RewardedVideoAd::OnNetworkFailedToShow).BoundTo(owner));
    network->Clicked().Subscribe(AdEvent::Callback(this, &RewardedVideoAd::OnNetworkClicked).BoundTo(owner));
    network->Closed().Subscribe(AdClosedEvent::Callback(this, &RewardedVideoAd::OnNetworkClosed).BoundTo(owner));
    network->LoadedStatusChanged().Subscribe(
        AdEvent::Callback(this, &RewardedVideoAd::OnNetworkLoadedStatusChanged).BoundTo(owner));
    network->AdDataObtained().Subscribe(AdDataEvent::Callback(this, &RewardedVideoAd::OnNetworkAdData).BoundTo(owner));
    network->ErrorDataObtained().Subscribe(
        AdErrorEvent::Callback(this, &RewardedVideoAd::OnNetworkError).BoundTo(owner));
    network->RevenueDataObtained().Subscribe(
        AdRevenueEvent::Callback(this, &RewardedVideoAd::OnNetworkRevenue).BoundTo(owner));
}

void RewardedVideoAd::Show(Action onSuccessCallback, Action onFailCallback, const std::string& adTag) {
    // Stored before the network object is asked, so a show that ends inside the call below already
    // finds its own actions.
    Actions() = {std::move(onSuccessCallback), std::move(onFailCallback)};
    if (const auto network = Network()) {
        network->Show(adTag);
    }
}

void RewardedVideoAd::Show(const std::string& adTag) {
    Show({}, {}, adTag);
}

void RewardedVideoAd::OnNetworkShown(const std::shared_ptr<AdDTO>& data) {
    Raise(shown_, data);
    const auto& banner = Lumara::Banner();
    // Read after shown_ is raised, so a banner that a subscriber has just shown or hidden is
    // judged by its new state. The result is kept for the close, which brings back only a banner
    // that was showing here.
    willHideBannerOnShown_ = banner->IsShowing();
    if (willHideBannerOnShown_) {
        banner->Hide();
    }
}

void RewardedVideoAd::OnNetworkClosed(const bool& watched) {
    // Emptying the slot first also means that a repeated close report finds no action to run a
    // second time. With watched false, onAborted runs, then the banner returns if it was hidden,
    // and closed_ is raised with false.
    const ShowActions actions = TakeActions();
    Run(watched ? actions.onWatched : actions.onAborted);
    if (willHideBannerOnShown_) {
        Lumara::Banner()->Show({});
    }
    Raise(closed_, watched);
    AutoLoadAfterClose();
}

// Takes the same steps as a close without the reward, but leaves the banner as it is.
void RewardedVideoAd::OnNetworkFailedToShow() {
    const ShowActions actions = TakeActions();
    Run(actions.onAborted);
    Raise(failedToShow_);
    AutoLoadAfterClose();
}

// The last step of both endings, so the game's action and the event's subscribers have their turn
// before the next load is requested. A missing config counts as the switch being off.
void RewardedVideoAd::AutoLoadAfterClose() {
    const auto config = Lumara::Config();
    if (config == nullptr || !config->AutoLoadRewardedVideoAfterClose) {
        return;
    }
    Logger()->Debug(AutoLoadAfterCloseLine);
    Load();
}

} // namespace QuillmereGames::LumaraModule
