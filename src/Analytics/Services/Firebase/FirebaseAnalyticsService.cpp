/*
 * Connects the game's analytics calls to Firebase Analytics. Start-up waits for the Firebase
 * bridge, then arranges the user id and applies consent before it reports Initialized. Event
 * methods build a repeatable step and hand it to Attempt, which runs it at once and queues it
 * through WhenInitialized if it throws. Inside a step, Collect merges the parameters, and LogEvent
 * sends the event and writes its Debug line. Callbacks that may outlive the service hold a weak
 * pointer to alive_ and do nothing once it has expired.
 */
#include "Analytics/Services/Firebase/FirebaseAnalyticsService.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>

#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Analytics/PellworthUtility.h"
#include "Engine/Core/SafeCall.h"
#include "Foundation/Bridges/BridgeSupport.h"
#include "Foundation/Bridges/IAdjustIdentity.h"
#include "Foundation/Bridges/QZFirebaseBridge.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Runtime/TimeoutManager.h"

namespace QuillmereGames::PellworthModule::Services::Firebase {

namespace {

using DataUsageConsentModule::DataUsageConsentManager;
using DataUsageConsentModule::UserResponse;
using Platform::Firebase::ConsentStatus;
using Platform::Firebase::ConsentType;
using Platform::Firebase::FirebaseAnalyticsNames;
using Platform::Firebase::Parameter;

// A free function, so that callbacks without a service object, such as the retry in Attempt and
// the Adjust id callback, write to the same logger as Logger().
std::shared_ptr<Logging::ILog> ServiceLogger() {
    return Logging::LogManager::GetLogger(FirebaseAnalyticsService::LoggerName);
}

std::string Name(std::string_view name) {
    return std::string(name);
}

// Puts the name between prefix and suffix: "score" with UintSuffix gives "Parameter score is uint.
// Casted to int".
std::string Notice(const std::string& name, std::string_view suffix) {
    return std::string(FirebaseAnalyticsService::ParameterPrefix) + name + std::string(suffix);
}

/// The extra parameter as Firebase takes it, or none when its type is not sent.
std::optional<Parameter> ToParameter(const std::string& name, const EventValue& value, Logging::ILog& log) {
    // TryGet is dereferenced without a check, so each case must ask for exactly the type its label
    // names.
    switch (value.Type()) {
    case EventValueType::Int32:
        return Parameter(name, static_cast<std::int64_t>(*value.TryGet<std::int32_t>()));
    case EventValueType::Int64:
        return Parameter(name, *value.TryGet<std::int64_t>());
    case EventValueType::Float:
        return Parameter(name, static_cast<double>(*value.TryGet<float>()));
    case EventValueType::Double:
        return Parameter(name, *value.TryGet<double>());
    case EventValueType::Text:
        return Parameter(name, *value.TryGet<std::string>());
    case EventValueType::UInt64:
        log.Warn(Notice(name, FirebaseAnalyticsService::UlongSuffix));
        // Same bits: values above the signed range come out negative, as the SDK's long would.
        return Parameter(name, static_cast<std::int64_t>(*value.TryGet<std::uint64_t>()));
    case EventValueType::UInt32:
        log.Warn(Notice(name, FirebaseAnalyticsService::UintSuffix));
        // The cast to 32 bits comes first so that the sign is taken from bit 31: 4294967295 goes
        // out as -1. Widening straight to 64 bits would keep it at 4294967295 and contradict the
        // notice just written.
        return Parameter(name, static_cast<std::int64_t>(static_cast<std::int32_t>(*value.TryGet<std::uint32_t>())));
    // An empty result makes Collect drop this one parameter; the event still goes out with the
    // others.
    default:
        log.Error(Notice(name, FirebaseAnalyticsService::UnsupportedSuffix));
        return std::nullopt;
    }
}

// Anything other than an explicit Yes counts as Denied, so a new or unexpected answer value can
// never grant consent.
ConsentStatus StatusOf(UserResponse answer) {
    return answer == UserResponse::Yes ? ConsentStatus::Granted : ConsentStatus::Denied;
}

} // namespace

std::shared_ptr<Logging::ILog> FirebaseAnalyticsService::Logger() const {
    return ServiceLogger();
}

// --- Start-up ---

void FirebaseAnalyticsService::Initialize(SetResult setResult) {
    // Stored before the bridge is asked, because OnBridgeReady and Complete report through
    // setResult_ and the callback below leads to both.
    setResult_ = std::move(setResult);
    auto& bridge = QZFirebaseBridge::Instance();
    // Read once and reused, so that starting and stopping the timeout agree. If ready is false,
    // the timeout starts and timeoutStarted is true; if ready is true, no timeout starts and
    // OnBridgeReady has none to stop.
    const bool ready = bridge.Ready();
    Logger()->DebugFormat(FirebaseReadyLine, Utilities::BoolText(ready));
    if (!ready) {
        StartTimeout(std::string(TimeoutManager::InitializationContext), true);
    }
    // The weak pointer does not extend the life of alive_, so a bridge answer that arrives after
    // the service is gone is dropped before Instance() is called.
    bridge.WhenReady([alive = std::weak_ptr<char>(alive_), timeoutStarted = !ready](InitializationResult result) {
        if (alive.expired()) {
            return;
        }
        Instance().OnBridgeReady(result, timeoutStarted);
    });
}

// Ends the wait for the bridge. A running timeout is stopped first, whatever the result, under the
// same context name that started it. Any result other than Initialized is then reported as a
// third-party failure, and Complete runs only on success.
void FirebaseAnalyticsService::OnBridgeReady(InitializationResult result, bool timeoutStarted) {
    if (timeoutStarted) {
        StopTimeout(std::string(TimeoutManager::InitializationContext));
    }
    if (result != InitializationResult::Initialized) {
        // The reason is set before the result is reported, so code that reacts to the result can
        // already read it.
        SetFailureReason(Reason::ThirdParty);
        setResult_(InitializationResult::FailedToInitialize);
        return;
    }
    Complete();
}

// The order matters: sends held by Attempt wait for a successful start, so consent must have
// reached Firebase before setResult_ reports Initialized. An exception from these steps becomes a
// FailedToInitialize result instead of escaping into the bridge's callback.
void FirebaseAnalyticsService::Complete() {
    try {
        ArrangeUserId();
        ApplyConsent();
        setResult_(InitializationResult::Initialized);
        // The flag keeps a single subscription if Complete runs again; otherwise each consent
        // update would apply consent several times. The handler captures this, which is why it is
        // bound to the lifetime of alive_.
        if (!consentSubscribed_) {
            DataUsageConsentManager::ConsentUpdated().Subscribe(Utilities::Delegate<void()>([this] {
                                                                    // An error here is written and goes no further. The
                                                                    // service keeps its result, and the next consent
                                                                    // update applies everything again.
                                                                    try {
                                                                        ApplyConsent();
                                                                    } catch (...) {
                                                                        BridgeSupport::WriteException(
                                                                            std::current_exception(), ConsentErrorLine);
                                                                    }
                                                                }).BoundTo(Utilities::LifetimeGuard(alive_)));
            consentSubscribed_ = true;
        }
    } catch (...) {
        BridgeSupport::WriteException(std::current_exception(), InitializeErrorLine);
        SetFailureReason(Reason::ThirdParty);
        setResult_(InitializationResult::FailedToInitialize);
    }
}

// Three waits are nested: for an Adjust identity to exist, for it to be ready, and for its device
// id. Each later stage checks alive_ again, because the service may go away between them.
void FirebaseAnalyticsService::ArrangeUserId() {
    if (userIdArranged_) {
        return;
    }
    // Set before the callbacks are registered, so a repeated Complete does not register a second
    // chain.
    userIdArranged_ = true;
    // Adjust's service may land later than this one; its identity is waited for, never invented.
    AdjustIdentities::WhenAvailable(
        [alive = std::weak_ptr<char>(alive_)](const std::shared_ptr<IAdjustIdentity>& adjust) {
            // The identity is captured weakly because this callback is handed to that same
            // identity; a shared pointer there could make it keep itself alive.
            adjust->WhenReady([alive, weak = std::weak_ptr<IAdjustIdentity>(adjust)] {
                const auto identity = weak.lock();
                if (!identity || alive.expired()) {
                    return;
                }
                identity->GetAdId([alive](const std::string& adId) {
                    // An empty id is ignored, which leaves whatever user id Firebase already has
                    // in place.
                    if (alive.expired() || adId.empty()) {
                        return;
                    }
                    Engine::SafeCall([&] {
                        Platform::Firebase::FirebaseAnalytics::Current()->SetUserId(adId);
                        ServiceLogger()->Debug(std::string(UserIdSetLine) + adId);
                    });
                });
            });
        });
}

// Reads every answer afresh and sends the full set, so it can be repeated after any consent update
// without remembering what was sent before. It runs from Complete and from the consent
// subscription, and both catch what it throws.
void FirebaseAnalyticsService::ApplyConsent() {
    auto analytics = Platform::Firebase::FirebaseAnalytics::Current();
    // The collection switch depends on the answer for the Firebase template, while the four
    // consent types below depend on the vendor together with purpose lists. Collection can
    // therefore be off while a consent type is granted, or the other way round.
    const UserResponse collection = DataUsageConsentManager::GetConsent(GOOGLE_ANALYTICS_FOR_FIREBASE_TEMPLATE_ID);
    analytics->SetAnalyticsCollectionEnabled(collection == UserResponse::Yes);
    Logger()->Debug(std::string(CollectionEnabledLine) + Utilities::EnumName(collection));

    const auto vendor = GOOGLE_ADVERSTING_PLATFORM_VENDOR_ID;
    const UserResponse analyticsStorage =
        DataUsageConsentManager::GetConsent(vendor, GOOGLE_ANALYTICS_STORAGE_PURPOSE_IDS);
    const UserResponse adStorage = DataUsageConsentManager::GetConsent(vendor, GOOGLE_AD_STORAGE_PURPOSE_IDS);
    const UserResponse adUserData = DataUsageConsentManager::GetConsent(vendor, GOOGLE_AD_USER_DATA_PURPOSE_IDS);
    const UserResponse adPersonalization =
        DataUsageConsentManager::GetConsent(vendor, GOOGLE_AD_PERSONALIZATION_PURPOSE_IDS);
    // All four types go in one call, each reduced to Granted or Denied by StatusOf.
    analytics->SetConsent({
        {ConsentType::AnalyticsStorage, StatusOf(analyticsStorage)},
        {ConsentType::AdStorage, StatusOf(adStorage)},
        {ConsentType::AdUserData, StatusOf(adUserData)},
        {ConsentType::AdPersonalization, StatusOf(adPersonalization)},
    });
    // These lines print the consent module's own answer, not the status sent, so an answer that is
    // neither Yes nor No can still be told from a refusal.
    Logger()->Debug(std::string(AnalyticsStorageLine) + Utilities::EnumName(analyticsStorage));
    Logger()->Debug(std::string(AdStorageLine) + Utilities::EnumName(adStorage));
    Logger()->Debug(std::string(AdUserDataLine) + Utilities::EnumName(adUserData));
    Logger()->Debug(std::string(AdPersonalizationLine) + Utilities::EnumName(adPersonalization));
}

// --- Pass-through ---

void FirebaseAnalyticsService::SetUserId(const std::string& userId) {
    // Firebase holds one user id, so this call and the Adjust id from ArrangeUserId replace each
    // other; the later one stands. It does not go through Attempt, so an exception reaches the
    // caller and nothing is held.
    Platform::Firebase::FirebaseAnalytics::Current()->SetUserId(userId);
}

void FirebaseAnalyticsService::SetUserProperty(const std::string& property, const std::string& value) {
    Platform::Firebase::FirebaseAnalytics::Current()->SetUserProperty(property, value);
}

// --- Sending ---

void FirebaseAnalyticsService::Attempt(Send send) {
    // The step may run twice, now and again from WhenInitialized, so it must own copies of its
    // data and leave them unchanged. Callers therefore capture by value and not by reference.
    try {
        send.step();
        // A step that returns normally is finished, even if it sent nothing, as with an empty
        // event name. Only an exception leads to a second try.
        return;
    } catch (const std::exception& error) {
        Logger()->Warn(send.warning, error);
    } catch (...) {
        Logger()->Warn(send.warning, std::runtime_error("unknown error"));
    }
    // Held for the first successful start, or tried once more at once when the service is up; a
    // second error is written and goes no further.
    WhenInitialized(
        [step = send.step, operation = send.operation] {
            // Nothing may escape from here, since this runs later, outside the original caller's
            // stack. The handler uses copies of the step and the operation name because send is
            // gone by then.
            try {
                step();
            } catch (const std::exception& error) {
                ServiceLogger()->Error(operation + std::string(RetryFailedSuffix), error);
            } catch (...) {
                ServiceLogger()->Error(operation + std::string(RetryFailedSuffix), std::runtime_error("unknown error"));
            }
        },
        send.operation);
}

// Returns the fixed parameters followed by the accepted extras. LogEvent relies on this order: it
// tells the two groups apart only by the number of fixed ones. Absent extras give back just the
// fixed list.
FirebaseAnalyticsService::Parameters FirebaseAnalyticsService::Collect(Parameters fixed,
                                                                       const OptionalEventParameters& extraParameters,
                                                                       Parameters& accepted) const {
    if (extraParameters) {
        const auto log = Logger();
        for (const auto& [name, value] : *extraParameters) {
            // A rejected value has already been reported by ToParameter and is simply skipped, so
            // accepted may be shorter than the extras.
            if (auto parameter = ToParameter(name, value, *log)) {
                accepted.push_back(std::move(*parameter));
            }
        }
    }
    fixed.insert(fixed.end(), accepted.begin(), accepted.end());
    return fixed;
}

// shownName appears only in the Debug line, while sentName is what Firebase receives; SendCustom
// passes different values when a token exists. fixedCount must be the number of leading entries in
// parameters that came from the fixed list.
void FirebaseAnalyticsService::LogEvent(std::string_view operation, const std::string& shownName,
                                        const std::string& sentName, std::size_t fixedCount,
                                        const Parameters& parameters, bool bare) const {
    auto analytics = Platform::Firebase::FirebaseAnalytics::Current();
    if (bare) {
        analytics->LogEvent(sentName);
    } else {
        analytics->LogEvent(sentName, parameters);
    }
    const auto log = Logger();
    // The event has already been sent; this only avoids building the text when nobody will see it.
    if (!log->IsDebugEnabled()) {
        return;
    }
    std::string line = std::string(operation) + " (" + shownName;
    if (!bare) {
        line += "\nParameters:\n";
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const auto& parameter = parameters[i];
            // Fixed parameters print as "name: value" and extras as "[name, value]". For
            // SendLevelEnd with one extra, fixedCount is 2, so entries 0 and 1 are plain and entry
            // 2 is bracketed.
            line += i < fixedCount ? parameter.Name() + ": " + parameter.ValueText()
                                   : "[" + parameter.Name() + ", " + parameter.ValueText() + "]";
            line += "\n";
        }
    }
    log->Debug(line + ")");
}

void FirebaseAnalyticsService::SendPredefined(std::string_view operation, std::string_view eventName, Parameters fixed,
                                              const OptionalEventParameters& extraParameters, bool bareWhenAbsent) {
    // The operation name is completed to the text of the warning: "SendLevelUp" gives
    // "SendLevelUpInternal produced an exception, sending WhenInitialized".
    const std::string warning = std::string(operation) + "Internal produced an exception, sending WhenInitialized";
    // The string views are copied into strings, because a held step can run long after this call
    // has returned.
    Attempt({std::string(operation), warning,
             [this, operation = std::string(operation), eventName = std::string(eventName), fixed = std::move(fixed),
              extraParameters, bareWhenAbsent] {
                 // Bare needs both the flag and absent extras. Extras that are present but empty
                 // still use the call with a parameter list, here an empty one.
                 const bool bare = bareWhenAbsent && !extraParameters;
                 Parameters accepted;
                 const std::size_t fixedCount = fixed.size();
                 // Collect gets a copy of fixed, so the captured list is still complete if the
                 // step is run a second time.
                 const Parameters parameters = bare ? Parameters{} : Collect(fixed, extraParameters, accepted);
                 LogEvent(operation, eventName, eventName, fixedCount, parameters, bare);
             }});
}

void FirebaseAnalyticsService::SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) {
    Attempt({"SendCustom", "SendCustom (" + eventName + ") produced an exception, sending WhenInitialized",
             [this, eventName, parameters] {
                 // Checked inside the step and answered with a return, not an exception, so an
                 // empty name is logged once and never held for a retry.
                 if (eventName.empty()) {
                     Logger()->Error(EmptyEventNameLine);
                     return;
                 }
                 Parameters accepted;
                 const Parameters collected = Collect({}, parameters, accepted);
                 // A name without a configured token is sent as it is. The lookup sits inside the
                 // step, so a retry looks the token up again.
                 const std::string token =
                     PellworthUtility::GetToken<IFirebaseAnalyticsService>(eventName).value_or(eventName);
                 LogEvent("SendCustom", eventName, token, 0, collected, false);
             }});
}

void FirebaseAnalyticsService::SendAppOpen(const OptionalEventParameters& extraParameters) {
    // The app-open event names its warning after the operation itself.
    Attempt({"SendAppOpen", "SendAppOpen produced an exception, sending WhenInitialized", [this, extraParameters] {
                 // Without extras the event goes out with no parameter list at all, the same rule
                 // that SendPredefined applies when bareWhenAbsent is true.
                 const bool bare = !extraParameters;
                 Parameters accepted;
                 const Parameters parameters = bare ? Parameters{} : Collect({}, extraParameters, accepted);
                 LogEvent("SendAppOpen", Name(FirebaseAnalyticsNames::EventAppOpen),
                          Name(FirebaseAnalyticsNames::EventAppOpen), 0, parameters, bare);
             }});
}

void FirebaseAnalyticsService::SendAdImpression(double revenue, const std::string& networkName,
                                                const std::string& adUnitId, const std::string& adFormat,
                                                const std::string& sdkSource, const std::string& currency,
                                                const OptionalEventParameters& extraParameters) {
    // The mapping is easy to mix up, as these are all strings: sdkSource becomes the ad platform
    // and networkName the ad source.
    SendPredefined("SendAdImpression", FirebaseAnalyticsNames::EventAdImpression,
                   {
                       {Name(FirebaseAnalyticsNames::ParameterAdPlatform), sdkSource},
                       {Name(FirebaseAnalyticsNames::ParameterAdSource), networkName},
                       {Name(FirebaseAnalyticsNames::ParameterAdUnitName), adUnitId},
                       {Name(FirebaseAnalyticsNames::ParameterAdFormat), adFormat},
                       {Name(FirebaseAnalyticsNames::ParameterValue), revenue},
                       {Name(FirebaseAnalyticsNames::ParameterCurrency), currency},
                   },
                   extraParameters);
}

void FirebaseAnalyticsService::SendCustomInAppPurchase(const std::string& eventName, const std::string& productId,
                                                       const std::string& currencyCode, float price,
                                                       const OptionalEventParameters& extraParameters) {
    Attempt({"SendCustomInAppPurchase",
             "SendCustomInAppPurchaseInternal produced an exception, sending WhenInitialized",
             [this, eventName, productId, currencyCode, price, extraParameters] {
                 if (eventName.empty()) {
                     Logger()->Error(EmptyPurchaseEventNameLine);
                     return;
                 }
                 // Built afresh inside the step on each run, which is why it can be moved into
                 // Collect below. The price is widened from float to double.
                 Parameters fixed{
                     {Name(FirebaseAnalyticsNames::ParameterItemId), productId},
                     {Name(FirebaseAnalyticsNames::ParameterCurrency), currencyCode},
                     {Name(FirebaseAnalyticsNames::ParameterPrice), static_cast<double>(price)},
                 };
                 // Taken before the move, since fixed no longer has a reliable size afterwards.
                 const std::size_t fixedCount = fixed.size();
                 Parameters accepted;
                 const Parameters parameters = Collect(std::move(fixed), extraParameters, accepted);
                 const std::string token =
                     PellworthUtility::GetToken<IFirebaseAnalyticsService>(eventName).value_or(eventName);
                 LogEvent("SendCustomInAppPurchase", token, token, fixedCount, parameters, false);
             }});
}

void FirebaseAnalyticsService::SendEarnVirtualCurrency(const std::string& currency, std::int64_t amount,
                                                       const OptionalEventParameters& extraParameters) {
    // The amount keeps its type: this overload sends a 64-bit integer and the next one a double,
    // under the same event and parameter names.
    SendPredefined("SendEarnVirtualCurrency", FirebaseAnalyticsNames::EventEarnVirtualCurrency,
                   {{Name(FirebaseAnalyticsNames::ParameterVirtualCurrencyName), currency},
                    {Name(FirebaseAnalyticsNames::ParameterValue), amount}},
                   extraParameters);
}

void FirebaseAnalyticsService::SendEarnVirtualCurrency(const std::string& currency, double amount,
                                                       const OptionalEventParameters& extraParameters) {
    SendPredefined("SendEarnVirtualCurrency", FirebaseAnalyticsNames::EventEarnVirtualCurrency,
                   {{Name(FirebaseAnalyticsNames::ParameterVirtualCurrencyName), currency},
                    {Name(FirebaseAnalyticsNames::ParameterValue), amount}},
                   extraParameters);
}

void FirebaseAnalyticsService::SendLevelStart(const std::string& levelName,
                                              const OptionalEventParameters& extraParameters) {
    SendPredefined("SendLevelStart", FirebaseAnalyticsNames::EventLevelStart,
                   {{Name(FirebaseAnalyticsNames::ParameterLevelName), levelName}}, extraParameters);
}

void FirebaseAnalyticsService::SendLevelEnd(const std::string& levelName, bool success,
                                            const OptionalEventParameters& extraParameters) {
    // The outcome is sent as text from BoolText, not as a boolean; ToParameter likewise has no
    // case that accepts a boolean.
    SendPredefined("SendLevelEnd", FirebaseAnalyticsNames::EventLevelEnd,
                   {{Name(FirebaseAnalyticsNames::ParameterLevelName), levelName},
                    {Name(FirebaseAnalyticsNames::ParameterSuccess), Name(Utilities::BoolText(success))}},
                   extraParameters);
}

void FirebaseAnalyticsService::SendLevelUp(std::int64_t level, const OptionalEventParameters& extraParameters) {
    SendPredefined("SendLevelUp", FirebaseAnalyticsNames::EventLevelUp,
                   {{Name(FirebaseAnalyticsNames::ParameterLevel), level}}, extraParameters);
}

void FirebaseAnalyticsService::SendLevelUp(std::int64_t level, const std::string& character,
                                           const OptionalEventParameters& extraParameters) {
    // Same event as the overload above with the character added, so fixedCount becomes 2 instead
    // of 1.
    SendPredefined("SendLevelUp", FirebaseAnalyticsNames::EventLevelUp,
                   {{Name(FirebaseAnalyticsNames::ParameterLevel), level},
                    {Name(FirebaseAnalyticsNames::ParameterCharacter), character}},
                   extraParameters);
}

void FirebaseAnalyticsService::SendScreenView(const std::string& screenClass, const std::string& screenName,
                                              const OptionalEventParameters& extraParameters) {
    // The name is listed before the class, the reverse of the method's arguments; both are
    // strings, so the compiler would not notice a swap.
    SendPredefined("SendScreenView", FirebaseAnalyticsNames::EventScreenView,
                   {{Name(FirebaseAnalyticsNames::ParameterScreenName), screenName},
                    {Name(FirebaseAnalyticsNames::ParameterScreenClass), screenClass}},
                   extraParameters);
}

void FirebaseAnalyticsService::SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName,
                                                        std::int64_t amount,
                                                        const OptionalEventParameters& extraParameters) {
    // The item name goes first although currency is the first argument; each value must stay
    // paired with its own parameter name.
    SendPredefined("SendSpendVirtualCurrency", FirebaseAnalyticsNames::EventSpendVirtualCurrency,
                   {{Name(FirebaseAnalyticsNames::ParameterItemName), itemName},
                    {Name(FirebaseAnalyticsNames::ParameterVirtualCurrencyName), currency},
                    {Name(FirebaseAnalyticsNames::ParameterValue), amount}},
                   extraParameters);
}

void FirebaseAnalyticsService::SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName,
                                                        double amount, const OptionalEventParameters& extraParameters) {
    SendPredefined("SendSpendVirtualCurrency", FirebaseAnalyticsNames::EventSpendVirtualCurrency,
                   {{Name(FirebaseAnalyticsNames::ParameterItemName), itemName},
                    {Name(FirebaseAnalyticsNames::ParameterVirtualCurrencyName), currency},
                    {Name(FirebaseAnalyticsNames::ParameterValue), amount}},
                   extraParameters);
}

void FirebaseAnalyticsService::SendTutorialBegin(const OptionalEventParameters& extraParameters) {
    // With no fixed parameters, the final true makes a call without extras go out bare. Leaving it
    // out would send an empty parameter list instead.
    SendPredefined("SendTutorialBegin", FirebaseAnalyticsNames::EventTutorialBegin, {}, extraParameters, true);
}

void FirebaseAnalyticsService::SendTutorialEnd(const OptionalEventParameters& extraParameters) {
    SendPredefined("SendTutorialEnd", FirebaseAnalyticsNames::EventTutorialComplete, {}, extraParameters, true);
}

} // namespace QuillmereGames::PellworthModule::Services::Firebase
