/*
 * Plays the ad SDK in memory: calls are recorded, loads and shows are answered from scripts or
 * defaults, and results reach subscribers through callbacks. A public method records itself, then
 * reads or changes the Shared state under its mutex. Answers travel through Shared::Post, which
 * queues a job at once or after a real-time delay, and one background thread runs the queued jobs
 * in order. Jobs take the mutex to update state and let go of it before raising callbacks, so a
 * callback may call back into the SDK. The object's destructor stops the thread and drops the jobs
 * still waiting.
 */
#include "Platform/AppLovin/SimulatedMaxSdk.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/Tasks.h"
#include "Engine/UI/Screen.h"
#include "Platform/AppLovin/SimulatedMaxSdkScript.h"
#include "Platform/Simulation/SdkSlot.h"

namespace Platform::AppLovin {

namespace {

// Selects the ready map, the subscriber map and the format text, so that Load and Show are written
// once for the three formats.
enum class Fullscreen { Interstitial, Rewarded, AppOpen };
// The formats that stay on screen and refresh by themselves.
enum class AdView { Banner, Mrec };

// Pixels per density-independent unit until SetScreenDensity changes it: 1050 pixels make 400
// units.
constexpr float DefaultDensity = 2.625f;
constexpr float DefaultAdaptiveHeight = 50.0f;
// The height of a banner that is not adaptive.
constexpr float StandardBannerHeight = 50.0f;

std::string Text(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A float argument picks the double overload, because float to double is a promotion and float to
// bool a conversion.
std::string Text(bool value) {
    return value ? "true" : "false";
}

// Fills AdInfo::adFormat when a scripted ad leaves it empty, so the texts have to stay equal to
// those listed at that field.
std::string_view FormatOf(Fullscreen kind) {
    switch (kind) {
    case Fullscreen::Interstitial:
        return "INTER";
    case Fullscreen::Rewarded:
        return "REWARDED";
    case Fullscreen::AppOpen:
        return "APPOPEN";
    }
    return "INTER";
}

std::string_view FormatOf(AdView kind) {
    return kind == AdView::Banner ? "BANNER" : "MREC";
}

// TopCenter, Centered and BottomCenter are neither left nor right; BannerLayout centres those
// horizontally.
bool IsLeft(BannerPosition position) {
    return position == BannerPosition::TopLeft || position == BannerPosition::CenterLeft ||
           position == BannerPosition::BottomLeft;
}

bool IsRight(BannerPosition position) {
    return position == BannerPosition::TopRight || position == BannerPosition::CenterRight ||
           position == BannerPosition::BottomRight;
}

} // namespace

std::string_view ToString(ConsentDialogState state) {
    switch (state) {
    case ConsentDialogState::Unknown:
        return "Unknown";
    case ConsentDialogState::Applies:
        return "Applies";
    case ConsentDialogState::DoesNotApply:
        return "DoesNotApply";
    }
    return "Unknown";
}

bool IsTop(BannerPosition position) {
    return position == BannerPosition::TopLeft || position == BannerPosition::TopCenter ||
           position == BannerPosition::TopRight;
}

bool IsBottom(BannerPosition position) {
    return position == BannerPosition::BottomLeft || position == BannerPosition::BottomCenter ||
           position == BannerPosition::BottomRight;
}

std::string_view ToString(BannerPosition position) {
    switch (position) {
    case BannerPosition::TopLeft:
        return "TopLeft";
    case BannerPosition::TopCenter:
        return "TopCenter";
    case BannerPosition::TopRight:
        return "TopRight";
    case BannerPosition::Centered:
        return "Centered";
    case BannerPosition::CenterLeft:
        return "CenterLeft";
    case BannerPosition::CenterRight:
        return "CenterRight";
    case BannerPosition::BottomLeft:
        return "BottomLeft";
    case BannerPosition::BottomCenter:
        return "BottomCenter";
    case BannerPosition::BottomRight:
        return "BottomRight";
    }
    // Reached by a number outside the nine enumerators, for instance one cast from stored
    // configuration.
    return "BottomCenter";
}

// Revenue goes through Text rather than std::to_string, which would print six decimals: 0.01 stays
// "0.01" instead of "0.010000".
std::string AdInfo::ToString() const {
    return "MaxAd{adUnitIdentifier=" + adUnitIdentifier + ", adFormat=" + adFormat + ", networkName=" + networkName +
           ", networkPlacement=" + networkPlacement + ", placement=" + placement +
           ", creativeIdentifier=" + creativeIdentifier + ", revenue=" + Text(revenue) +
           ", waterfallLatencyMillis=" + std::to_string(waterfallLatencyMillis) + "}";
}

std::string ErrorInfo::ToString() const {
    return "MaxError{code=" + std::to_string(code) + ", message=" + message + "}";
}

std::string Reward::ToString() const {
    return "MaxReward{label=" + label + ", amount=" + std::to_string(amount) + "}";
}

std::shared_ptr<IMaxSdk> MaxSdk::Current() {
    return Simulation::SdkSlot<IMaxSdk, SimulatedMaxSdk>::Current();
}

void MaxSdk::Set(std::shared_ptr<IMaxSdk> sdk) {
    Simulation::SdkSlot<IMaxSdk, SimulatedMaxSdk>::Set(std::move(sdk));
}

// The default-constructed answer stands for success, so a change to InitAnswer's default values
// changes this too.
InitAnswer InitAnswer::Success() {
    return {};
}

InitAnswer InitAnswer::Failure() {
    InitAnswer answer;
    answer.outcome = Simulation::Outcome::Fail;
    return answer;
}

// Sets the ad alone; outcome and delay keep the defaults of LoadAnswer.
LoadAnswer LoadAnswer::Loaded(AdInfo ad) {
    LoadAnswer answer;
    answer.ad = std::move(ad);
    return answer;
}

// A filled-in ad for tests that do not care about its content. Unit id and format stay empty on
// purpose: Load and LoadView put in those of the request, so one default serves any unit and
// format.
LoadAnswer LoadAnswer::Loaded() {
    AdInfo ad;
    ad.networkName = "AppLovin";
    ad.networkPlacement = "applovin-placement";
    ad.creativeIdentifier = "applovin-creative";
    ad.revenue = 0.01;
    ad.waterfallLatencyMillis = 120;
    return Loaded(std::move(ad));
}

LoadAnswer LoadAnswer::Failed(int code, std::string message) {
    LoadAnswer answer;
    answer.outcome = Simulation::Outcome::Fail;
    answer.error = ErrorInfo{code, std::move(message)};
    return answer;
}

// One script for the three fullscreen formats. PlayStep skips the Reward step for interstitial and
// app-open ads, so for those it plays as Displayed, RevenuePaid, Hidden.
ShowScript ShowScript::Standard() {
    ShowScript script;
    script.steps = {{ShowEvent::Displayed}, {ShowEvent::RevenuePaid}, {ShowEvent::Reward}, {ShowEvent::Hidden}};
    return script;
}

// The reward comes after the ad has closed, the order a subscriber gets wrong when it settles the
// result on Hidden. With 0.5, Show posts the first three steps as one job at 0 seconds and the
// Reward as a second job at 0.5 seconds.
ShowScript ShowScript::RewardAfterHidden(double rewardDelaySeconds) {
    ShowScript script;
    script.steps = {{ShowEvent::Displayed},
                    {ShowEvent::RevenuePaid},
                    {ShowEvent::Hidden},
                    {ShowEvent::Reward, Simulation::ValidDelay(rewardDelaySeconds)}};
    return script;
}

ShowScript ShowScript::WithoutReward() {
    ShowScript script;
    script.steps = {{ShowEvent::Displayed}, {ShowEvent::RevenuePaid}, {ShowEvent::Hidden}};
    return script;
}

// The failure is the single step, so no Hidden follows it. Show has taken the ready ad out by
// then, so the unit needs another load before it can be shown.
ShowScript ShowScript::DisplayFailure(ErrorInfo error) {
    ShowScript script;
    script.steps = {{ShowEvent::DisplayFailed}};
    script.displayError = std::move(error);
    return script;
}

// State that the SDK object, the callback thread and the timers work on. It is separate from
// SimulatedMaxSdk because it may have to outlive it, when the SDK is released inside one of its
// own callbacks. The thread holds a shared_ptr and timers hold weak ones. Queued jobs carry a
// plain pointer, which is enough because they run on that thread, whose own reference keeps the
// state in place.
struct SimulatedMaxSdk::Shared {
    struct BannerEntry {
        SimulatedBanner banner;
        // Tells a late answer for a banner since destroyed from one for the banner made anew.
        std::uint64_t generation = 0;
    };

    // Guards the fields below apart from delivered, which is atomic, and thread, owner and
    // refreshTimer, which are used without it. It is not recursive: Record, Enqueue, NextLoad,
    // ChangeView and the subscriber copies lock it themselves and must not be called with it held.
    mutable std::mutex mutex;
    // Wakes the callback thread for a new job or for the stop; idle wakes those who wait for the
    // thread to run out of work.
    std::condition_variable wake;
    mutable std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    // True while a job has left the queue and has not finished. Without it a waiter would take an
    // empty queue for idle in the middle of a callback.
    bool running = false;
    // Set once by the destructor and not taken back. From then on Enqueue drops jobs and the idle
    // waits end.
    bool stopping = false;
    // Callbacks called; counted where they are called, outside the lock.
    mutable std::atomic<std::size_t> delivered{0};
    std::thread thread;
    // The lifetime token of the SDK object, which Post hands to DelayedCall as the owner of a
    // delayed answer. The constructor sets it before the first Post.
    Engine::Lifetime owner;

    // One counter for the six subscriber maps below, so an id stands in one map at most and
    // Unsubscribe needs no kind. As ids grow and std::map is ordered, callbacks go out in the
    // order of subscription.
    SubscriptionId nextSubscription = 1;
    std::map<SubscriptionId, InitializedCallback> initializedSubscribers;
    std::map<SubscriptionId, FullscreenAdCallbacks> interstitialSubscribers;
    std::map<SubscriptionId, FullscreenAdCallbacks> rewardedSubscribers;
    std::map<SubscriptionId, FullscreenAdCallbacks> appOpenSubscribers;
    std::map<SubscriptionId, BannerCallbacks> bannerSubscribers;
    std::map<SubscriptionId, MrecCallbacks> mrecSubscribers;

    std::vector<SdkCall> calls;
    std::string sdkKey;
    bool verbose = false;
    // Empty until SetMuted is called, so a test can tell "not set" from false; userConsent works
    // the same way.
    std::optional<bool> muted;
    std::optional<bool> userConsent;
    bool creativeDebugger = false;
    std::size_t mediationDebuggerShown = 0;
    float density = DefaultDensity;
    float adaptiveHeight = DefaultAdaptiveHeight;
    std::string version = "13.0.1";
    std::string countryCode = "US";
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    InitAnswer initAnswer;
    // Stays true after the first successful start, even if a later start fails; configuration
    // describes the latest answer.
    bool initialized = false;
    SdkConfiguration configuration;

    // Answers waiting per ad unit, used front first. The key is the unit id alone, so a banner and
    // an interstitial under the same id would draw from one queue.
    std::map<std::string, std::deque<LoadAnswer>> loadScripts;
    LoadAnswer defaultLoad = LoadAnswer::Loaded();
    std::map<std::string, LoadAnswer> unitDefaultLoads;
    std::map<std::string, std::deque<ShowScript>> showScripts;
    ShowScript defaultShow = ShowScript::Standard();
    // Loaded ads waiting to be shown, at most one per unit and format: a second load replaces the
    // first ad, and Show removes it.
    std::map<std::string, AdInfo> readyInterstitials;
    std::map<std::string, AdInfo> readyRewarded;
    std::map<std::string, AdInfo> readyAppOpen;
    std::map<std::string, BannerEntry> banners;
    std::map<std::string, BannerEntry> mrecs;
    // Shared by banners and MRECs and raised with every view made, so a view made anew under an
    // old id gets a number of its own.
    std::uint64_t nextGeneration = 1;
    Engine::DelayedCallHandle refreshTimer;

    // Body of the callback thread: takes one job at a time, runs it without the mutex and reports
    // idle afterwards. With a single thread, callbacks do not overlap and keep the order of the
    // queue.
    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            // Checked before the queue, so a stop wins over jobs still waiting.
            if (stopping) {
                return;
            }
            auto job = std::move(queue.front());
            queue.pop_front();
            // Set under the same lock as the pop. A gap between the two would let a waiter see an
            // empty queue with nothing running while a callback is about to start.
            running = true;
            lock.unlock();
            Engine::SafeCall(job);
            // Destroys what the job captured while the mutex is free and before idle is reported,
            // so a waiter that wakes finds those captures gone.
            job = nullptr;
            lock.lock();
            running = false;
            // Sent after each job even if more are queued; the waiters check the queue again
            // themselves.
            idle.notify_all();
        }
    }

    void Enqueue(std::function<void()> job) {
        {
            std::lock_guard lock(mutex);
            // A delayed answer can still arrive while the SDK is being taken down; it is dropped
            // here because the thread will not run it.
            if (stopping) {
                return;
            }
            queue.push_back(std::move(job));
        }
        // One thread waits on wake, so waking one is enough.
        wake.notify_one();
    }

    /// Main thread: `job` joins the callback order `delaySeconds` real seconds from now.
    static void Post(const std::shared_ptr<Shared>& shared, double delaySeconds, std::function<void()> job) {
        const double delay = Simulation::ValidDelay(delaySeconds);
        // Without a delay the job goes straight into the queue, so its callback can run before the
        // SDK method that caused it has returned. It also overtakes delayed answers asked for
        // earlier: a load with 2 seconds followed by one with 0 reports the second first.
        if (delay <= 0.0) {
            shared->Enqueue(std::move(job));
            return;
        }
        // A waiting timer must not keep the state alive. If the state is gone when the timer
        // fires, the job is dropped together with the plain pointer it carries.
        std::weak_ptr<Shared> weak = shared;
        Engine::DelayedCall::After(
            shared->owner, delay,
            [weak, job = std::move(job)]() mutable {
                if (auto alive = weak.lock()) {
                    alive->Enqueue(std::move(job));
                }
            },
            Engine::TimeKind::Real);
    }

    // Locks the mutex itself, so public methods record first and lock afterwards; calling it with
    // the lock held would deadlock. A call is therefore on record before it takes effect.
    void Record(std::string name, std::vector<std::string> arguments = {}) {
        std::lock_guard lock(mutex);
        calls.push_back({std::move(name), std::move(arguments)});
    }

    // Looks for an answer in three places: the unit's queue, then the unit's own default, then the
    // general default. With one scripted failure and no unit default, the first load fails and
    // later ones get defaultLoad. Only queued answers are used up.
    LoadAnswer NextLoad(const std::string& adUnitId) {
        std::lock_guard lock(mutex);
        auto found = loadScripts.find(adUnitId);
        if (found == loadScripts.end() || found->second.empty()) {
            const auto unitDefault = unitDefaultLoads.find(adUnitId);
            return unitDefault != unitDefaultLoads.end() ? unitDefault->second : defaultLoad;
        }
        auto answer = std::move(found->second.front());
        found->second.pop_front();
        return answer;
    }

    // Takes no lock, unlike NextLoad: Show calls it with the mutex already held. Falls back to
    // defaultShow once the unit's queue is empty.
    ShowScript NextShow(const std::string& adUnitId) {
        auto found = showScripts.find(adUnitId);
        if (found == showScripts.end() || found->second.empty()) {
            return defaultShow;
        }
        auto script = std::move(found->second.front());
        found->second.pop_front();
        return script;
    }

    // The caller must hold the mutex for as long as it uses the returned reference.
    std::map<std::string, AdInfo>& Ready(Fullscreen kind) {
        switch (kind) {
        case Fullscreen::Interstitial:
            return readyInterstitials;
        case Fullscreen::Rewarded:
            return readyRewarded;
        case Fullscreen::AppOpen:
            return readyAppOpen;
        }
        return readyInterstitials;
    }

    const std::map<SubscriptionId, FullscreenAdCallbacks>& Subscribers(Fullscreen kind) const {
        switch (kind) {
        case Fullscreen::Interstitial:
            return interstitialSubscribers;
        case Fullscreen::Rewarded:
            return rewardedSubscribers;
        case Fullscreen::AppOpen:
            return appOpenSubscribers;
        }
        return interstitialSubscribers;
    }

    std::map<std::string, BannerEntry>& Views(AdView kind) { return kind == AdView::Banner ? banners : mrecs; }
    const std::map<std::string, BannerEntry>& Views(AdView kind) const {
        return kind == AdView::Banner ? banners : mrecs;
    }

    /// Callback thread: the subscribers' callbacks as they are now, called outside the lock.
    std::vector<FullscreenAdCallbacks> FullscreenSubscribers(Fullscreen kind) const {
        // Returns copies, so a callback can subscribe, unsubscribe or start a load without
        // deadlocking or changing the map under the loop. The price is that a subscriber removed
        // by an earlier callback of the same round is still called.
        std::lock_guard lock(mutex);
        const auto& subscribers = Subscribers(kind);
        std::vector<FullscreenAdCallbacks> result;
        for (const auto& [id, callbacks] : subscribers) {
            result.push_back(callbacks);
        }
        return result;
    }

    std::vector<BannerCallbacks> ViewSubscribers(AdView kind) const {
        std::lock_guard lock(mutex);
        std::vector<BannerCallbacks> result;
        for (const auto& [id, callbacks] : kind == AdView::Banner ? bannerSubscribers : mrecSubscribers) {
            result.push_back(callbacks);
        }
        return result;
    }

    // `member` is a pointer to one of the callback fields, so one loop serves all events.
    // Subscribers that left the field empty are skipped and not counted. The count rises before
    // the call, so it includes a callback that is still running.
    template <class Member, class... Args>
    void RaiseFullscreen(Fullscreen kind, Member member, const Args&... args) const {
        for (const auto& callbacks : FullscreenSubscribers(kind)) {
            if (const auto& callback = callbacks.*member) {
                delivered.fetch_add(1, std::memory_order_relaxed);
                callback(args...);
            }
        }
    }

    template <class Member, class... Args>
    void RaiseView(AdView kind, Member member, const Args&... args) const {
        for (const auto& callbacks : ViewSubscribers(kind)) {
            if (const auto& callback = callbacks.*member) {
                delivered.fetch_add(1, std::memory_order_relaxed);
                callback(args...);
            }
        }
    }

    /// Main thread.
    static void Load(const std::shared_ptr<Shared>& shared, Fullscreen kind, const std::string& adUnitId) {
        // The answer is taken when the load is asked for, not when it arrives, so scripting
        // another answer during the delay affects later loads. With NeverAnswer the scripted
        // answer is used up and no callback follows.
        auto answer = shared->NextLoad(adUnitId);
        if (answer.outcome == Simulation::Outcome::NeverAnswer) {
            return;
        }
        Post(shared, answer.delaySeconds, [raw = shared.get(), kind, adUnitId, answer] {
            if (answer.outcome == Simulation::Outcome::Fail) {
                // An ad already ready for this unit stays ready after a failed load.
                raw->RaiseFullscreen(kind, &FullscreenAdCallbacks::onLoadFailed, adUnitId, answer.error);
                return;
            }
            // A copy to fill in, since what the lambda captured is const.
            auto ad = answer.ad;
            if (ad.adUnitIdentifier.empty()) {
                ad.adUnitIdentifier = adUnitId;
            }
            if (ad.adFormat.empty()) {
                ad.adFormat = std::string(FormatOf(kind));
            }
            {
                // The ad is stored before onLoaded goes out, so a subscriber that checks readiness
                // or shows the ad inside that callback finds it. The block ends the lock first,
                // because such a call takes the mutex again.
                std::lock_guard lock(raw->mutex);
                raw->Ready(kind)[adUnitId] = ad;
            }
            raw->RaiseFullscreen(kind, &FullscreenAdCallbacks::onLoaded, adUnitId, ad);
        });
    }

    /// Main thread.
    static void Show(const std::shared_ptr<Shared>& shared, Fullscreen kind, const std::string& adUnitId,
                     const std::string& placement) {
        std::optional<AdInfo> shown;
        ShowScript script;
        {
            // Taking the ad out and choosing the script happen under one lock, so one loaded ad
            // serves one show. A show without a ready ad leaves the scripts untouched for the next
            // one that has an ad.
            std::lock_guard lock(shared->mutex);
            auto& ready = shared->Ready(kind);
            if (auto found = ready.find(adUnitId); found != ready.end()) {
                shown = std::move(found->second);
                ready.erase(found);
                script = shared->NextShow(adUnitId);
            }
        }
        Shared* raw = shared.get();
        // Nothing ready: the failure still arrives as a callback on the callback thread, with an
        // ad that carries just the unit, the format and the placement.
        if (!shown) {
            AdInfo ad;
            ad.adUnitIdentifier = adUnitId;
            ad.adFormat = std::string(FormatOf(kind));
            ad.placement = placement;
            Post(shared, 0.0, [raw, kind, adUnitId, ad] {
                raw->RaiseFullscreen(kind, &FullscreenAdCallbacks::onDisplayFailed, adUnitId,
                                     ErrorInfo{FullscreenAdNotReadyCode, "Ad not ready"}, ad);
            });
            return;
        }
        // The placement is known at the show, so every callback of this show reports the one
        // passed here, whatever the loaded ad held.
        shown->placement = placement;
        // Steps that follow one another without a delay go as one job, so that they keep their order.
        double at = 0.0;
        // Steps collected since the last delay. `at` is the time of this group counted from the
        // call of Show, because Post measures from now and not from the previous group.
        std::vector<ShowStep> group;
        const auto flush = [&] {
            // Happens when the first step has a delay of its own: there is nothing yet to post
            // ahead of it.
            if (group.empty()) {
                return;
            }
            // Ad, steps, reward and error are copied into the job, since it may run after Show has
            // returned and `group` has been cleared.
            Post(shared, at,
                 [raw, kind, adUnitId, ad = *shown, steps = group, reward = script.reward,
                  displayError = script.displayError] {
                     for (const auto& step : steps) {
                         raw->PlayStep(kind, step.event, adUnitId, ad, reward, displayError);
                     }
                 });
            group.clear();
        };
        for (const auto& step : script.steps) {
            // A step with a delay closes the group before it and starts a new one. Delays add up:
            // steps with 0, 1.0, 0 and 0.5 seconds become three jobs, the first at 0, the second
            // with two steps at 1.0 and the third at 1.5.
            if (step.delaySeconds > 0.0) {
                flush();
                at += Simulation::ValidDelay(step.delaySeconds);
            }
            group.push_back(step);
        }
        // Posts the last group, which no later delay has closed.
        flush();
    }

    // Runs on the callback thread and turns one script step into the matching callback.
    void PlayStep(Fullscreen kind, ShowEvent event, const std::string& adUnitId, const AdInfo& ad, const Reward& reward,
                  const ErrorInfo& displayError) const {
        switch (event) {
        case ShowEvent::Displayed:
            RaiseFullscreen(kind, &FullscreenAdCallbacks::onDisplayed, adUnitId, ad);
            return;
        case ShowEvent::Clicked:
            RaiseFullscreen(kind, &FullscreenAdCallbacks::onClicked, adUnitId, ad);
            return;
        case ShowEvent::RevenuePaid:
            RaiseFullscreen(kind, &FullscreenAdCallbacks::onRevenuePaid, adUnitId, ad);
            return;
        case ShowEvent::Reward:
            // Other formats have no reward, so the step passes silently and the standard script
            // can be used for them as well.
            if (kind == Fullscreen::Rewarded) {
                RaiseFullscreen(kind, &FullscreenAdCallbacks::onRewardReceived, adUnitId, reward, ad);
            }
            return;
        case ShowEvent::Hidden:
            RaiseFullscreen(kind, &FullscreenAdCallbacks::onHidden, adUnitId, ad);
            return;
        case ShowEvent::DisplayFailed:
            RaiseFullscreen(kind, &FullscreenAdCallbacks::onDisplayFailed, adUnitId, displayError, ad);
            return;
        }
    }

    /// Main thread: the banner or MREC of `adUnitId` takes its next answer.
    static void LoadView(const std::shared_ptr<Shared>& shared, AdView kind, const std::string& adUnitId) {
        // Remembers which making of the view this request belongs to, for the check when the
        // answer arrives.
        std::uint64_t generation = 0;
        {
            std::lock_guard lock(shared->mutex);
            auto found = shared->Views(kind).find(adUnitId);
            // Checked before NextLoad, so refreshing a view that does not exist uses up no
            // scripted answer.
            if (found == shared->Views(kind).end()) {
                return;
            }
            generation = found->second.generation;
        }
        auto answer = shared->NextLoad(adUnitId);
        if (answer.outcome == Simulation::Outcome::NeverAnswer) {
            return;
        }
        Post(shared, answer.delaySeconds, [raw = shared.get(), kind, adUnitId, generation, answer] {
            auto ad = answer.ad;
            if (ad.adUnitIdentifier.empty()) {
                ad.adUnitIdentifier = adUnitId;
            }
            if (ad.adFormat.empty()) {
                ad.adFormat = std::string(FormatOf(kind));
            }
            {
                std::lock_guard lock(raw->mutex);
                auto found = raw->Views(kind).find(adUnitId);
                // Drops an answer whose view is gone or was made anew. If a banner of generation 4
                // is destroyed and created again as 5, the answer asked for by 4 finds 5 and ends
                // here without a callback. Without the number the new banner would receive the old
                // one's ad.
                if (found == raw->Views(kind).end() || found->second.generation != generation) {
                    return;
                }
                // On success the ad becomes the view's current one, with the placement as it is
                // now, so a placement set between request and answer counts. A failure leaves the
                // previous ad in place, much as a banner keeps showing its last ad.
                if (answer.outcome == Simulation::Outcome::Succeed) {
                    ad.placement = found->second.banner.placement;
                    found->second.banner.ad = ad;
                }
            }
            // Raised after the lock has ended, so the callback can read or change the view.
            if (answer.outcome == Simulation::Outcome::Fail) {
                raw->RaiseView(kind, &BannerCallbacks::onLoadFailed, adUnitId, answer.error);
            } else {
                raw->RaiseView(kind, &BannerCallbacks::onLoaded, adUnitId, ad);
            }
        });
    }

    /// Main thread: makes the banner or MREC anew (one of that unit is replaced).
    static void CreateView(const std::shared_ptr<Shared>& shared, AdView kind, const std::string& adUnitId,
                           SimulatedBanner banner) {
        {
            std::lock_guard lock(shared->mutex);
            // Replaces the whole entry, so width, placement, extra parameters and the last ad of a
            // former view are lost and have to be set again. The new generation makes answers
            // still on their way to the old view void.
            shared->Views(kind)[adUnitId] = BannerEntry{std::move(banner), shared->nextGeneration++};
        }
        // After the lock has ended, because LoadView takes the mutex itself.
        LoadView(shared, kind, adUnitId);
    }

    /// Runs `change` on the banner or MREC of `adUnitId` when it exists.
    template <class F>
    void ChangeView(AdView kind, const std::string& adUnitId, F change) {
        // `change` runs with the mutex held and must not call anything that locks it. For a unit
        // without a view nothing happens, so a width set before CreateBanner is recorded as a call
        // and otherwise has no effect.
        std::lock_guard lock(mutex);
        if (auto found = Views(kind).find(adUnitId); found != Views(kind).end()) {
            change(found->second.banner);
        }
    }

    /// Main thread: a callback of the banner or MREC of `adUnitId` with its last ad.
    static void RaiseViewEvent(const std::shared_ptr<Shared>& shared, AdView kind, const std::string& adUnitId,
                               BannerEvent event) {
        std::optional<AdInfo> ad;
        {
            std::lock_guard lock(shared->mutex);
            auto found = shared->Views(kind).find(adUnitId);
            if (found == shared->Views(kind).end()) {
                return;
            }
            // The ad is read when the event is raised, so a refresh that lands before delivery
            // does not change what is reported. Before the first successful load there is none,
            // and an ad with just unit and format stands in.
            ad = found->second.banner.ad.value_or(AdInfo{});
        }
        if (ad->adUnitIdentifier.empty()) {
            ad->adUnitIdentifier = adUnitId;
            ad->adFormat = std::string(FormatOf(kind));
        }
        // No generation is checked here: an event already posted is delivered even if the view is
        // destroyed in the meantime.
        Post(shared, 0.0, [raw = shared.get(), kind, adUnitId, event, ad = *ad] {
            switch (event) {
            case BannerEvent::Clicked:
                raw->RaiseView(kind, &BannerCallbacks::onClicked, adUnitId, ad);
                return;
            case BannerEvent::RevenuePaid:
                raw->RaiseView(kind, &BannerCallbacks::onRevenuePaid, adUnitId, ad);
                return;
            case BannerEvent::Expanded:
                raw->RaiseView(kind, &BannerCallbacks::onExpanded, adUnitId, ad);
                return;
            case BannerEvent::Collapsed:
                raw->RaiseView(kind, &BannerCallbacks::onCollapsed, adUnitId, ad);
                return;
            }
        });
    }
};

// Order matters: the state exists first, then gets its owner token, and then the thread starts.
SimulatedMaxSdk::SimulatedMaxSdk() : shared_(std::make_shared<Shared>()) {
    shared_->owner = lifetime_.Token();
    // The lambda's own shared_ptr keeps the state alive until Run returns, which the detached case
    // in the destructor depends on.
    shared_->thread = std::thread([shared = shared_] { shared->Run(); });
    // Frame loops that wait for the background work before a frame wait for the callbacks too, so
    // that an answer lands in the same frame however busy the machine is.
    idleWait_ = Engine::Tasks::AddIdleWait([weak = std::weak_ptr<Shared>(shared_)](std::chrono::milliseconds timeout) {
        // The registered wait holds a weak_ptr and so does not prolong the state's life; with the
        // state gone there is nothing to wait for and it answers true.
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared) {
            return true;
        }
        std::unique_lock lock(shared->mutex);
        // False means the timeout passed with work left. Answers still waiting for their delay are
        // not in the queue and are not waited for.
        return shared->idle.wait_for(lock, timeout,
                                     [&] { return shared->stopping || (shared->queue.empty() && !shared->running); });
    });
}

SimulatedMaxSdk::~SimulatedMaxSdk() {
    // Removed first, before the state it looks at is taken down.
    Engine::Tasks::RemoveIdleWait(idleWait_);
    {
        // The flag has to change under the mutex. Otherwise the thread could check its condition,
        // miss the notification that follows and sleep on, and the join below would not return.
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->queue.clear();
    }
    // Both groups are woken: the thread so that it can end, and those waiting for idle, whose
    // condition also holds once stopping is set.
    shared_->wake.notify_all();
    shared_->idle.notify_all();
    if (shared_->thread.get_id() == std::this_thread::get_id()) {
        // Released from one of its own callbacks: the thread ends when that callback returns.
        shared_->thread.detach();
    } else if (shared_->thread.joinable()) {
        shared_->thread.join();
    }
}

// Start and settings.

IMaxSdk::SubscriptionId SimulatedMaxSdk::SubscribeInitialized(InitializedCallback callback) {
    shared_->Record("SubscribeInitialized");
    std::lock_guard lock(shared_->mutex);
    // The id comes from the counter that all kinds of subscription share.
    const auto id = shared_->nextSubscription++;
    shared_->initializedSubscribers.emplace(id, std::move(callback));
    return id;
}

void SimulatedMaxSdk::SetVerboseLogging(bool enabled) {
    shared_->Record("SetVerboseLogging", {Text(enabled)});
    std::lock_guard lock(shared_->mutex);
    shared_->verbose = enabled;
}

void SimulatedMaxSdk::SetSdkKey(const std::string& sdkKey) {
    // The key is a secret: the record only tells that one was set.
    shared_->Record("SetSdkKey");
    std::lock_guard lock(shared_->mutex);
    shared_->sdkKey = sdkKey;
}

void SimulatedMaxSdk::InitializeSdk() {
    shared_->Record("InitializeSdk");
    InitAnswer answer;
    {
        // Copies the answer, so SetInitAnswer affects starts made after it. It is one setting
        // rather than a queue: each start uses it again.
        std::lock_guard lock(shared_->mutex);
        answer = shared_->initAnswer;
    }
    if (answer.outcome == Simulation::Outcome::NeverAnswer) {
        return;
    }
    Shared::Post(shared_, answer.delaySeconds, [raw = shared_.get(), answer] {
        std::vector<InitializedCallback> subscribers;
        SdkConfiguration configuration;
        {
            std::lock_guard lock(raw->mutex);
            // Subscribers, country and consent state are read when the answer arrives. Someone who
            // subscribes after InitializeSdk but before the answer is still told; someone who
            // subscribes later is not and has to ask IsInitialized.
            const bool success = answer.outcome == Simulation::Outcome::Succeed;
            // A failed second start does not undo an earlier success, while the configuration is
            // overwritten. After success and then failure, IsInitialized is true and
            // Configuration().isSuccessfullyInitialized is false.
            raw->initialized = raw->initialized || success;
            raw->configuration = SdkConfiguration{success, raw->consentDialogState, raw->countryCode};
            configuration = raw->configuration;
            for (const auto& [id, callback] : raw->initializedSubscribers) {
                subscribers.push_back(callback);
            }
        }
        // Called on copies and without the lock, so an initialised callback can go on to load ads.
        for (const auto& callback : subscribers) {
            if (callback) {
                raw->delivered.fetch_add(1, std::memory_order_relaxed);
                callback(configuration);
            }
        }
    });
}

bool SimulatedMaxSdk::IsInitialized() {
    shared_->Record("IsInitialized");
    std::lock_guard lock(shared_->mutex);
    return shared_->initialized;
}

SdkConfiguration SimulatedMaxSdk::Configuration() {
    shared_->Record("Configuration");
    std::lock_guard lock(shared_->mutex);
    // Default values until the first start has been answered; a start that failed fills in country
    // and consent state too.
    return shared_->configuration;
}

std::string SimulatedMaxSdk::Version() {
    shared_->Record("Version");
    std::lock_guard lock(shared_->mutex);
    return shared_->version;
}

void SimulatedMaxSdk::SetMuted(bool muted) {
    shared_->Record("SetMuted", {Text(muted)});
    std::lock_guard lock(shared_->mutex);
    shared_->muted = muted;
}

void SimulatedMaxSdk::SetCreativeDebuggerEnabled(bool enabled) {
    shared_->Record("SetCreativeDebuggerEnabled", {Text(enabled)});
    std::lock_guard lock(shared_->mutex);
    shared_->creativeDebugger = enabled;
}

void SimulatedMaxSdk::ShowMediationDebugger() {
    shared_->Record("ShowMediationDebugger");
    std::lock_guard lock(shared_->mutex);
    ++shared_->mediationDebuggerShown;
}

void SimulatedMaxSdk::SetHasUserConsent(bool hasConsent) {
    shared_->Record("SetHasUserConsent", {Text(hasConsent)});
    std::lock_guard lock(shared_->mutex);
    shared_->userConsent = hasConsent;
}

// Interstitial ads.

IMaxSdk::SubscriptionId SimulatedMaxSdk::SubscribeInterstitialCallbacks(FullscreenAdCallbacks callbacks) {
    shared_->Record("SubscribeInterstitialCallbacks");
    std::lock_guard lock(shared_->mutex);
    const auto id = shared_->nextSubscription++;
    shared_->interstitialSubscribers.emplace(id, std::move(callbacks));
    return id;
}

void SimulatedMaxSdk::LoadInterstitial(const std::string& adUnitId) {
    shared_->Record("LoadInterstitial", {adUnitId});
    Shared::Load(shared_, Fullscreen::Interstitial, adUnitId);
}

// True from the moment a successful load has arrived until the ad is shown. Asking is itself
// recorded, so code that polls leaves many entries in Calls.
bool SimulatedMaxSdk::IsInterstitialReady(const std::string& adUnitId) {
    shared_->Record("IsInterstitialReady", {adUnitId});
    std::lock_guard lock(shared_->mutex);
    return shared_->readyInterstitials.contains(adUnitId);
}

void SimulatedMaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                       const std::string& customData) {
    // The custom data ends in the record; the callbacks do not carry it, so a test checks it
    // through Calls.
    shared_->Record("ShowInterstitial", {adUnitId, placement, customData});
    Shared::Show(shared_, Fullscreen::Interstitial, adUnitId, placement);
}

// Rewarded ads.

IMaxSdk::SubscriptionId SimulatedMaxSdk::SubscribeRewardedCallbacks(FullscreenAdCallbacks callbacks) {
    shared_->Record("SubscribeRewardedCallbacks");
    std::lock_guard lock(shared_->mutex);
    const auto id = shared_->nextSubscription++;
    shared_->rewardedSubscribers.emplace(id, std::move(callbacks));
    return id;
}

void SimulatedMaxSdk::LoadRewardedAd(const std::string& adUnitId) {
    shared_->Record("LoadRewardedAd", {adUnitId});
    Shared::Load(shared_, Fullscreen::Rewarded, adUnitId);
}

bool SimulatedMaxSdk::IsRewardedAdReady(const std::string& adUnitId) {
    shared_->Record("IsRewardedAdReady", {adUnitId});
    std::lock_guard lock(shared_->mutex);
    return shared_->readyRewarded.contains(adUnitId);
}

void SimulatedMaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                     const std::string& customData) {
    shared_->Record("ShowRewardedAd", {adUnitId, placement, customData});
    // The same path as for interstitials; the Rewarded kind is what lets a Reward step through in
    // PlayStep.
    Shared::Show(shared_, Fullscreen::Rewarded, adUnitId, placement);
}

// App-open ads.

IMaxSdk::SubscriptionId SimulatedMaxSdk::SubscribeAppOpenCallbacks(FullscreenAdCallbacks callbacks) {
    shared_->Record("SubscribeAppOpenCallbacks");
    std::lock_guard lock(shared_->mutex);
    const auto id = shared_->nextSubscription++;
    shared_->appOpenSubscribers.emplace(id, std::move(callbacks));
    return id;
}

void SimulatedMaxSdk::LoadAppOpenAd(const std::string& adUnitId) {
    shared_->Record("LoadAppOpenAd", {adUnitId});
    Shared::Load(shared_, Fullscreen::AppOpen, adUnitId);
}

bool SimulatedMaxSdk::IsAppOpenAdReady(const std::string& adUnitId) {
    shared_->Record("IsAppOpenAdReady", {adUnitId});
    std::lock_guard lock(shared_->mutex);
    return shared_->readyAppOpen.contains(adUnitId);
}

void SimulatedMaxSdk::ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                                    const std::string& customData) {
    shared_->Record("ShowAppOpenAd", {adUnitId, placement, customData});
    Shared::Show(shared_, Fullscreen::AppOpen, adUnitId, placement);
}

// Banners.

IMaxSdk::SubscriptionId SimulatedMaxSdk::SubscribeBannerCallbacks(BannerCallbacks callbacks) {
    shared_->Record("SubscribeBannerCallbacks");
    std::lock_guard lock(shared_->mutex);
    const auto id = shared_->nextSubscription++;
    shared_->bannerSubscribers.emplace(id, std::move(callbacks));
    return id;
}

void SimulatedMaxSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    // Both overloads record the same name. They differ in their arguments: two here, with the
    // anchor by name, and three for the one with coordinates.
    shared_->Record("CreateBanner", {adUnitId, std::string(ToString(position))});
    SimulatedBanner banner;
    banner.position = position;
    Shared::CreateView(shared_, AdView::Banner, adUnitId, std::move(banner));
}

void SimulatedMaxSdk::CreateBanner(const std::string& adUnitId, float x, float y) {
    shared_->Record("CreateBanner", {adUnitId, Text(x), Text(y)});
    // The position stays unset, which is how BannerLayout knows to place the banner by x and y.
    SimulatedBanner banner;
    banner.x = x;
    banner.y = y;
    Shared::CreateView(shared_, AdView::Banner, adUnitId, std::move(banner));
}

void SimulatedMaxSdk::SetBannerWidth(const std::string& adUnitId, float width) {
    shared_->Record("SetBannerWidth", {adUnitId, Text(width)});
    shared_->ChangeView(AdView::Banner, adUnitId, [&](SimulatedBanner& banner) { banner.width = width; });
}

void SimulatedMaxSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    shared_->Record("SetBannerPlacement", {adUnitId, placement});
    shared_->ChangeView(AdView::Banner, adUnitId, [&](SimulatedBanner& banner) { banner.placement = placement; });
}

void SimulatedMaxSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                              const std::string& value) {
    shared_->Record("SetBannerExtraParameter", {adUnitId, key, value});
    // Setting a key again overwrites its value. BannerLayout reads "adaptive_banner"; other keys
    // are just kept.
    shared_->ChangeView(AdView::Banner, adUnitId,
                        [&](SimulatedBanner& banner) { banner.extraParameters[key] = value; });
}

void SimulatedMaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, const Engine::Color& color) {
    shared_->Record("SetBannerBackgroundColor", {adUnitId, color.ToHex()});
    shared_->ChangeView(AdView::Banner, adUnitId, [&](SimulatedBanner& banner) { banner.backgroundColor = color; });
}

void SimulatedMaxSdk::SetBannerCustomData(const std::string& adUnitId, const std::string& customData) {
    shared_->Record("SetBannerCustomData", {adUnitId, customData});
    shared_->ChangeView(AdView::Banner, adUnitId, [&](SimulatedBanner& banner) { banner.customData = customData; });
}

void SimulatedMaxSdk::ShowBanner(const std::string& adUnitId) {
    shared_->Record("ShowBanner", {adUnitId});
    shared_->ChangeView(AdView::Banner, adUnitId, [](SimulatedBanner& banner) { banner.visible = true; });
}

void SimulatedMaxSdk::HideBanner(const std::string& adUnitId) {
    shared_->Record("HideBanner", {adUnitId});
    shared_->ChangeView(AdView::Banner, adUnitId, [](SimulatedBanner& banner) { banner.visible = false; });
}

void SimulatedMaxSdk::DestroyBanner(const std::string& adUnitId) {
    shared_->Record("DestroyBanner", {adUnitId});
    std::lock_guard lock(shared_->mutex);
    // Answers still on their way find no entry and are dropped, and the refresh timer no longer
    // meets the unit. Destroying an unknown unit does nothing.
    shared_->banners.erase(adUnitId);
}

LayoutRect SimulatedMaxSdk::BannerLayout(const std::string& adUnitId) {
    shared_->Record("BannerLayout", {adUnitId});
    // Banner and settings are copied under the lock, and the geometry is worked out after it from
    // those copies.
    std::optional<SimulatedBanner> banner;
    float density = DefaultDensity;
    float adaptiveHeight = DefaultAdaptiveHeight;
    {
        std::lock_guard lock(shared_->mutex);
        if (auto found = shared_->banners.find(adUnitId); found != shared_->banners.end()) {
            banner = found->second.banner;
        }
        density = shared_->density;
        adaptiveHeight = shared_->adaptiveHeight;
    }
    if (!banner) {
        return {};
    }
    // The safe area in density-independent units, measured from the top left of the screen.
    const Engine::Rect safe = Engine::Screen::SafeArea();
    // The screen's safe area is in pixels with y counted from the bottom, while the result counts
    // from the top, so the space above the area is what remains after its lower edge and height.
    // With a height of 2400, min.y 195, size.y 2100 and density 2.625, top is 105 / 2.625 = 40 and
    // safeHeight is 800.
    const float left = safe.min.x / density;
    const float top = (Engine::Screen::Height() - safe.min.y - safe.size.y) / density;
    const float safeWidth = safe.size.x / density;
    const float safeHeight = safe.size.y / density;

    LayoutRect rect;
    // Without SetBannerWidth the banner is as wide as the safe area.
    rect.width = banner->width.value_or(safeWidth);
    const auto adaptive = banner->extraParameters.find("adaptive_banner");
    // Adaptive unless the parameter is exactly "false"; a missing key or other text counts as
    // adaptive. By default both heights are 50, so the difference shows after
    // SetAdaptiveBannerHeight.
    const bool isAdaptive = adaptive == banner->extraParameters.end() || adaptive->second != "false";
    rect.height = isAdaptive ? adaptiveHeight : StandardBannerHeight;
    // Made with coordinates: they count from the safe area's top left corner, so x = 10 with left
    // = 0 and y = 20 with top = 40 give (10, 60).
    if (!banner->position) {
        rect.x = left + banner->x;
        rect.y = top + banner->y;
        return rect;
    }
    const BannerPosition position = *banner->position;
    // With left 0, a safe width of 400 and a banner 320 wide, x is 0 on the left, 80 on the right
    // and 40 in the centre.
    rect.x = IsLeft(position)    ? left
             : IsRight(position) ? left + safeWidth - rect.width
                                 : left + (safeWidth - rect.width) / 2.0f;
    // With top 40, a safe height of 800 and a banner 50 high, y is 40 at the top, 790 at the
    // bottom and 415 in the middle.
    rect.y = IsTop(position)      ? top
             : IsBottom(position) ? top + safeHeight - rect.height
                                  : top + (safeHeight - rect.height) / 2.0f;
    return rect;
}

float SimulatedMaxSdk::ScreenDensity() {
    shared_->Record("ScreenDensity");
    std::lock_guard lock(shared_->mutex);
    return shared_->density;
}

// The width goes into the record and does not change the answer, which is one set height for all
// widths.
float SimulatedMaxSdk::AdaptiveBannerHeight(float width) {
    shared_->Record("AdaptiveBannerHeight", {Text(width)});
    std::lock_guard lock(shared_->mutex);
    return shared_->adaptiveHeight;
}

// MRECs.

IMaxSdk::SubscriptionId SimulatedMaxSdk::SubscribeMrecCallbacks(MrecCallbacks callbacks) {
    shared_->Record("SubscribeMrecCallbacks");
    std::lock_guard lock(shared_->mutex);
    const auto id = shared_->nextSubscription++;
    shared_->mrecSubscribers.emplace(id, std::move(callbacks));
    return id;
}

void SimulatedMaxSdk::CreateMrec(const std::string& adUnitId, BannerPosition position) {
    shared_->Record("CreateMrec", {adUnitId, std::string(ToString(position))});
    // MRECs use the banner's type but live in a map of their own, so a banner and an MREC may
    // share a unit id.
    SimulatedBanner mrec;
    mrec.position = position;
    Shared::CreateView(shared_, AdView::Mrec, adUnitId, std::move(mrec));
}

void SimulatedMaxSdk::SetMrecPlacement(const std::string& adUnitId, const std::string& placement) {
    shared_->Record("SetMrecPlacement", {adUnitId, placement});
    shared_->ChangeView(AdView::Mrec, adUnitId, [&](SimulatedBanner& mrec) { mrec.placement = placement; });
}

void SimulatedMaxSdk::SetMrecCustomData(const std::string& adUnitId, const std::string& customData) {
    shared_->Record("SetMrecCustomData", {adUnitId, customData});
    shared_->ChangeView(AdView::Mrec, adUnitId, [&](SimulatedBanner& mrec) { mrec.customData = customData; });
}

void SimulatedMaxSdk::ShowMrec(const std::string& adUnitId) {
    shared_->Record("ShowMrec", {adUnitId});
    shared_->ChangeView(AdView::Mrec, adUnitId, [](SimulatedBanner& mrec) { mrec.visible = true; });
}

void SimulatedMaxSdk::HideMrec(const std::string& adUnitId) {
    shared_->Record("HideMrec", {adUnitId});
    shared_->ChangeView(AdView::Mrec, adUnitId, [](SimulatedBanner& mrec) { mrec.visible = false; });
}

void SimulatedMaxSdk::DestroyMrec(const std::string& adUnitId) {
    shared_->Record("DestroyMrec", {adUnitId});
    std::lock_guard lock(shared_->mutex);
    shared_->mrecs.erase(adUnitId);
}

void SimulatedMaxSdk::Unsubscribe(SubscriptionId id) {
    shared_->Record("Unsubscribe", {std::to_string(id)});
    std::lock_guard lock(shared_->mutex);
    // The kind is not known from the id, so all six maps are tried; at most one holds it, and
    // erasing an unknown id does nothing. A round of callbacks that has already copied its
    // subscribers still calls this one.
    shared_->initializedSubscribers.erase(id);
    shared_->interstitialSubscribers.erase(id);
    shared_->rewardedSubscribers.erase(id);
    shared_->appOpenSubscribers.erase(id);
    shared_->bannerSubscribers.erase(id);
    shared_->mrecSubscribers.erase(id);
}

// Scripts.

void SimulatedMaxSdk::SetInitAnswer(InitAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->initAnswer = answer;
}

void SimulatedMaxSdk::ScriptLoad(const std::string& adUnitId, LoadAnswer answer) {
    // Answers for one unit queue up and are used in the order they were added, each by one load or
    // refresh.
    std::lock_guard lock(shared_->mutex);
    shared_->loadScripts[adUnitId].push_back(std::move(answer));
}

void SimulatedMaxSdk::SetDefaultLoad(LoadAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->defaultLoad = std::move(answer);
}

// Beside the SDK, so that reading a script needs nothing of the SDK.
void SimulatedMaxSdkScript::ApplyTo(SimulatedMaxSdk& sdk) const {
    // Each unit gets its own default rather than a queued answer, so it repeats for every load and
    // answers queued with ScriptLoad still go first. If a unit is listed twice, the later entry
    // wins; units not listed keep what they had.
    for (const auto& unit : units) {
        auto answer = LoadAnswer::Loaded();
        answer.ad.networkName = unit.networkName;
        answer.ad.revenue = unit.revenue;
        sdk.SetDefaultLoad(unit.adUnitId, answer.After(unit.loadDelaySeconds));
    }
    // Applied even when the script's period is zero or less, which turns off a refresh set
    // earlier.
    sdk.SetBannerRefreshPeriod(bannerRefreshSeconds);
}

void SimulatedMaxSdk::SetDefaultLoad(const std::string& adUnitId, LoadAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->unitDefaultLoads.insert_or_assign(adUnitId, std::move(answer));
}

void SimulatedMaxSdk::ScriptShow(const std::string& adUnitId, ShowScript script) {
    // Used up by shows that find a ready ad; a show that fails for want of one leaves the queue as
    // it is.
    std::lock_guard lock(shared_->mutex);
    shared_->showScripts[adUnitId].push_back(std::move(script));
}

void SimulatedMaxSdk::SetDefaultShow(ShowScript script) {
    std::lock_guard lock(shared_->mutex);
    shared_->defaultShow = std::move(script);
}

// Asks for the next answer now, as the SDK's own refresh would. It is not recorded, since Calls
// lists what the app asked for, and it does not shift the refresh timer.
void SimulatedMaxSdk::RefreshBanner(const std::string& adUnitId) {
    Shared::LoadView(shared_, AdView::Banner, adUnitId);
}

void SimulatedMaxSdk::SetBannerRefreshPeriod(double seconds) {
    // The old timer goes first, so setting a period twice leaves one timer running. The handle is
    // used without the mutex, so two calls must not overlap.
    Engine::DelayedCall::Cancel(shared_->refreshTimer);
    shared_->refreshTimer = {};
    // Zero, negative, infinite and NaN periods mean no automatic refresh.
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return;
    }
    std::weak_ptr<Shared> weak = shared_;
    shared_->refreshTimer = Engine::DelayedCall::Every(
        lifetime_.Token(), seconds,
        [weak] {
            // The timer holds a weak_ptr, so it does not keep the state alive.
            auto shared = weak.lock();
            if (!shared) {
                return;
            }
            std::vector<std::pair<AdView, std::string>> views;
            {
                // The ids are copied first because LoadView takes the mutex itself. A view
                // destroyed between the two steps is skipped there. The one period covers both
                // banners and MRECs.
                std::lock_guard lock(shared->mutex);
                for (const auto kind : {AdView::Banner, AdView::Mrec}) {
                    for (const auto& [id, entry] : shared->Views(kind)) {
                        views.emplace_back(kind, id);
                    }
                }
            }
            for (const auto& [kind, id] : views) {
                Shared::LoadView(shared, kind, id);
            }
        },
        Engine::TimeKind::Real);
}

void SimulatedMaxSdk::RaiseBannerEvent(const std::string& adUnitId, BannerEvent event) {
    Shared::RaiseViewEvent(shared_, AdView::Banner, adUnitId, event);
}

void SimulatedMaxSdk::RefreshMrec(const std::string& adUnitId) {
    Shared::LoadView(shared_, AdView::Mrec, adUnitId);
}

void SimulatedMaxSdk::RaiseMrecEvent(const std::string& adUnitId, BannerEvent event) {
    Shared::RaiseViewEvent(shared_, AdView::Mrec, adUnitId, event);
}

// Settings.

void SimulatedMaxSdk::SetScreenDensity(float density) {
    // BannerLayout divides by the density, so zero, negative and non-finite values are ignored and
    // the former value stays.
    if (!std::isfinite(density) || density <= 0.0f) {
        return;
    }
    std::lock_guard lock(shared_->mutex);
    shared_->density = density;
}

void SimulatedMaxSdk::SetAdaptiveBannerHeight(float height) {
    // Zero is allowed here, since nothing divides by the height.
    if (!std::isfinite(height) || height < 0.0f) {
        return;
    }
    std::lock_guard lock(shared_->mutex);
    shared_->adaptiveHeight = height;
}

void SimulatedMaxSdk::SetVersion(std::string version) {
    std::lock_guard lock(shared_->mutex);
    shared_->version = std::move(version);
}

void SimulatedMaxSdk::SetCountryCode(std::string countryCode) {
    // Goes into the configuration when a start is answered, so a change after that shows with the
    // next start. The consent state below behaves the same way.
    std::lock_guard lock(shared_->mutex);
    shared_->countryCode = std::move(countryCode);
}

void SimulatedMaxSdk::SetConsentDialogState(ConsentDialogState state) {
    std::lock_guard lock(shared_->mutex);
    shared_->consentDialogState = state;
}

// Records.

std::vector<SdkCall> SimulatedMaxSdk::Calls() const {
    // A copy, so the result stays as it is while more calls are recorded.
    std::lock_guard lock(shared_->mutex);
    return shared_->calls;
}

std::vector<SdkCall> SimulatedMaxSdk::Calls(std::string_view name) const {
    std::lock_guard lock(shared_->mutex);
    std::vector<SdkCall> named;
    for (const auto& call : shared_->calls) {
        if (call.name == name) {
            named.push_back(call);
        }
    }
    return named;
}

void SimulatedMaxSdk::ClearCalls() {
    std::lock_guard lock(shared_->mutex);
    // Clears the record alone; scripts, ready ads, banners and the count of delivered callbacks
    // stay.
    shared_->calls.clear();
}

std::string SimulatedMaxSdk::SdkKey() const {
    std::lock_guard lock(shared_->mutex);
    // The key itself, which the record leaves out.
    return shared_->sdkKey;
}

std::optional<bool> SimulatedMaxSdk::HasUserConsent() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->userConsent;
}

std::optional<bool> SimulatedMaxSdk::Muted() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->muted;
}

bool SimulatedMaxSdk::VerboseLogging() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->verbose;
}

bool SimulatedMaxSdk::CreativeDebuggerEnabled() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->creativeDebugger;
}

std::size_t SimulatedMaxSdk::MediationDebuggerShownCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->mediationDebuggerShown;
}

std::optional<SimulatedBanner> SimulatedMaxSdk::Banner(const std::string& adUnitId) const {
    std::lock_guard lock(shared_->mutex);
    if (auto found = shared_->banners.find(adUnitId); found != shared_->banners.end()) {
        // A copy of the banner as it is now; nothing is returned once it has been destroyed.
        // Reading it this way adds no entry to Calls, unlike BannerLayout.
        return found->second.banner;
    }
    return std::nullopt;
}

std::optional<SimulatedBanner> SimulatedMaxSdk::Mrec(const std::string& adUnitId) const {
    std::lock_guard lock(shared_->mutex);
    if (auto found = shared_->mrecs.find(adUnitId); found != shared_->mrecs.end()) {
        return found->second.banner;
    }
    return std::nullopt;
}

std::size_t SimulatedMaxSdk::DeliveredCallbackCount() const {
    // Callbacks started since the SDK was made, one for each subscriber that was called. After
    // WaitForCallbacks has returned true, those that were queued before it are included.
    return shared_->delivered.load(std::memory_order_relaxed);
}

// Waits until the queue is empty and no job runs; false means the timeout came first. Delayed
// answers are not covered until their delay has passed. Called from within a callback it can only
// time out, because the job it runs in counts as running, unless the SDK is stopping.
bool SimulatedMaxSdk::WaitForCallbacks(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(shared_->mutex);
    return shared_->idle.wait_for(lock, timeout,
                                  [&] { return shared_->stopping || (shared_->queue.empty() && !shared_->running); });
}

} // namespace Platform::AppLovin
