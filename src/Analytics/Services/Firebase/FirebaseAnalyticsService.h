#pragma once
// The analytics module's back-end on Firebase Analytics. It starts once the Firebase bridge is up
// (bounded by the shared start-up timeout; a bridge that succeeds after the timeout still makes the
// service Initialized), keeps Firebase's collection switch and the four consent types in line with
// the consent module (again at every consent update), and makes Adjust's device id the Firebase
// user id once Adjust has one.
//
// Sending: every event is tried at once, in every state; only a send that raises an error is held
// for the first successful start (and tried once more at once when the service is already up).
// Extra parameters are judged by their exact type: 32- and 64-bit integers go as 64-bit integers,
// floats and doubles as doubles, texts as texts; unsigned integers are reinterpreted with a
// warning (2^63 as a 64-bit unsigned goes as -2^63, 2^31 as a 32-bit unsigned as -2^31); any other
// value (absent, boolean, enumeration, small integers, objects) is left out with an error while
// the rest of the event is sent. The operation's fixed parameters come first; nothing is
// de-duplicated.
//
//     if (auto* firebase = Pellworth::Service<IFirebaseAnalyticsService>()) {
//         firebase->SendLevelEnd("level12", true, EventParameters{{"duration", 41.5}});
//     }
//
// Main thread. The launch entry (DeclareLaunchEntry) registers the service with Pellworth.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Analytics/EventParameters.h"
#include "Analytics/PellworthService.h"
#include "Analytics/Services/Firebase/IFirebaseAnalyticsService.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Platform/Firebase/IFirebaseAnalytics.h"

namespace QuillmereGames::PellworthModule::Services::Firebase {

class FirebaseAnalyticsService final : public PellworthService<FirebaseAnalyticsService, IFirebaseAnalyticsService> {
    friend class QuillmereGames::Service<FirebaseAnalyticsService, Pellworth, PellworthConfig, PellworthDebugger>;

public:
    static constexpr std::string_view ClassName = "FirebaseAnalyticsService";
    static constexpr std::string_view LoggerName = "Pellworth-Firebase";
    inline static const Logging::AddToLoggerConfigAttribute LoggerConfigAttribute{
        std::string(LoggerName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    // The consent mapping.
    static constexpr std::string_view GOOGLE_ANALYTICS_FOR_FIREBASE_TEMPLATE_ID = "diWdt4yLB";
    static constexpr std::int32_t GOOGLE_ADVERSTING_PLATFORM_VENDOR_ID = 755;
    inline static const std::vector<std::int32_t> GOOGLE_ANALYTICS_STORAGE_PURPOSE_IDS{9, 10};
    inline static const std::vector<std::int32_t> GOOGLE_AD_STORAGE_PURPOSE_IDS{1};
    inline static const std::vector<std::int32_t> GOOGLE_AD_USER_DATA_PURPOSE_IDS{1, 7};
    inline static const std::vector<std::int32_t> GOOGLE_AD_PERSONALIZATION_PURPOSE_IDS{3, 4};

    // Lines.
    static constexpr std::string_view FirebaseReadyLine = "Firebase ready: {0}";
    static constexpr std::string_view InitializeErrorLine = "Error occurred while initializing firebase";
    /// + the device id.
    static constexpr std::string_view UserIdSetLine = "Firebase user id set to: ";
    /// + the consent answer's name.
    static constexpr std::string_view CollectionEnabledLine = "Firebase analytics collection enabled: ";
    static constexpr std::string_view AnalyticsStorageLine = "Firebase consent for analytics storage: ";
    static constexpr std::string_view AdStorageLine = "Firebase consent for ad storage: ";
    static constexpr std::string_view AdUserDataLine = "Firebase consent for ad user data: ";
    static constexpr std::string_view AdPersonalizationLine = "Firebase consent for ad personalization: ";
    static constexpr std::string_view EmptyEventNameLine = "EventName is invalid: Empty";
    static constexpr std::string_view EmptyPurchaseEventNameLine = "eventName is invalid!";
    /// Around a parameter's name.
    static constexpr std::string_view ParameterPrefix = "Parameter ";
    static constexpr std::string_view UlongSuffix = " is ulong. Casted to long";
    static constexpr std::string_view UintSuffix = " is uint. Casted to int";
    static constexpr std::string_view UnsupportedSuffix =
        " isn't int, float, long, double or string. Thus it won't be sent";
    /// After the operation's name, when a held send fails once more.
    static constexpr std::string_view RetryFailedSuffix = " failed again after initialization";
    /// When re-applying consent after a consent update raises an error.
    static constexpr std::string_view ConsentErrorLine = "Error occurred while applying consent to firebase";

    using PellworthService::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// Hands the service to Pellworth: what the launch entry (DeclareLaunchEntry) runs before the
    /// first scene.
    static void Inject() { RunLaunchEntry(); }

    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& property, const std::string& value) override;

    void SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) override;
    void SendAppOpen(const OptionalEventParameters& extraParameters) override;
    void SendAdImpression(double revenue, const std::string& networkName, const std::string& adUnitId,
                          const std::string& adFormat, const std::string& sdkSource, const std::string& currency,
                          const OptionalEventParameters& extraParameters) override;
    void SendCustomInAppPurchase(const std::string& eventName, const std::string& productId,
                                 const std::string& currencyCode, float price,
                                 const OptionalEventParameters& extraParameters) override;
    void SendEarnVirtualCurrency(const std::string& currency, std::int64_t amount,
                                 const OptionalEventParameters& extraParameters) override;
    void SendEarnVirtualCurrency(const std::string& currency, double amount,
                                 const OptionalEventParameters& extraParameters) override;
    void SendLevelStart(const std::string& levelName, const OptionalEventParameters& extraParameters) override;
    void SendLevelEnd(const std::string& levelName, bool success,
                      const OptionalEventParameters& extraParameters) override;
    void SendLevelUp(std::int64_t level, const OptionalEventParameters& extraParameters) override;
    void SendLevelUp(std::int64_t level, const std::string& character,
                     const OptionalEventParameters& extraParameters) override;
    void SendScreenView(const std::string& screenClass, const std::string& screenName,
                        const OptionalEventParameters& extraParameters) override;
    void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName, std::int64_t amount,
                                  const OptionalEventParameters& extraParameters) override;
    void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName, double amount,
                                  const OptionalEventParameters& extraParameters) override;
    void SendTutorialBegin(const OptionalEventParameters& extraParameters) override;
    void SendTutorialEnd(const OptionalEventParameters& extraParameters) override;

protected:
    void Initialize(SetResult setResult) override;

private:
    using Parameters = std::vector<Platform::Firebase::Parameter>;

    /// One send: its deferral name, the warning when it raises an error, and the step itself.
    struct Send {
        std::string operation;
        std::string warning;
        Callback step;
    };

    FirebaseAnalyticsService() = default;

    void OnBridgeReady(InitializationResult result, bool timeoutStarted);
    void Complete();
    void ArrangeUserId();
    void ApplyConsent();
    void Attempt(Send send);

    /// Fixed and accepted extra parameters, with each notice written; `accepted` gets the extras.
    Parameters Collect(Parameters fixed, const OptionalEventParameters& extraParameters, Parameters& accepted) const;
    /// Logs the event (bare when `bare`) and writes the Debug line of the send.
    void LogEvent(std::string_view operation, const std::string& shownName, const std::string& sentName,
                  std::size_t fixedCount, const Parameters& parameters, bool bare) const;
    /// A predefined event with its fixed parameters and the extras.
    void SendPredefined(std::string_view operation, std::string_view eventName, Parameters fixed,
                        const OptionalEventParameters& extraParameters, bool bareWhenAbsent = false);

    SetResult setResult_;
    bool userIdArranged_ = false;
    bool consentSubscribed_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::PellworthModule::Services::Firebase
