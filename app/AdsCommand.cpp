/*
 * Runs ad formats one after another and prints four lines on each: the steps taken, the events
 * raised, the ad and revenue records, and the analytics that resulted. The entry point checks that
 * the ad module is ready, drops repeated names and hands each format to a runner. The runner
 * subscribes a fresh event log and notes how long the simulated analytics lists are before it
 * loads or shows the ad, so that the report covers this run alone. The step helpers advance the
 * engine frame by frame until an ad's state, a logged event name or a callback ends the wait, or a
 * limit runs out.
 */
#include "AdsCommand.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/AppOpenAd.h"
#include "Ads/BannerAd.h"
#include "Ads/InterstitialAd.h"
#include "Ads/Lumara.h"
#include "Ads/LumaraFullscreenAdWrapper.h"
#include "Ads/MrecAd.h"
#include "Ads/RewardedVideoAd.h"
#include "Ads/Simulated/DummyMediationService.h"
#include "Engine/Core/Runtime.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/TypeName.h"
#include "Platform/Adjust/SimulatedAdjust.h"
#include "Platform/Firebase/SimulatedFirebaseAnalytics.h"

namespace Longshot::App {

namespace {

namespace Ads = QuillmereGames::LumaraModule;
using Ads::Lumara;

/// The placement every show of the command passes.
constexpr const char* PlacementTag = "longshot-ads";
/// Real seconds a load or a show gets to end before the command reports it as still running.
constexpr double AnswerLimitSeconds = 30.0;
/// Frames a banner or MREC gets to appear or go after a show or hide.
constexpr int PartialScreenFrames = 10;

// Gives `none` for an empty list; otherwise {"Loaded", "Shown"} becomes "Loaded, Shown".
std::string Join(const std::vector<std::string>& items, const char* none = "none") {
    if (items.empty()) {
        return none;
    }
    std::string text;
    for (const auto& item : items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

// Turns the seconds into a whole number of engine frames, dropping any fraction, and runs the
// engine until `done` holds or those frames are used up. Callers look at the state again
// afterwards, because the wait can end either way.
bool RunFor(const std::function<bool()>& done, double seconds) {
    return Engine::Runtime::RunUntil(done, static_cast<int>(seconds / Engine::Runtime::DefaultFrameSeconds));
}

/// What the format objects raise while the command works them, in the order it came: the events
/// (named as the format's interface names them, with the reward flag of a close) and the records.
class FormatWatch {
public:
    /// `prefix` goes before the events of this object ("" or "interstitial ").
    void Watch(Ads::IAd& ad, const std::string& prefix = {}) {
        // The names noted here are also search keys: LoadStep and FullScreenStep look for the
        // exact text, so renaming an event here means changing it there too.
        Note(ad.FailedToLoad(), prefix + "FailedToLoad");
        Note(ad.Loaded(), prefix + "Loaded");
        Note(ad.LoadedStatusChanged(), prefix + "LoadedStatusChanged");
        Note(ad.Clicked(), prefix + "Clicked");
        // Shown has a callback of its own instead of Note because it carries the ad's data, which
        // adds a record beside the event.
        ad.Shown().Subscribe(Ads::AdDataEvent::Callback([this, prefix](const std::shared_ptr<Ads::AdDTO>& data) {
                                 events.push_back(prefix + "Shown");
                                 // Which unit served the show: the multi-unit ads pick one per show.
                                 if (data && !data->Id.empty()) {
                                     records.push_back(fmt::format("shown from unit {}", data->Id));
                                 }
                             }).BoundTo(Guard()));
        ad.AdDataObtained().Subscribe(
            Ads::AdDataEvent::Callback([this, prefix](const std::shared_ptr<Ads::AdDTO>& data) {
                events.push_back(prefix + "AdDataObtained");
                // The event is logged even when it comes without data; only the record is left
                // out.
                if (data) {
                    // An empty source or unit still gives a readable line: format F with no
                    // source, unit u1 and eCPM E reads "ad F from an unnamed network on unit u1,
                    // eCPM E", and without a unit the " on unit" part goes as well.
                    records.push_back(
                        fmt::format("ad {} from {}{}, eCPM {}", data->Format,
                                    data->Source.empty() ? std::string("an unnamed network") : data->Source,
                                    data->Id.empty() ? std::string() : " on unit " + data->Id,
                                    QuillmereGames::Utilities::DoubleText(data->Ecpm())));
                }
            }).BoundTo(Guard()));
        ad.RevenueDataObtained().Subscribe(
            Ads::AdRevenueEvent::Callback([this, prefix](const std::shared_ptr<Ads::AdDTO>&,
                                                         const std::shared_ptr<Ads::AdRevenueDTO>& revenue) {
                events.push_back(prefix + "RevenueDataObtained");
                if (revenue) {
                    records.push_back(fmt::format("revenue {} USD per impression, eCPM {} USD",
                                                  QuillmereGames::Utilities::DoubleText(revenue->Revenue()),
                                                  QuillmereGames::Utilities::DoubleText(revenue->EcpmInDollar())));
                }
            }).BoundTo(Guard()));
        ad.ErrorDataObtained().Subscribe(
            Ads::AdErrorEvent::Callback([this, prefix](const std::shared_ptr<Ads::AdDTO>&,
                                                       const std::shared_ptr<Ads::AdErrorDTO>& error) {
                events.push_back(prefix + "ErrorDataObtained");
                if (error) {
                    records.push_back(fmt::format("error in {}: {}", QuillmereGames::Utilities::EnumName(error->OpType),
                                                  error->Reason.value_or("no reason given")));
                }
            }).BoundTo(Guard()));
    }
    void Watch(Ads::IAdFullScreen& ad, const std::string& prefix = {}) {
        // The cast picks the IAd overload. Without it the call would match this same overload
        // again and recurse without end.
        Watch(static_cast<Ads::IAd&>(ad), prefix);
        Note(ad.FailedToShow(), prefix + "FailedToShow");
        ad.Closed().Subscribe(Ads::AdClosedEvent::Callback([this, prefix](const bool& rewarded) {
                                  // The flag is formatted as a word, giving "Closed(true)" or
                                  // "Closed(false)", the two spellings FullScreenStep waits for.
                                  events.push_back(fmt::format("{}Closed({})", prefix, rewarded));
                              }).BoundTo(Guard()));
    }
    void Watch(Ads::FullScreenFormat& ad) {
        // The cast avoids endless recursion here too. No prefix is passed, so the events keep the
        // bare names the step helpers search for.
        Watch(static_cast<Ads::IAdFullScreen&>(ad));
        Note(ad.Capped(), "Capped");
    }
    void Watch(Ads::IAdPartialScreen& ad) {
        Watch(static_cast<Ads::IAd&>(ad));
        Note(ad.Hidden(), "Hidden");
        Note(ad.Destroyed(), "Destroyed");
    }

    // Compares whole strings over everything logged since the watch was made. "interstitial Shown"
    // therefore does not count as "Shown".
    bool Heard(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    // Only ever appended to, so an index taken earlier still marks the same point in the run;
    // LoadStep depends on that.
    std::vector<std::string> events;
    std::vector<std::string> records;

private:
    // Ties a subscription to `alive_`. The callbacks hold the address of this watch, so it has to
    // stay where it is while they are subscribed; RunFormat keeps it as a local and passes it by
    // reference.
    QuillmereGames::Utilities::LifetimeGuard Guard() const { return QuillmereGames::Utilities::LifetimeGuard(alive_); }
    void Note(Ads::AdEvent& event, std::string name) {
        event.Subscribe(
            Ads::AdEvent::Callback([this, name = std::move(name)] { events.push_back(name); }).BoundTo(Guard()));
    }

    // The subscriptions end with the watch.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

/// The analytics events a format's run caused: what the simulated Firebase and Adjust received
/// since the run began.
class AnalyticsWatch {
public:
    // The casts give null when the current service is not the simulated one. Its starting counts
    // are then 0 and Since() skips it.
    AnalyticsWatch()
        : firebase_(std::dynamic_pointer_cast<Platform::Firebase::SimulatedFirebaseAnalytics>(
              Platform::Firebase::FirebaseAnalytics::Current())),
          adjust_(std::dynamic_pointer_cast<Platform::Adjust::SimulatedAdjust>(Platform::Adjust::AdjustSdk::Current())),
          firebaseBefore_(firebase_ ? firebase_->Events().size() : 0),
          adjustEventsBefore_(adjust_ ? adjust_->Events().size() : 0),
          adjustRevenuesBefore_(adjust_ ? adjust_->AdRevenues().size() : 0) {}

    // Lists what was added after the starting counts: with 3 Firebase events before and 5 now,
    // those at indices 3 and 4 are reported. The result is grouped as Firebase events, Adjust
    // events, then Adjust revenues, so it does not show the order in time between the groups.
    std::vector<std::string> Since() const {
        std::vector<std::string> caused;
        if (firebase_) {
            const auto events = firebase_->Events();
            for (std::size_t i = firebaseBefore_; i < events.size(); ++i) {
                caused.push_back("Firebase " + events[i].name);
            }
        }
        if (adjust_) {
            const auto events = adjust_->Events();
            for (std::size_t i = adjustEventsBefore_; i < events.size(); ++i) {
                caused.push_back("Adjust event " + events[i].eventToken);
            }
            const auto revenues = adjust_->AdRevenues();
            for (std::size_t i = adjustRevenuesBefore_; i < revenues.size(); ++i) {
                caused.push_back(fmt::format("Adjust ad revenue {} {} {}", revenues[i].source,
                                             QuillmereGames::Utilities::DoubleText(revenues[i].revenue),
                                             revenues[i].currency));
            }
        }
        return caused;
    }

private:
    // The two services must stay declared ahead of the counts: members are initialised in
    // declaration order, and the counts are read from them.
    std::shared_ptr<Platform::Firebase::SimulatedFirebaseAnalytics> firebase_;
    std::shared_ptr<Platform::Adjust::SimulatedAdjust> adjust_;
    std::size_t firebaseBefore_;
    std::size_t adjustEventsBefore_;
    std::size_t adjustRevenuesBefore_;
};

/// Loads `ad` unless it is loaded, waiting for the load's end: what happened.
std::string LoadStep(Ads::IAd& ad, const FormatWatch& watch) {
    if (ad.IsLoaded()) {
        return "loaded by the start-up";
    }
    // Taken before Load() so that a failure raised inside the call itself is seen, while one
    // logged earlier is not mistaken for this load's. With 2 events already logged, the search
    // starts at index 2.
    const std::size_t before = watch.events.size();
    ad.Load();
    const auto failed = [&watch, before] {
        return std::find(watch.events.begin() + static_cast<std::ptrdiff_t>(before), watch.events.end(),
                         "FailedToLoad") != watch.events.end();
    };
    RunFor([&ad, &failed] { return ad.IsLoaded() || failed(); }, AnswerLimitSeconds);
    // Asked anew because the wait may have run out of frames; with neither a loaded ad nor a new
    // failure the load counts as still running.
    return ad.IsLoaded() ? "loaded" : failed() ? "failed to load" : "still loading";
}

/// A banner or MREC: shown (unless it is already), then hidden again.
std::vector<std::string> PartialScreenSteps(Ads::IAdPartialScreen& ad) {
    std::vector<std::string> steps;
    if (ad.IsShowing()) {
        steps.emplace_back("already showing");
    } else {
        ad.Show(PlacementTag);
        // Showing may take some frames to come into effect, so the state is polled for a few of
        // them before it is reported.
        Engine::Runtime::RunUntil([&ad] { return ad.IsShowing(); }, PartialScreenFrames);
        steps.emplace_back(ad.IsShowing() ? "shown" : "not shown");
    }
    // A banner shown before the run raised its Shown then: the unit on screen is told here.
    if (const auto data = ad.Data(); ad.IsShowing() && data && !data->Id.empty()) {
        steps.push_back("on unit " + data->Id);
    }
    // An ad that was on screen before the run is hidden as well, and it stays hidden afterwards.
    // One that never appeared gets no hide step.
    if (ad.IsShowing()) {
        ad.Hide();
        Engine::Runtime::RunUntil([&ad] { return !ad.IsShowing(); }, PartialScreenFrames);
        steps.emplace_back(ad.IsShowing() ? "still showing" : "hidden");
    }
    return steps;
}

/// An interstitial or app-open ad: shown, until it closes or fails to show.
std::string FullScreenStep(Ads::FullScreenFormat& ad, const FormatWatch& watch) {
    // Called whatever LoadStep reported, so a show without a loaded ad is tried too and its
    // outcome is read from the events.
    ad.Show(PlacementTag);
    RunFor(
        [&watch] { return watch.Heard("Closed(true)") || watch.Heard("Closed(false)") || watch.Heard("FailedToShow"); },
        AnswerLimitSeconds);
    // Tested ahead of FailedToShow so that a show raising both is reported with the more precise
    // reason.
    if (watch.Heard("Capped")) {
        return "not shown: capped";
    }
    if (watch.Heard("FailedToShow")) {
        return "failed to show";
    }
    return watch.Heard("Shown") ? "shown and closed" : "not shown";
}

/// The rewarded request, straight to the rewarded video or through the wrapper: which action ran.
std::vector<std::string> RewardedSteps(bool throughWrapper) {
    std::vector<std::string> steps;
    // Shared with both actions rather than kept as a plain local: an action may still run after
    // the wait has given up and this function has returned, and it must then have somewhere to
    // write.
    auto outcome = std::make_shared<std::optional<std::string>>();
    const Ads::RewardedVideoAd::Action watched([outcome] { *outcome = "watched"; });
    const Ads::RewardedVideoAd::Action aborted([outcome] { *outcome = "aborted"; });
    if (throughWrapper) {
        // The choice is known as soon as the call returns, whereas the action that tells the
        // outcome may come later, hence the wait below.
        const auto choice = Ads::LumaraFullscreenAdWrapper::ShowFullscreenAd(watched, aborted, PlacementTag);
        steps.push_back(choice == Ads::LumaraFullscreenAdWrapper::Choice::Interstitial
                            ? "the wrapper picked an interstitial"
                            : "the wrapper picked the rewarded video");
    } else {
        Lumara::RewardedVideo()->Show(watched, aborted, PlacementTag);
    }
    RunFor([&outcome] { return outcome->has_value(); }, AnswerLimitSeconds);
    steps.push_back(outcome->value_or("no action ran"));
    return steps;
}

/// "none", or why an ad network that reports no records reports none.
std::string NoRecordsText() {
    const auto* service = Lumara::Service();
    // The null test has to come first, since the type name is taken from the dereferenced service.
    if (service != nullptr &&
        QuillmereGames::Utilities::TypeNameOf(*service) == Ads::Services::Dummy::DummyMediationService::ClassName) {
        return "none: the simulated network reports no revenue";
    }
    return "none";
}

void Report(std::FILE* out, const std::string& name, const std::vector<std::string>& steps, const FormatWatch& watch,
            const AnalyticsWatch& analytics) {
    std::string stepText;
    // Steps are parted by semicolons, as in "banner: loaded; shown; hidden", while the lists on
    // the other lines use commas.
    for (const auto& step : steps) {
        stepText += (stepText.empty() ? "" : "; ") + step;
    }
    fmt::print(out, "{}: {}\n", name, stepText);
    fmt::print(out, "{} events: {}\n", name, Join(watch.events));
    fmt::print(out, "{} records: {}\n", name, watch.records.empty() ? NoRecordsText() : Join(watch.records));
    // The analytics are collected only now, so events caused by the load are included along with
    // those of the show.
    fmt::print(out, "{} analytics: {}\n", name, Join(analytics.Since()));
}

void RunFormat(const std::string& name, bool throughWrapper, std::FILE* out) {
    const bool rewarded = name == "rewarded";
    // Rewarded videos stay on for players who own the no-ads item.
    if (!rewarded && Lumara::NoAds()) {
        fmt::print(out, "{}: disabled (no-ads)\n", name);
        return;
    }
    // Both watches start before the ad is touched; made any later, they would miss what the load
    // raises or count it as old.
    FormatWatch watch;
    const AnalyticsWatch analytics;
    std::vector<std::string> steps;
    // `ad` keeps its concrete type here, which lets the compiler choose the Watch overload that
    // fits the format, such as the one adding Capped or the one adding Hidden and Destroyed.
    const auto run = [&](auto& ad, auto show) {
        watch.Watch(ad);
        // A disabled format is neither loaded nor shown, but it still gets its full report, unlike
        // one switched off by the no-ads item above.
        if (!ad.Enabled()) {
            steps.emplace_back("disabled");
            return;
        }
        steps.push_back(LoadStep(ad, watch));
        show(ad);
    };
    if (name == "banner" || name == "mrec") {
        const auto partial = [&steps](Ads::IAdPartialScreen& ad) {
            const auto shown = PartialScreenSteps(ad);
            steps.insert(steps.end(), shown.begin(), shown.end());
        };
        if (name == "banner") {
            run(*Lumara::Banner(), partial);
        } else {
            run(*Lumara::Mrec(), partial);
        }
    } else if (name == "interstitial" || name == "app-open") {
        const auto full = [&steps, &watch](Ads::FullScreenFormat& ad) { steps.push_back(FullScreenStep(ad, watch)); };
        if (name == "interstitial") {
            run(*Lumara::Interstitial(), full);
        } else {
            run(*Lumara::AppOpen(), full);
        }
    } else {
        // Only the interstitial's events are followed: LoadStep below loads the rewarded video
        // alone. This overload does not subscribe to Capped, so a capped interstitial leaves no
        // such event in the log.
        if (throughWrapper) {
            // The wrapper may show an interstitial instead: its events are told apart.
            watch.Watch(static_cast<Ads::IAdFullScreen&>(*Lumara::Interstitial()), "interstitial ");
        }
        // The ad argument goes unused because RewardedSteps reaches the rewarded video, or the
        // wrapper, by itself.
        run(*Lumara::RewardedVideo(), [&steps, throughWrapper](Ads::RewardedVideoAd&) {
            const auto shown = RewardedSteps(throughWrapper);
            steps.insert(steps.end(), shown.begin(), shown.end());
        });
    }
    Report(out, name, steps, watch, analytics);
}

} // namespace

const std::vector<std::string>& AdFormatNames() {
    // Built once and kept for the life of the program, so the returned reference stays valid.
    // RunFormat tells formats apart by these exact strings and treats a name it does not match as
    // the rewarded video.
    static const std::vector<std::string> names = {"banner", "interstitial", "rewarded", "app-open", "mrec"};
    return names;
}

int ShowAds(const AppOptions::Ads& request, std::FILE* out, std::FILE* err) {
    auto& module = Lumara::Instance();
    // Checked before a format accessor is used; the state's name goes to the error stream and
    // nothing is written to `out`.
    if (!module.Ready()) {
        fmt::print(err, "longshot: the ad module is not ready ({}), no ad was shown\n",
                   QuillmereGames::Utilities::EnumName(module.State().Value()));
        return 1;
    }
    std::vector<std::string> formats;
    for (const auto& name : request.formats.empty() ? AdFormatNames() : request.formats) {
        // Keeps the first place of a repeated name: "mrec, banner, mrec" runs as mrec, then
        // banner.
        if (std::find(formats.begin(), formats.end(), name) == formats.end()) {
            formats.push_back(name);
        }
    }
    for (const auto& name : formats) {
        RunFormat(name, request.throughWrapper, out);
        // A format can take many seconds of waiting, so each report is pushed out before the next
        // one begins.
        std::fflush(out);
    }
    // A format that failed to load or show does not change the status; that outcome is found only
    // in the printed text.
    return 0;
}

} // namespace Longshot::App
