/*
 * Plays the Adjust SDK in memory: calls are noted in a shared state under its mutex, and scripted
 * answers come back through the callbacks of the start configuration. An answer is posted with
 * Simulation::AnswerOnWorker and then passes through Shared::Deliver, which runs it, or holds it
 * while the SDK is offline or paused, until Release posts it again. Callbacks are copied under the
 * lock and called after it is released, so they can call back into the SDK. Scripts are read when
 * the call is made, so they must be set before it.
 */
#include "Platform/Adjust/SimulatedAdjust.h"

#include <chrono>
#include <ctime>
#include <utility>

#include <fmt/format.h>

#include "Engine/Core/Tasks.h"
#include "Engine/Device/Device.h"
#include "Platform/Simulation/SdkSlot.h"

namespace Platform::Adjust {

namespace {

using Simulation::Outcome;

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

// The SDK's timestamps, from the device clock (which follows the driven clock in tests).
std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Engine::Device::UtcNow());
    std::tm utc{};
    // gmtime_r fills the caller's own struct, so threads asking for a timestamp at once do not
    // share a buffer.
    gmtime_r(&now, &utc);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01. The milliseconds
    // are fixed text.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.000Z+0000", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// The attribution a new simulator starts with. adid stays empty here because AnswerSession fills
// in the session's id.
AdjustAttribution Organic() {
    AdjustAttribution attribution;
    attribution.network = "Organic";
    attribution.trackerName = "Organic";
    attribution.trackerToken = "x4b7qk";
    return attribution;
}

} // namespace

std::string EnvironmentText(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Sandbox ? "sandbox" : "production";
}

// Current and Set must name the same pair of types, as the SdkSlot instantiation is what connects
// them.
std::shared_ptr<IAdjustSdk> AdjustSdk::Current() {
    return Simulation::SdkSlot<IAdjustSdk, SimulatedAdjust>::Current();
}

void AdjustSdk::Set(std::shared_ptr<IAdjustSdk> sdk) {
    Simulation::SdkSlot<IAdjustSdk, SimulatedAdjust>::Set(std::move(sdk));
}

// Sets only the id and leaves the outcome and delay at the defaults of SessionAnswer.
SessionAnswer SessionAnswer::Success(std::string adid) {
    SessionAnswer answer;
    answer.adid = std::move(adid);
    return answer;
}

SessionAnswer SessionAnswer::Failure(std::string message, bool willRetry) {
    SessionAnswer answer;
    answer.outcome = Outcome::Fail;
    answer.message = std::move(message);
    answer.willRetry = willRetry;
    return answer;
}

EventAnswer EventAnswer::Success() {
    return {};
}

EventAnswer EventAnswer::Failure(std::string message, bool willRetry) {
    EventAnswer answer;
    answer.outcome = Outcome::Fail;
    answer.message = std::move(message);
    answer.willRetry = willRetry;
    return answer;
}

SimulatedAdjust::SimulatedAdjust() {
    shared_->firstAttribution = Organic();
}

// Runs the answer on the calling thread or appends it to held. Being offline holds it in every
// case; a pause holds it only without sendInBackground. Before Start there is no configuration,
// which counts as sendInBackground off.
void SimulatedAdjust::Shared::Deliver(std::function<void()> answer) {
    {
        std::lock_guard lock(mutex);
        const bool sendInBackground = config && config->sendInBackground;
        if (offline || (paused && !sendInBackground)) {
            held.push_back(std::move(answer));
            return;
        }
    }
    // Runs after the lock's scope has ended, because the answers lock the same mutex themselves.
    answer();
}

void SimulatedAdjust::Shared::Log(const std::string& line) const {
    std::function<void(const std::string&)> delegate;
    {
        std::lock_guard lock(mutex);
        // These lines count as Info, and a higher level is quieter: Verbose (1) to Info (3) let
        // them through, Warn (4) and above drop them.
        if (!config || config->logLevel > AdjustLogLevel::Info) {
            return;
        }
        delegate = config->logDelegate;
    }
    if (delegate) {
        delegate(line);
    }
}

// Takes the lock itself; the methods that already hold it append to calls directly.
void SimulatedAdjust::Record(std::string call) {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.push_back(std::move(call));
}

void SimulatedAdjust::Start(const AdjustConfig& config) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->calls.emplace_back("Start");
        // A repeated start is noted in calls, but keeps the first configuration and brings no
        // second session answer.
        if (shared_->config) {
            return;
        }
        shared_->config = config;
    }
    const std::string line =
        fmt::format("Adjust SDK started in the {} environment", EnvironmentText(config.environment));
    // The start line goes straight to Log, not through Deliver, so being offline or paused does
    // not hold it back.
    Simulation::AnswerOnWorker(lifetime_.Token(), 0.0, [shared = shared_, line] { shared->Log(line); });
    AnswerSession();
}

// Needs the configuration to be set already, since it reads delayStart from it. The session script
// is copied here, so a ScriptSession after Start no longer changes this answer.
void SimulatedAdjust::AnswerSession() {
    SessionAnswer answer;
    double startDelay = 0.0;
    {
        std::lock_guard lock(shared_->mutex);
        answer = shared_->session;
        startDelay = Simulation::ValidDelay(shared_->config->delayStart);
    }
    // No answer means no callback, and adid and attribution stay as they were.
    if (answer.outcome == Outcome::NeverAnswer) {
        return;
    }
    // Taken now, not at delivery, so a delayed or held answer still carries the time of the start.
    const std::string timestamp = Timestamp();
    // The two delays add up: an answer delay of 0.5 and a valid start delay of 2 give 2.5 seconds.
    // The closures hold a copy of shared_ and not this.
    Simulation::AnswerOnWorker(
        lifetime_.Token(), answer.delaySeconds + startDelay, [shared = shared_, answer, timestamp] {
            shared->Deliver([shared, answer, timestamp] {
                AdjustConfig config;
                std::optional<AdjustAttribution> attribution;
                std::string deferred;
                {
                    // The state changes at delivery, before the callbacks, so a callback that asks
                    // for the device id gets the new one. While the answer is held, GetAdid still
                    // returns the old value.
                    std::lock_guard lock(shared->mutex);
                    config = *shared->config;
                    if (answer.outcome == Outcome::Succeed) {
                        shared->adid = answer.adid;
                        if (shared->firstAttribution) {
                            attribution = shared->firstAttribution;
                            // The session's id replaces whatever adid the scripted attribution
                            // had, so the two agree.
                            attribution->adid = answer.adid;
                            shared->attribution = attribution;
                        }
                        deferred = shared->deferredDeeplink;
                        // The switch decides only whether the link is noted as launched; the
                        // deferred link callback below gets the URL either way.
                        if (!deferred.empty() && config.launchDeferredDeeplink) {
                            shared->launchedDeferred.push_back(deferred);
                        }
                    }
                }
                // A failed session sets no device id or attribution, and the failure carries no
                // Adid.
                if (answer.outcome != Outcome::Succeed) {
                    shared->Log("Session failed: " + answer.message);
                    if (config.sessionFailureDelegate) {
                        AdjustSessionFailure failure;
                        failure.Message = answer.message;
                        failure.Timestamp = timestamp;
                        failure.WillRetry = answer.willRetry;
                        config.sessionFailureDelegate(failure);
                    }
                    return;
                }
                shared->Log("Session tracked");
                // The callbacks run in a fixed order: session success, then attribution, then the
                // deferred link.
                if (config.sessionSuccessDelegate) {
                    AdjustSessionSuccess success;
                    success.Message = "Session tracked";
                    success.Timestamp = timestamp;
                    success.Adid = answer.adid;
                    // Doubled braces are fmt's escape for a single one, so the text is a JSON
                    // object with adid and timestamp.
                    success.JsonResponse = fmt::format(R"({{"adid":"{}","timestamp":"{}"}})", answer.adid, timestamp);
                    config.sessionSuccessDelegate(success);
                }
                if (attribution && config.attributionChangedDelegate) {
                    config.attributionChangedDelegate(*attribution);
                }
                if (!deferred.empty() && config.deferredDeeplinkDelegate) {
                    config.deferredDeeplinkDelegate(deferred);
                }
            });
        });
}

// Notes the URL whether or not the SDK has started; no callback follows.
void SimulatedAdjust::AppWillOpenUrl(const std::string& url) {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.push_back("AppWillOpenUrl(" + url + ")");
    shared_->openedUrls.push_back(url);
}

void SimulatedAdjust::TrackEvent(const AdjustEvent& event) {
    EventAnswer answer;
    bool started = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->calls.push_back("TrackEvent(" + event.eventToken + ")");
        // The event is kept even before Start, so Events lists it although it gets no answer.
        shared_->events.push_back(event);
        started = shared_->config.has_value();
        answer = shared_->defaultEventAnswer;
        // A scripted answer wins over the default and is used up by one event, including one
        // tracked before Start. With two scripted answers, a third event gets the default.
        if (!shared_->eventScript.empty()) {
            answer = std::move(shared_->eventScript.front());
            shared_->eventScript.pop_front();
        }
    }
    // The SDK drops events tracked before its start; they never get an answer.
    if (!started || answer.outcome == Outcome::NeverAnswer) {
        return;
    }
    const std::string timestamp = Timestamp();
    Simulation::AnswerOnWorker(lifetime_.Token(), answer.delaySeconds, [shared = shared_, answer, event, timestamp] {
        shared->Deliver([shared, answer, event, timestamp] {
            AdjustConfig config;
            std::string adid;
            {
                // Read at delivery, so an event tracked before the session answer can still report
                // the id if that answer arrives first.
                std::lock_guard lock(shared->mutex);
                config = *shared->config;
                adid = shared->adid;
            }
            // An unknown id is passed on as absent and not as empty text.
            const std::optional<std::string> knownAdid = adid.empty() ? std::nullopt : std::optional(adid);
            // The event's transactionId comes back as CallbackId; a missing or empty one leaves
            // CallbackId absent.
            const std::string callbackId = event.transactionId.value_or(std::string());
            if (answer.outcome == Outcome::Succeed) {
                shared->Log("Event tracked: " + event.eventToken);
                if (config.eventSuccessDelegate) {
                    AdjustEventSuccess success;
                    success.Message = "Event tracked";
                    success.Timestamp = timestamp;
                    success.Adid = knownAdid;
                    success.EventToken = event.eventToken;
                    if (!callbackId.empty()) {
                        success.CallbackId = callbackId;
                    }
                    success.JsonResponse = R"({"message":"Event tracked"})";
                    config.eventSuccessDelegate(success);
                }
                return;
            }
            shared->Log("Event failed: " + event.eventToken);
            if (config.eventFailureDelegate) {
                AdjustEventFailure failure;
                failure.Message = answer.message;
                failure.Timestamp = timestamp;
                failure.Adid = knownAdid;
                failure.EventToken = event.eventToken;
                if (!callbackId.empty()) {
                    failure.CallbackId = callbackId;
                }
                failure.WillRetry = answer.willRetry;
                config.eventFailureDelegate(failure);
            }
        });
    });
}

void SimulatedAdjust::TrackAdRevenue(const AdjustAdRevenue& adRevenue) {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.push_back("TrackAdRevenue(" + adRevenue.source + ")");
    shared_->adRevenues.push_back(adRevenue);
}

// The payload is stored as given, without parsing, and the call record shows only its source.
void SimulatedAdjust::TrackAdRevenue(const std::string& source, const std::string& payload) {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.push_back("TrackAdRevenue(" + source + ", payload)");
    shared_->payloadAdRevenues.emplace_back(source, payload);
}

void SimulatedAdjust::TrackMeasurementConsent(bool enabled) {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.push_back(std::string("TrackMeasurementConsent(") + BoolText(enabled) + ")");
    shared_->measurementConsents.push_back(enabled);
}

void SimulatedAdjust::TrackThirdPartySharing(const AdjustThirdPartySharing& sharing) {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.emplace_back("TrackThirdPartySharing");
    shared_->sharings.push_back(sharing);
}

// This query is itself noted in calls, unlike the inspection methods at the end.
std::string SimulatedAdjust::GetAdid() {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.emplace_back("GetAdid");
    return shared_->adid;
}

std::optional<AdjustAttribution> SimulatedAdjust::GetAttribution() {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.emplace_back("GetAttribution");
    return shared_->attribution;
}

void SimulatedAdjust::SetDeviceToken(const std::string& token) {
    std::lock_guard lock(shared_->mutex);
    // The token is a credential of the device: the call record names the call, not the token.
    shared_->calls.emplace_back("SetDeviceToken");
    // The token itself can be read back through DeviceToken.
    shared_->deviceToken = token;
}

void SimulatedAdjust::SetOfflineMode(bool enabled) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->calls.push_back(std::string("SetOfflineMode(") + BoolText(enabled) + ")");
        shared_->offline = enabled;
    }
    // Called after the lock is released, as Release takes it again. On going offline Release finds
    // the flag set and returns.
    Release();
}

// Only sets the flag: answers that reach Deliver from now on see it, while one already running
// continues.
void SimulatedAdjust::OnPause() {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.emplace_back("OnPause");
    shared_->paused = true;
}

void SimulatedAdjust::OnResume() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->calls.emplace_back("OnResume");
        shared_->paused = false;
    }
    // Resuming while offline releases nothing; the held answers then wait for
    // SetOfflineMode(false).
    Release();
}

void SimulatedAdjust::Release() {
    std::vector<std::function<void()>> released;
    {
        std::lock_guard lock(shared_->mutex);
        // This is the same condition as in Deliver and must stay in step with it, or answers would
        // be let out early or stay held.
        const bool sendInBackground = shared_->config && shared_->config->sendInBackground;
        if (shared_->offline || (shared_->paused && !sendInBackground)) {
            return;
        }
        // Emptying held under the lock keeps two releases at once from posting the same answer
        // twice.
        released = std::exchange(shared_->held, {});
    }
    for (auto& answer : released) {
        // Posted without their original delay and without passing Deliver again, so a pause that
        // follows does not hold them a second time.
        Simulation::AnswerOnWorker(lifetime_.Token(), 0.0, std::move(answer));
    }
}

void SimulatedAdjust::ScriptSession(SessionAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->session = std::move(answer);
}

// With none, a successful session leaves the attribution unset and does not call the attribution
// callback.
void SimulatedAdjust::SetFirstAttribution(std::optional<AdjustAttribution> attribution) {
    std::lock_guard lock(shared_->mutex);
    shared_->firstAttribution = std::move(attribution);
}

// Read when the session answer is delivered, so it may be set after Start until then. An empty URL
// means no deferred link.
void SimulatedAdjust::SetDeferredDeeplink(std::string url) {
    std::lock_guard lock(shared_->mutex);
    shared_->deferredDeeplink = std::move(url);
}

// Answers are used in the order they were added, one for each tracked event.
void SimulatedAdjust::ScriptEvent(EventAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->eventScript.push_back(std::move(answer));
}

void SimulatedAdjust::SetDefaultEventAnswer(EventAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->defaultEventAnswer = std::move(answer);
}

// Goes through Deliver, so while offline GetAttribution keeps the former value. The adid is stored
// as given, and before Start the value changes without a callback.
void SimulatedAdjust::ChangeAttribution(AdjustAttribution attribution) {
    Simulation::AnswerOnWorker(lifetime_.Token(), 0.0, [shared = shared_, attribution] {
        shared->Deliver([shared, attribution] {
            std::function<void(const AdjustAttribution&)> delegate;
            {
                std::lock_guard lock(shared->mutex);
                shared->attribution = attribution;
                if (shared->config) {
                    delegate = shared->config->attributionChangedDelegate;
                }
            }
            if (delegate) {
                delegate(attribution);
            }
        });
    });
}

// This and the methods below return copies made under the lock, so a caller can go through them
// while workers add more.
std::vector<std::string> SimulatedAdjust::Calls() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->calls;
}

std::optional<AdjustConfig> SimulatedAdjust::StartConfig() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->config;
}

std::vector<AdjustEvent> SimulatedAdjust::Events() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->events;
}

std::vector<AdjustAdRevenue> SimulatedAdjust::AdRevenues() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->adRevenues;
}

std::vector<std::pair<std::string, std::string>> SimulatedAdjust::PayloadAdRevenues() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->payloadAdRevenues;
}

std::vector<bool> SimulatedAdjust::MeasurementConsents() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->measurementConsents;
}

std::vector<AdjustThirdPartySharing> SimulatedAdjust::ThirdPartySharings() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->sharings;
}

std::vector<std::string> SimulatedAdjust::OpenedUrls() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->openedUrls;
}

// Lists only links delivered by a successful session with launchDeferredDeeplink on.
std::vector<std::string> SimulatedAdjust::LaunchedDeferredDeeplinks() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->launchedDeferred;
}

std::optional<std::string> SimulatedAdjust::DeviceToken() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->deviceToken;
}

bool SimulatedAdjust::OfflineMode() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->offline;
}

bool SimulatedAdjust::Paused() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->paused;
}

// Counts the answers Deliver has put aside; those still waiting out their delay, or already posted
// by Release, are not included.
std::size_t SimulatedAdjust::HeldCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->held.size();
}

} // namespace Platform::Adjust
