/*
 * Presents a list of unit ads as one ad. Initialize subscribes a forwarding handler to each member
 * event and loads the first member alone; ContinueAfterFirstAd ends that phase and calls Load for
 * the whole list. Show first runs SelectAdByRevenue, which scores the members, records the time of
 * a switch and sets the selected member that Data, RevenueData and ErrorData read from. OnClosed
 * can lead back into Load, which closes the circle. Block and unblock act on Load alone.
 */
#include "Ads/Applovin/MultiFullscreenAd.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/UnitFullscreenAd.h"
#include "Ads/Lumara.h"
#include "Engine/Core/Time.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Runtime/DateTimeUtility.h"
#include "Foundation/Runtime/TimeoutManager.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

namespace {

// The local time is relabelled as system time without any zone conversion, so the formatter prints
// the local digits as they are. Flooring to milliseconds gives the seconds three decimals, as in
// 14:05:09.250.
std::string LocalTimeText(std::chrono::local_time<std::chrono::system_clock::duration> time) {
    const std::chrono::sys_time<std::chrono::milliseconds> shown{
        std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch())};
    return fmt::format("{:%m/%d/%Y %H:%M:%S}", shown);
}

// Rounds to whole milliseconds before splitting, so 59.9996 s gives 00:01:00.000 and not a 60 in
// the seconds. 3725.5 s gives 01:02:05.500. Hours do not roll over into days: 90000 s gives
// 25:00:00.000. Negative input counts as zero.
std::string TimeSpanText(double seconds) {
    const auto milliseconds = static_cast<long long>(std::llround(std::max(seconds, 0.0) * 1000.0));
    const long long totalSeconds = milliseconds / 1000;
    return fmt::format("{:02}:{:02}:{:02}.{:03}", totalSeconds / 3600, totalSeconds / 60 % 60, totalSeconds % 60,
                       milliseconds % 1000);
}

} // namespace

// The format is kept by reference and has to outlive the object. The selected member is a plain
// pointer into the list, which owns the members and is not changed after construction.
MultiFullscreenAd::MultiFullscreenAd(std::vector<std::unique_ptr<UnitFullscreenAd>> members,
                                     const MultiFullscreenFormat& format)
    : format_(format), adList_(std::move(members)) {
    if (!adList_.empty()) {
        selectedAd_ = adList_.front().get();
    }
}

// The timeout listener is bound to the object's lifetime and is skipped once it has gone.
MultiFullscreenAd::~MultiFullscreenAd() = default;

bool MultiFullscreenAd::Enabled() const {
    return std::any_of(adList_.begin(), adList_.end(), [](const auto& ad) { return !ad->AdUnitId.empty(); });
}

bool MultiFullscreenAd::IsLoaded() const {
    return std::any_of(adList_.begin(), adList_.end(), [](const auto& ad) { return ad->IsLoaded(); });
}

bool MultiFullscreenAd::IsLoading() const {
    return std::any_of(adList_.begin(), adList_.end(), [](const auto& ad) { return ad->IsLoading(); });
}

bool MultiFullscreenAd::IsShowing() const {
    return std::any_of(adList_.begin(), adList_.end(), [](const auto& ad) { return ad->IsShowing(); });
}

std::shared_ptr<AdDTO> MultiFullscreenAd::Data() const {
    return selectedAd_ != nullptr ? selectedAd_->Data() : nullptr;
}

std::shared_ptr<AdRevenueDTO> MultiFullscreenAd::RevenueData() const {
    return selectedAd_ != nullptr ? selectedAd_->RevenueData() : nullptr;
}

std::shared_ptr<AdErrorDTO> MultiFullscreenAd::ErrorData() const {
    return selectedAd_ != nullptr ? selectedAd_->ErrorData() : nullptr;
}

void MultiFullscreenAd::RequestLine(std::string_view line, const std::string& adUnitId) const {
    if (format_.writesRequestLines) {
        AdSupport::Logger()->Debug(std::string(format_.prefix) + std::string(line) + adUnitId);
    }
}

void MultiFullscreenAd::Initialize() {
    const auto logger = AdSupport::Logger();
    if (init_) {
        logger->Debug(std::string(format_.prefix) + "Attempt to initialize already initialized ad instance");
        return;
    }
    // Set before any member can raise an event: a subscriber that calls Initialize again from
    // inside one would otherwise have every handler subscribed a second time.
    init_ = true;
    logger->Debug(format_.initializeLine);
    for (const auto& ad : adList_) {
        if (format_.initializeEveryMember || !ad->Initialized()) {
            ad->Initialize();
        }
        ad->FailedToLoad().Subscribe({this, &MultiFullscreenAd::OnFailedToLoad});
        ad->Loaded().Subscribe({this, &MultiFullscreenAd::OnLoaded});
        ad->LoadedStatusChanged().Subscribe({this, &MultiFullscreenAd::OnLoadedStatusChanged});
        ad->Shown().Subscribe({this, &MultiFullscreenAd::OnShown});
        ad->FailedToShow().Subscribe({this, &MultiFullscreenAd::OnFailedToShow});
        ad->Closed().Subscribe({this, &MultiFullscreenAd::OnClosed});
        ad->Clicked().Subscribe({this, &MultiFullscreenAd::OnClicked});
        ad->AdDataObtained().Subscribe({this, &MultiFullscreenAd::OnAdDataObtained});
        ad->RevenueDataObtained().Subscribe({this, &MultiFullscreenAd::OnRevenueDataObtained});
        ad->ErrorDataObtained().Subscribe({this, &MultiFullscreenAd::OnErrorDataObtained});
    }
    StartFirstAdPhase();
}

void MultiFullscreenAd::StartFirstAdPhase() {
    if (adList_.empty()) {
        return;
    }
    firstAd_ = adList_.front().get();
    // Has to be set before the load below, because the member may answer inside that call and
    // ContinueAfterFirstAd does nothing while the flag is false.
    firstAdPending_ = true;
    // After the forwarding subscriptions, so that subscribers hear the member's answer before the
    // phase ends and the other members start loading.
    firstAd_->Loaded().Subscribe({this, &MultiFullscreenAd::ContinueAfterFirstAd});
    firstAd_->FailedToLoad().Subscribe({this, &MultiFullscreenAd::ContinueAfterFirstAd});
    RequestLine("Load request to ", firstAd_->AdUnitId + " as first ad!");
    // Goes to the member directly and not through this object's Load, so BlockLoad does not hold
    // back the first ad.
    firstAd_->Load();
    // The member may have answered at once; then the phase is over and needs no timer.
    const float timeout = ((*AdSupport::Config()).*format_.firstAdTimeout)();
    // With a timeout of 0 or less, or without a timeout manager, only the member's own answer ends
    // the phase.
    if (firstAdPending_ && timeout > 0.0f) {
        if (auto* timeouts = TimeoutManager::Instance()) {
            const std::string context(format_.firstAdTimeoutContext);
            timeouts->CreateContext(context, timeout);
            timeouts->StartListeningForTimeout(context, {this, &MultiFullscreenAd::FirstAdTimeout});
        }
    }
}

// Ends the phase without cancelling the first member's load; a later answer from it is still
// forwarded but no longer starts anything.
void MultiFullscreenAd::FirstAdTimeout() {
    AdSupport::Logger()->Debug(format_.firstAdTimeoutLine);
    ContinueAfterFirstAd();
}

void MultiFullscreenAd::ContinueAfterFirstAd() {
    // Three sources lead here, and one may follow another, such as an answer after the timeout.
    // Only the first may start the common load.
    if (!firstAdPending_) {
        return;
    }
    firstAdPending_ = false;
    AdSupport::Logger()->Debug(std::string(format_.prefix) + "Continue after first ad...");
    if (firstAd_ == nullptr) {
        return;
    }
    // Removed so that later loads of this member, which also raise these events, no longer come
    // here.
    firstAd_->Loaded().Unsubscribe({this, &MultiFullscreenAd::ContinueAfterFirstAd});
    firstAd_->FailedToLoad().Unsubscribe({this, &MultiFullscreenAd::ContinueAfterFirstAd});
    if (auto* timeouts = TimeoutManager::Instance()) {
        timeouts->StopListeningForTimeout(std::string(format_.firstAdTimeoutContext),
                                          {this, &MultiFullscreenAd::FirstAdTimeout});
    }
    // Passes the block check like any other request: if loading is blocked now, the members start
    // on UnblockLoad.
    Load();
}

void MultiFullscreenAd::Load() {
    if (blockLoad_) {
        RequestLine("Loading is blocked, will load once unblocked", {});
        // A flag and not a counter, so three requests while blocked lead to one load.
        loadRequested_ = true;
        return;
    }
    for (const auto& ad : adList_) {
        RequestLine("Load request made to ", ad->AdUnitId);
        ad->Load();
    }
}

void MultiFullscreenAd::Show(const std::string& adTag) {
    // Chosen anew on every Show, before the request line is written, so the line names the member
    // that is really asked. Data may therefore change from one member to another here.
    SelectAdByRevenue();
    if (selectedAd_ == nullptr) {
        return;
    }
    RequestLine("Show request made to ", selectedAd_->AdUnitId);
    selectedAd_->Show(adTag);
}

void MultiFullscreenAd::BlockLoad() {
    blockLoad_ = true;
    RequestLine("Block loading", {});
}

void MultiFullscreenAd::UnblockLoad() {
    blockLoad_ = false;
    RequestLine("Unblock loading", {});
    if (loadRequested_) {
        RequestLine("Load was requested while blocked, loading now...", {});
        // Reset first, so a request that is blocked again during this Load stays remembered.
        loadRequested_ = false;
        Load();
    }
}

// Scores each member by its revenue, lowers the score of the current one if it has stayed too
// long, and selects the highest. Switch times are kept by ad unit id, so members with the same id
// share one time and are penalised together.
void MultiFullscreenAd::SelectAdByRevenue() {
    const auto logger = AdSupport::Logger();
    const std::string prefix(format_.prefix);
    if (selectedAd_ != nullptr) {
        logger->DebugFormat(prefix + std::string(format_.currentFormat), selectedAd_->AdUnitId, selectedAd_->Revenue());
    } else {
        logger->Debug(prefix + std::string(format_.noCurrentLine));
    }
    for (const auto& ad : adList_) {
        logger->DebugFormat(prefix + std::string(format_.memberFormat), ad->AdUnitId, ad->Revenue());
    }

    const float interval = ((*AdSupport::Config()).*format_.forceSwitchInterval)();
    // Seconds since a switch are told by the real-time clock: a change of the wall clock or a
    // daylight-saving step would skew them or make them negative.
    const double now = Engine::Time::RealtimeSinceStartup();
    // Both readings agree after every selection; before the first no member has a switch time.
    const std::string& currentId =
        format_.currentIsLastSwitched || selectedAd_ == nullptr ? lastSwitchedAd_ : selectedAd_->AdUnitId;
    // The score is kept apart from the member, so the penalty counts for this selection only and
    // its revenue stays untouched.
    struct Scored {
        UnitFullscreenAd* ad;
        double score;
    };
    std::vector<Scored> scored;
    scored.reserve(adList_.size());
    for (const auto& ad : adList_) {
        const auto switched = adSwitchDates_.find(ad->AdUnitId);
        // A member that was never switched to counts as 0 s. For members other than the current
        // one, the value only reaches the debug line.
        const double elapsed = switched != adSwitchDates_.end() ? now - switched->second.realSeconds : 0.0;
        double score = ad->Revenue();
        if (interval > 0.0f && ad->AdUnitId == currentId && elapsed >= interval) {
            // Taking seconds off a revenue normally puts the member last: with an interval of 60,
            // a revenue of 0.02 and 90 s elapsed, the score is -89.98, and a member with revenue 0
            // wins. A lone member is still chosen.
            score = ad->Revenue() - elapsed;
        }
        logger->DebugFormat(prefix + "{0} - rev: {1} - time passed: {2} - score: {3}", ad->AdUnitId, ad->Revenue(),
                            TimeSpanText(elapsed), score);
        scored.push_back({ad.get(), score});
    }
    // Highest score first. The sort has to be stable, or members with equal scores could swap
    // places and the list order would no longer decide.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    if (scored.empty()) {
        logger->Debug(prefix + "Empty selection, skip");
        return;
    }
    UnitFullscreenAd* chosen = scored.front().ad;
    // The time is written only on a change, so repeated picks do not restart the interval: a
    // member switched to at 100 s and picked again at 130 s has 60 s behind it at 160 s. A member
    // that returns later gets a new time.
    if (chosen->AdUnitId != lastSwitchedAd_) {
        // The current id above may be a reference to this string, so the assignment has to stay
        // after the scoring loop.
        lastSwitchedAd_ = chosen->AdUnitId;
        const SwitchTime time{now, DateTimeUtility::Now()};
        adSwitchDates_.insert_or_assign(chosen->AdUnitId, time);
        logger->DebugFormat(prefix + "{0} switched to at: {1}", chosen->AdUnitId, LocalTimeText(time.local));
    }
    // Set even when the id has not changed, since another member with the same id may have won.
    selectedAd_ = chosen;
    logger->Debug(prefix + std::string(format_.switchedLine) + "\"" + chosen->AdUnitId + "\"");
}

void MultiFullscreenAd::ForwardLine(std::string_view handler) const {
    AdSupport::Logger()->Debug(std::string(format_.prefix) + std::string(handler));
}

void MultiFullscreenAd::OnFailedToLoad() {
    ForwardLine("OnFailedToLoad");
    AdSupport::Raise(failedToLoad_);
}

// Subscribers are not told which member answered; with three members, one Load can raise this
// event three times.
void MultiFullscreenAd::OnLoaded() {
    ForwardLine("OnLoaded");
    AdSupport::Raise(loaded_);
}

void MultiFullscreenAd::OnLoadedStatusChanged() {
    ForwardLine("OnLoadedStatusChanged");
    AdSupport::Raise(loadedStatusChanged_);
}

void MultiFullscreenAd::OnShown(const std::shared_ptr<AdDTO>& /*data*/) {
    ForwardLine("OnShown");
    // The selected member's record: the one whose show was asked for.
    AdSupport::Raise(shown_, Data());
}

void MultiFullscreenAd::OnFailedToShow() {
    ForwardLine("OnFailedToShow");
    AdSupport::Raise(failedToShow_);
}

void MultiFullscreenAd::OnClosed(const bool& watched) {
    ForwardLine("OnClosed");
    // Subscribers that show the next ad at once find the members already loading.
    if (const auto config = Lumara::Config(); config && (*config).*format_.autoLoadAfterClose) {
        // A reload while blocked is only remembered. Without a configuration no reload is made,
        // but Closed is still raised below.
        Load();
    }
    AdSupport::Raise(closed_, watched);
}

void MultiFullscreenAd::OnClicked() {
    ForwardLine("OnClicked");
    AdSupport::Raise(clicked_);
}

// Passes on the reporting member's own record and not Data(), because a member that is not
// selected can finish loading too.
void MultiFullscreenAd::OnAdDataObtained(const std::shared_ptr<AdDTO>& data) {
    ForwardLine("OnAdDataObtained");
    AdSupport::Raise(adDataObtained_, data);
}

// Both records come from the member that reports, so they can differ from what Data and
// RevenueData return at this moment.
void MultiFullscreenAd::OnRevenueDataObtained(const std::shared_ptr<AdDTO>& data,
                                              const std::shared_ptr<AdRevenueDTO>& revenue) {
    ForwardLine("OnRevenueDataObtained");
    AdSupport::Raise(revenueDataObtained_, data, revenue);
}

// The failed member's own record travels with its error, which keeps the two matched when several
// members fail in turn.
void MultiFullscreenAd::OnErrorDataObtained(const std::shared_ptr<AdDTO>& data,
                                            const std::shared_ptr<AdErrorDTO>& error) {
    ForwardLine("OnErrorDataObtained");
    AdSupport::Raise(errorDataObtained_, data, error);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
