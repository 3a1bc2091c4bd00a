/*
 * Weighs the two full-screen formats against each other by the highest expected value each has on
 * record. The formats' AdDataObtained events fill two value maps, their Shown events take entries
 * out again, and ShowFullscreenAd compares what is left. When it picks an interstitial, the
 * caller's two actions wait in the shared state until that interstitial's Closed or FailedToShow
 * event runs one of them. A rewarded video gets the actions handed over directly, so nothing is
 * kept for it. Initialize has to run first, as it makes the subscriptions that feed the maps and
 * end a substitution.
 */
#include "Ads/LumaraFullscreenAdWrapper.h"

#include <algorithm>
#include <utility>

#include "Ads/AdDTO.h"
#include "Ads/InterstitialAd.h"
#include "Ads/Lumara.h"
#include "Analytics/EventParameters.h"
#include "Analytics/Pellworth.h"
#include "Analytics/Services/Firebase/IFirebaseAnalyticsService.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Foundation/Levels/LevelUtility.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::LumaraModule {

namespace {

using Firebase = PellworthModule::Services::Firebase::IFirebaseAnalyticsService;
using Action = LumaraFullscreenAdWrapper::Action;
using ValueMap = LumaraFullscreenAdWrapper::ValueMap;

// The one state behind all the static methods. The two actions belong to the open substitution and
// are taken out when it ends.
struct WrapperState {
    bool initialized = false;
    bool substitutionOpen = false;
    // Goes up by one with each interstitial picked and back to 0 when an initialized request goes
    // to the rewarded video.
    std::int64_t substitutionsInARow = 0;
    ValueMap interstitialValues;
    ValueMap rewardedValues;
    Action success;
    Action fail;
    // Owner token of the subscriptions to the format objects: a reset ends them with the state.
    std::shared_ptr<char> alive = std::make_shared<char>();
};

WrapperState& State() {
    // Allocated once and never deleted, so it outlives other static objects that may still call in
    // at exit. The reset assigns a fresh value into the same object, which keeps references to it
    // valid.
    static auto* state = new WrapperState;
    static const bool registered = [] {
        Engine::ProcessState::Register("LumaraFullscreenAdWrapper", [] { *state = WrapperState{}; });
        return true;
    }();
    (void)registered;
    return *state;
}

/// The largest value, 0 taking part.
double Highest(const ValueMap& values) {
    // Starting from 0 gives an empty map the value 0, so two empty maps compare as a tie.
    double highest = 0.0;
    for (const auto& [uid, value] : values) {
        highest = std::max(highest, value);
    }
    return highest;
}

void LogRecord(const AdDTO& data) {
    LumaraFullscreenAdWrapper::Logger()->Debug(
        "Ad Data - " + data.UID + ":\n" + "  Creative ID: " + data.CreativeId + "\n" +
        "  Ecpm: " + Utilities::DoubleText(data.Ecpm()) + "\n" +
        Utilities::Format("  Start Loading Time: {0}", LevelUtility::DateTimeText(data.StartLoadingTime)) + "\n" +
        Utilities::Format("  End Loading Time: {0}", LevelUtility::DateTimeText(data.EndLoadingTime)) + "\n" +
        "  Ad Format: " + data.Format);
}

// Records a loaded ad's value. A second report with the same UID overwrites the first, so one ad
// is never counted twice.
void Track(ValueMap& values, const std::shared_ptr<AdDTO>& data) {
    if (data == nullptr) {
        return;
    }
    LogRecord(*data);
    // The value is copied at this moment; a later change to the record does not reach the map.
    values[data->UID] = data->Ecpm();
}

void Forget(ValueMap& values, std::string_view formatName, const std::shared_ptr<AdDTO>& data) {
    // The simulated network passes no record with Shown; there is nothing to forget then.
    if (data == nullptr) {
        return;
    }
    LumaraFullscreenAdWrapper::Logger()->Debug(std::string(formatName) + data->UID +
                                               " was shown by Lumara. Removing from dictionary.");
    // Erasing a UID that was never tracked does nothing, so ads loaded before Initialize cause no
    // trouble here.
    values.erase(data->UID);
}

void OnInterstitialData(const std::shared_ptr<AdDTO>& data) {
    Track(State().interstitialValues, data);
}

void OnRewardedData(const std::shared_ptr<AdDTO>& data) {
    Track(State().rewardedValues, data);
}

void OnInterstitialShown(const std::shared_ptr<AdDTO>& data) {
    Forget(State().interstitialValues, "Interstitial ", data);
}

void OnRewardedShown(const std::shared_ptr<AdDTO>& data) {
    Forget(State().rewardedValues, "Rewarded Video ", data);
}

/// Closes the open substitution and runs one of its actions; taken out first, so that an action
/// that asks for the next ad keeps what that request installs.
void EndSubstitution(bool succeeded) {
    auto& state = State();
    // Interstitials shown on their own account raise the same events; with no substitution open
    // they are ignored. The flag also stops a second ending event of the same show from running
    // another action.
    if (!state.substitutionOpen) {
        return;
    }
    state.substitutionOpen = false;
    const Action success = std::exchange(state.success, {});
    const Action fail = std::exchange(state.fail, {});
    const Action& due = succeeded ? success : fail;
    // A caller may leave either action empty; the substitution still closes.
    if (due) {
        Engine::SafeCall(due);
    }
}

// The event's flag plays no part: however the interstitial was closed, the request counts as
// fulfilled.
void OnInterstitialClosed(const bool& /*ignored*/) {
    EndSubstitution(true);
}

void OnInterstitialFailedToShow() {
    EndSubstitution(false);
}

// Reports the figures the choice was made on: the highest value of each format, 0 where none was
// on record. Without a Firebase service the event is dropped and the show goes on.
void SendRepurposeEvent(double interstitialValue, double rewardedValue, bool rewardedLoaded) {
    auto* firebase = PellworthModule::Pellworth::Service<Firebase>();
    if (firebase == nullptr) {
        return;
    }
    firebase->SendCustom(
        std::string(LumaraFullscreenAdWrapper::EventName),
        PellworthModule::EventParameters{{"request_format", std::string("rewarded_video")},
                                         {"displayed_format", std::string("interstitial")},
                                         {"ecpm_interstitial", interstitialValue},
                                         {"ecpm_rewardedVideo", rewardedValue},
                                         {"rewarded_video_loaded", std::string(Utilities::BoolText(rewardedLoaded))}});
}

} // namespace

std::shared_ptr<Logging::ILog> LumaraFullscreenAdWrapper::Logger() {
    return Logging::LogManager::GetLogger(LoggerName);
}

void LumaraFullscreenAdWrapper::Initialize() {
    const auto config = Lumara::Config();
    // A null configuration counts as enabled. The early return leaves the state uninitialized, so
    // a later call with the wrapper switched on can still start it.
    if (config != nullptr && !config->FullscreenAdWrapperEnabled) {
        Logger()->Info(DisabledLine);
        return;
    }
    auto& state = State();
    // A second round of subscriptions would handle each event twice.
    if (state.initialized) {
        return;
    }
    state.initialized = true;
    state.interstitialValues.clear();
    state.rewardedValues.clear();
    const Utilities::LifetimeGuard owner(state.alive);
    const auto& interstitial = Lumara::Interstitial();
    const auto& rewarded = Lumara::RewardedVideo();
    interstitial->Shown().Subscribe(AdDataEvent::Callback(&OnInterstitialShown).BoundTo(owner));
    rewarded->Shown().Subscribe(AdDataEvent::Callback(&OnRewardedShown).BoundTo(owner));
    // Only the interstitial's ending is followed, because the rewarded video receives the caller's
    // actions in its own Show.
    interstitial->Closed().Subscribe(AdClosedEvent::Callback(&OnInterstitialClosed).BoundTo(owner));
    interstitial->FailedToShow().Subscribe(AdEvent::Callback(&OnInterstitialFailedToShow).BoundTo(owner));
    interstitial->AdDataObtained().Subscribe(AdDataEvent::Callback(&OnInterstitialData).BoundTo(owner));
    rewarded->AdDataObtained().Subscribe(AdDataEvent::Callback(&OnRewardedData).BoundTo(owner));
}

LumaraFullscreenAdWrapper::Choice LumaraFullscreenAdWrapper::ShowFullscreenAd(Action success, Action fail,
                                                                              const std::string& adTag) {
    auto& state = State();
    const auto& rewarded = Lumara::RewardedVideo();
    // This path leaves the substitution count and the value maps untouched.
    if (!state.initialized) {
        Logger()->Error(NotInitializedLine);
        rewarded->Show(std::move(success), std::move(fail), adTag);
        return Choice::RewardedVideo;
    }

    const auto& interstitial = Lumara::Interstitial();
    const double interstitialValue = Highest(state.interstitialValues);
    const double rewardedValue = Highest(state.rewardedValues);
    const bool interstitialLoaded = interstitial->IsLoaded();
    const bool rewardedLoaded = rewarded->IsLoaded();
    // On equal values the rewarded video wins, also when both are 0 because nothing is on record.
    const bool rewardedHigher = rewardedValue >= interstitialValue;
    const auto config = Lumara::Config();
    const std::int64_t limit =
        (config != nullptr ? *config : LumaraConfig()).FullscreenAdWrapperIntersBeforeForcedRewarded;
    // With a limit of 3, both ads loaded and the interstitial worth more each time, three requests
    // go to the interstitial; the fourth finds 3 >= 3 and goes to the rewarded video. A limit of 0
    // or less lets a loaded rewarded video win every time.
    const bool countReached = state.substitutionsInARow >= limit;

    // Without a loaded rewarded video the first pick is the interstitial, whatever its own load
    // state.
    bool pickRewarded = rewardedLoaded && (rewardedHigher || countReached || !interstitialLoaded);
    std::string_view decision = "  Decision: Pick Interstitial.";
    // Repeats the cases of pickRewarded one by one, only to log which of them decided.
    if (rewardedLoaded && (rewardedHigher || countReached)) {
        decision =
            "  Decision: Pick Rewarded because it has higher revenue or Interstitial for Rewarded count exceeded.";
    } else if (rewardedLoaded && !interstitialLoaded) {
        decision = "  Decision: Pick Rewarded because Interstitial is not loaded.";
    }
    std::string context = "Request Context:\n" + Utilities::Format("  Rewarded Video Loaded: {0}", rewardedLoaded) +
                          "\n" + Utilities::Format("  Interstitial Loaded: {0}", interstitialLoaded) + "\n" +
                          Utilities::Format("  Rewarded Revenue Higher: {0}", rewardedHigher) + "\n" +
                          Utilities::Format("  Interstitial For Rewarded Count Exceeded: {0}", countReached) + "\n" +
                          std::string(decision);
    // An interstitial that would refuse the show raises nothing the substitution could end on.
    if (!pickRewarded && (!interstitial->Enabled() || interstitial->IsShowing())) {
        pickRewarded = true;
        context += "\n  Interstitial is disabled or showing: Pick Rewarded.";
    }
    Logger()->Debug(context);

    if (pickRewarded) {
        state.substitutionsInARow = 0;
        rewarded->Show(std::move(success), std::move(fail), adTag);
        return Choice::RewardedVideo;
    }
    // Actions, flag and count are set before Show: an ending event raised inside that call would
    // otherwise find no open substitution and run neither action.
    state.success = std::move(success);
    state.fail = std::move(fail);
    state.substitutionOpen = true;
    ++state.substitutionsInARow;
    // Sent before the show, so a substitution whose interstitial then fails to show is reported
    // too.
    SendRepurposeEvent(interstitialValue, rewardedValue, rewardedLoaded);
    interstitial->Show(adTag);
    return Choice::Interstitial;
}

bool LumaraFullscreenAdWrapper::Initialized() {
    return State().initialized;
}

std::int64_t LumaraFullscreenAdWrapper::SubstitutionsInARow() {
    return State().substitutionsInARow;
}

bool LumaraFullscreenAdWrapper::SubstitutionOpen() {
    return State().substitutionOpen;
}

// Returns the live map, not a copy; its contents change as ads are loaded and shown.
const LumaraFullscreenAdWrapper::ValueMap& LumaraFullscreenAdWrapper::InterstitialValues() {
    return State().interstitialValues;
}

const LumaraFullscreenAdWrapper::ValueMap& LumaraFullscreenAdWrapper::RewardedValues() {
    return State().rewardedValues;
}

} // namespace QuillmereGames::LumaraModule
