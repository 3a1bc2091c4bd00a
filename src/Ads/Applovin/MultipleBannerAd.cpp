/*
 * Presents a list of UnitBannerAd members as one banner. The constructor builds the members and
 * picks a first selection, Initialize forwards their events and starts a routine, and each turn of
 * that routine ranks the loaded members by revenue and may pass a new choice to SwitchTo. Show and
 * the state getters work on the selected banner, while Load, Hide, Destroy and Dispose go through
 * the whole list. The last-shown times, keyed by ad unit id, link Show and SwitchTo to the forced
 * change of banner.
 */
#include "Ads/Applovin/MultipleBannerAd.h"

#include <algorithm>
#include <iterator>

#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/UnitAdSupport.h"
#include "Ads/Applovin/UnitBannerAd.h"
#include "Engine/Core/Time.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Runtime/CoroutineExtensions.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

namespace {

using Banner = std::shared_ptr<UnitBannerAd>;

// Clock readings that add up to the interval count as reaching it, as the routine's own waits do.
constexpr double kSlack = 1e-9;

double Now() {
    return Engine::Time::RealtimeSinceStartup();
}

std::string Quoted(const std::string& id) {
    return "\"" + id + "\"";
}

} // namespace

// The members come from the registry behind UnitBannerAd::New, so another object built with the
// same id shares the same banner and its state.
MultipleBannerAd::MultipleBannerAd(const std::vector<std::string>& adUnitIds,
                                   const std::vector<std::shared_ptr<UnitBannerAd>>& existingBanners) {
    std::vector<std::string> ids;
    for (const auto& given : adUnitIds) {
        // Trimming comes before the comparison, so " a", "a" and "b" give two members, a and b.
        // The linear search keeps the given order, which decides the default selection and ties in
        // revenue.
        auto id = Trimmed(given);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(std::move(id));
        }
    }
    // One reading serves all members, so none starts out as having waited longer than another.
    const double now = Now();
    for (const auto& id : ids) {
        bannerList_.push_back(UnitBannerAd::New(id));
        lastShownDate_[id] = now;
    }
    // Null entries are skipped. A banner already on screen is kept as the selection, so building
    // this object does not disturb it.
    const auto showing = std::find_if(existingBanners.begin(), existingBanners.end(),
                                      [](const Banner& banner) { return banner && banner->IsShowing(); });
    if (showing != existingBanners.end()) {
        selectedBanner_ = *showing;
        // Adds a time only when the banner's id is not among the given ids; an entry that is
        // already there stays as it is.
        lastShownDate_.try_emplace(selectedBanner_->BannerUnitId, now);
    } else if (!bannerList_.empty()) {
        selectedBanner_ = bannerList_.front();
    }
}

MultipleBannerAd::~MultipleBannerAd() {
    // The members live on in the UnitBannerAd registry and can raise events after this object is
    // gone. Ending the lifetime first cuts off what is bound to it, then the routine is stopped.
    lifetime_.End();
    Coroutines::Extensions::Stop(routine_);
}

// This and the state getters below describe the selected banner alone and answer false when there
// is none, even if another member is loaded or loading.
bool MultipleBannerAd::Enabled() const {
    return selectedBanner_ && !selectedBanner_->BannerUnitId.empty();
}
bool MultipleBannerAd::IsLoaded() const {
    return selectedBanner_ && selectedBanner_->IsLoaded();
}
bool MultipleBannerAd::IsLoading() const {
    return selectedBanner_ && selectedBanner_->IsLoading();
}
bool MultipleBannerAd::IsShowing() const {
    return selectedBanner_ && selectedBanner_->IsShowing();
}
bool MultipleBannerAd::IsDestroyed() const {
    return selectedBanner_ && selectedBanner_->IsDestroyed();
}

// The three records also come from the selected banner, so they change with a switch; null without
// a selection.
std::shared_ptr<AdDTO> MultipleBannerAd::Data() const {
    return selectedBanner_ ? selectedBanner_->Data() : nullptr;
}
std::shared_ptr<AdRevenueDTO> MultipleBannerAd::RevenueData() const {
    return selectedBanner_ ? selectedBanner_->RevenueData() : nullptr;
}
std::shared_ptr<AdErrorDTO> MultipleBannerAd::ErrorData() const {
    return selectedBanner_ ? selectedBanner_->ErrorData() : nullptr;
}

// A second call would subscribe the handlers again and start another routine, although the members
// themselves ignore a repeated Initialize.
void MultipleBannerAd::Initialize() {
    AdSupport::Logger()->Debug("[MULTIBANNERAD] Initialize");
    for (const auto& banner : bannerList_) {
        banner->Initialize();
        // Restarts the waiting time here, so time spent between construction and Initialize does
        // not count towards a forced switch.
        MarkShown(*banner);
        // Clicks stay with the member: nothing listens to banner clicks.
        banner->FailedToLoad().Subscribe(AdEvent::Callback(this, &MultipleBannerAd::OnFailedToLoad));
        banner->Loaded().Subscribe(AdEvent::Callback(this, &MultipleBannerAd::OnLoaded));
        banner->LoadedStatusChanged().Subscribe(AdEvent::Callback(this, &MultipleBannerAd::OnLoadedStatusChanged));
        banner->Shown().Subscribe(AdDataEvent::Callback(this, &MultipleBannerAd::OnShown));
        banner->Hidden().Subscribe(AdEvent::Callback(this, &MultipleBannerAd::OnHidden));
        banner->Destroyed().Subscribe(AdEvent::Callback(this, &MultipleBannerAd::OnDestroyed));
        banner->AdDataObtained().Subscribe(AdDataEvent::Callback(this, &MultipleBannerAd::OnAdDataObtained));
        banner->RevenueDataObtained().Subscribe(
            AdRevenueEvent::Callback(this, &MultipleBannerAd::OnRevenueDataObtained));
        banner->ErrorDataObtained().Subscribe(AdErrorEvent::Callback(this, &MultipleBannerAd::OnErrorDataObtained));
    }
    // Started last, when the members are initialised and their events are already forwarded.
    routine_ = Coroutines::Extensions::Start(SelectBannerRoutine());
}

// Each member decides for itself: one that is loaded, loading or blocked ignores the request, so
// repeated calls are harmless to a load in progress.
void MultipleBannerAd::Load() {
    for (const auto& banner : bannerList_) {
        banner->Load();
    }
}

void MultipleBannerAd::Show(const std::string& adTag) {
    const auto logger = AdSupport::Logger();
    if (selectedBanner_) {
        logger->Debug("[MULTIBANNERAD] Show selected banner: " + selectedBanner_->BannerUnitId);
    } else {
        logger->Debug("[MULTIBANNERAD] No banner selected");
    }
    // Kept even without a selection, since SwitchTo passes this tag to the banner that takes over
    // later.
    currentAdTag_ = adTag;
    if (selectedBanner_) {
        selectedBanner_->Show(adTag);
        MarkShown(*selectedBanner_);
    }
}

// Goes through the list instead of hiding just the selection, and skips hidden members so that
// they raise no needless Hidden event.
void MultipleBannerAd::Hide() {
    for (const auto& banner : bannerList_) {
        if (banner->IsShowing()) {
            banner->Hide();
        }
    }
}

// The routine keeps running. Destroyed members no longer count as loaded, so its turns find no
// candidate and leave the selection alone until something loads again.
void MultipleBannerAd::Destroy() {
    for (const auto& banner : bannerList_) {
        banner->Destroy();
    }
}

void MultipleBannerAd::Dispose() {
    for (const auto& banner : bannerList_) {
        banner->Dispose();
    }
}

// Nothing blocks the banner, so the flag is kept for the contract and Load does not read it.
void MultipleBannerAd::BlockLoad() {
    blockLoad_ = true;
}

void MultipleBannerAd::UnblockLoad() {
    blockLoad_ = false;
    if (loadRequested_) {
        loadRequested_ = false;
        Load();
    }
}

Engine::Routine MultipleBannerAd::SelectBannerRoutine() {
    // The body runs on the shared host, which may outlive this object.
    const auto alive = GetLifetime();
    const auto logger = AdSupport::Logger();
    {
        // The inner scope releases this configuration before the first wait; later steps ask for
        // it afresh.
        const auto config = AdSupport::Config();
        logger->DebugFormat(
            "[MULTIBANNERAD] Start select banner routine with initial delay of {0} and poll interval of {1}",
            config->BannerInitialPollDelay(), config->BannerRevenuePollInterval());
    }
    co_await Engine::WaitRealSeconds{AdSupport::Config()->BannerInitialPollDelay()};
    bool first = true;
    // Tested after each wait and before any member is touched, because the object may have ended
    // meanwhile. The token is a local copy and can still be asked then.
    while (alive.IsAlive()) {
        logger->Debug(first ? "[MULTIBANNERAD] Initial select ad call" : "[MULTIBANNERAD] POLL!");
        first = false;
        SelectAdByRevenue();
        // Read on every turn, so a changed poll interval applies from the next wait on.
        const double interval = AdSupport::Config()->BannerRevenuePollInterval();
        logger->DebugFormat("[MULTIBANNERAD] Waiting {0} seconds...", interval);
        co_await Engine::WaitRealSeconds{interval};
    }
}

// One turn of the selection: rank the loaded members, then keep the current banner, change to a
// better one, or force a change when the best one has been current for too long.
void MultipleBannerAd::SelectAdByRevenue() {
    const auto logger = AdSupport::Logger();
    std::vector<Banner> candidates;
    std::copy_if(bannerList_.begin(), bannerList_.end(), std::back_inserter(candidates),
                 [](const Banner& banner) { return banner->IsLoaded(); });
    // Highest revenue first. The sort is stable, so equal revenues keep list order: members with
    // 0.02, 0.05 and 0.05 rank as second, third, first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Banner& a, const Banner& b) { return a->Revenue() > b->Revenue(); });

    if (selectedBanner_) {
        logger->DebugFormat("[MULTIBANNERAD] Current banner ad unit is {0}, ecpm: {1}", selectedBanner_->BannerUnitId,
                            selectedBanner_->Revenue());
    } else {
        logger->Debug("[MULTIBANNERAD] No current banner!");
    }
    for (const auto& banner : candidates) {
        logger->DebugFormat("[MULTIBANNERAD] Banner {0}, ecpm: {1}, seconds since switch: {2}", banner->BannerUnitId,
                            banner->Revenue(), SecondsSinceShown(*banner));
    }
    // With nothing loaded the current selection stays, even if it is not loaded itself.
    if (candidates.empty()) {
        logger->Debug("[MULTIBANNERAD] Empty selection, skip");
        return;
    }

    auto chosen = candidates.front();
    // A different best banner skips this block and is switched to at once, however recently the
    // current one was shown.
    if (selectedBanner_ && chosen->BannerUnitId == selectedBanner_->BannerUnitId) {
        const double interval = AdSupport::Config()->BannerForceSwitchInterval();
        // With an interval of 60, a reading of 59.9999999995 plus the slack passes 60 and goes on
        // to the forced switch, while 59 returns here.
        if (SecondsSinceShown(*selectedBanner_) + kSlack < interval) {
            logger->Debug("[MULTIBANNERAD] Current banner selected, skipping...");
            return;
        }
        logger->DebugFormat("[MULTIBANNERAD] Banner {0} has been shown for over {1}, forcing switch and selecting the "
                            "ad that hasn't been shown for the longest time...",
                            selectedBanner_->BannerUnitId, interval);
        // The first of the longest waiting, in ranked order; the selected banner itself takes part.
        chosen = *std::max_element(candidates.begin(), candidates.end(), [this](const Banner& a, const Banner& b) {
            // Ordering by waiting time makes the maximum the longest unseen: with 60 seconds for
            // the current banner and 90 for another, the other wins. If the current one has waited
            // longest or is the only candidate, it is chosen again.
            return SecondsSinceShown(*a) < SecondsSinceShown(*b);
        });
        logger->DebugFormat("[MULTIBANNERAD] Banner {0} was last shown {1} seconds ago. Selecting...",
                            chosen->BannerUnitId, SecondsSinceShown(*chosen));
    }
    SwitchTo(chosen);
}

// Makes the chosen banner the selection, and touches the screen only when the old one was showing.
// The two may be the same banner after a forced switch.
void MultipleBannerAd::SwitchTo(const std::shared_ptr<UnitBannerAd>& chosen) {
    const auto logger = AdSupport::Logger();
    // Id and showing state are taken before anything changes, since Hide below clears the showing
    // flag.
    const std::string selectedId = selectedBanner_ ? selectedBanner_->BannerUnitId : std::string();
    const bool wasShowing = selectedBanner_ && selectedBanner_->IsShowing();
    logger->DebugFormat("[MULTIBANNERAD] Banner {0} (was showing: {1}) will be switched with {2}", Quoted(selectedId),
                        Utilities::BoolText(wasShowing), Quoted(chosen->BannerUnitId));
    if (wasShowing) {
        logger->Debug("[MULTIBANNERAD] Hide " + Quoted(selectedId) + " and show " + Quoted(chosen->BannerUnitId));
        // Hide must come before Show: when both are the same banner, the reverse order would leave
        // it hidden.
        selectedBanner_->Hide();
        chosen->Show(currentAdTag_);
        // Only a banner that really went on screen restarts its time. After a switch while hidden,
        // the old time stands until Show.
        MarkShown(*chosen);
    }
    // Set after the hide and show, so the getters still refer to the old banner while those two
    // calls run.
    selectedBanner_ = chosen;
    logger->Debug("[MULTIBANNERAD] Current banner switched to " + Quoted(chosen->BannerUnitId));
}

void MultipleBannerAd::MarkShown(const UnitBannerAd& banner) {
    lastShownDate_[banner.BannerUnitId] = Now();
}

// An id with no recorded time counts as shown just now, so it cannot win as longest waiting. A
// show at 10 read at 70 gives 60.
double MultipleBannerAd::SecondsSinceShown(const UnitBannerAd& banner) const {
    const auto found = lastShownDate_.find(banner.BannerUnitId);
    return found == lastShownDate_.end() ? 0.0 : Now() - found->second;
}

// These handlers forward events from every member, selected or not, and the ones without data do
// not tell which member raised them. Loaded can therefore arrive while IsLoaded is still false for
// the selection.
void MultipleBannerAd::OnFailedToLoad() {
    AdSupport::Raise(failedToLoad_);
}
void MultipleBannerAd::OnLoaded() {
    AdSupport::Raise(loaded_);
}
void MultipleBannerAd::OnLoadedStatusChanged() {
    AdSupport::Raise(loadedStatusChanged_);
}
void MultipleBannerAd::OnShown(const std::shared_ptr<AdDTO>& data) {
    AdSupport::Raise(shown_, data);
}
void MultipleBannerAd::OnHidden() {
    AdSupport::Raise(hidden_);
}
void MultipleBannerAd::OnDestroyed() {
    AdSupport::Raise(destroyed_);
}
// The records passed on are those of the member that raised the event and may differ from what
// Data, RevenueData and ErrorData return for the selection.
void MultipleBannerAd::OnAdDataObtained(const std::shared_ptr<AdDTO>& data) {
    AdSupport::Raise(adDataObtained_, data);
}
void MultipleBannerAd::OnRevenueDataObtained(const std::shared_ptr<AdDTO>& data,
                                             const std::shared_ptr<AdRevenueDTO>& revenue) {
    AdSupport::Raise(revenueDataObtained_, data, revenue);
}
void MultipleBannerAd::OnErrorDataObtained(const std::shared_ptr<AdDTO>& data,
                                           const std::shared_ptr<AdErrorDTO>& error) {
    AdSupport::Raise(errorDataObtained_, data, error);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
