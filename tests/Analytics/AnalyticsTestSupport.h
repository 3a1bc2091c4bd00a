/*
 * Analytics tests get vendor back-ends that take part in the real start-up but keep what they
 * receive in plain vectors. A test picks how a back-end's start ends, lets the module start it,
 * then compares the recorded names and events. Free-named events pass through the vendor base's
 * wait for initialisation, while the other operations are noted the moment they arrive, so the two
 * kinds can show different timing. The fixture puts fake consent and remote configuration modules
 * in the start-up table, and the test has to finish them before it can expect anything that waits
 * for both.
 */
#pragma once
// Shared pieces of the analytics tests: recording back-ends for the Firebase, Adjust and Admost
// interfaces, scriptable in how they start, and a fixture with stand-ins for the two modules the
// analytics start-up waits for.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Analytics/EventParameters.h"
#include "Analytics/Pellworth.h"
#include "Analytics/PellworthService.h"
#include "Analytics/Services/Adjust/IAdjustAnalyticsService.h"
#include "Analytics/Services/Adjust/NullAttribution.h"
#include "Analytics/Services/Admost/IAdmostAnalyticsService.h"
#include "Analytics/Services/Firebase/IFirebaseAnalyticsService.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Startup/ModuleType.h"
#include "Foundation/Startup/StartupModules.h"
#include "Foundation/Startup/StartupTestSupport.h"
#include "Support/RuntimeFixture.h"

namespace LongshotTests {

using QuillmereGames::InitializationResult;
using QuillmereGames::PellworthModule::OptionalEventParameters;

/// How a recording back-end's start-up ends.
enum class BackEndStart {
    /// Initialized inside the start.
    Succeed,
    /// FailedToInitialize (ThirdParty) inside the start.
    Fail,
    /// Keeps the setter for the test (Finish).
    Defer,
    /// Throws from the start.
    Throw,
};

/// One free-named event as a back-end received it.
struct ReceivedEvent {
    std::string name;
    // Kept exactly as passed on, so a test can tell an event sent without parameters from one that
    // carried some.
    OptionalEventParameters parameters;

    // Compares name and parameters together, which lets a test check the whole received list
    // against an expected one in a single assertion.
    friend bool operator==(const ReceivedEvent&, const ReceivedEvent&) = default;
};

/// A level event as the Firebase back-end received it: the operation, the level's name (for a level
/// up, its number), whether it was a success (level ends only) and the extra parameters.
struct LevelEvent {
    std::string call;
    std::string level;
    // Empty for level starts and level ups, so a failed level end (false) is not confused with an
    // event that has no outcome at all.
    std::optional<bool> success;
    OptionalEventParameters parameters;

    friend bool operator==(const LevelEvent&, const LevelEvent&) = default;
};

/// A back-end on the vendor base: it starts as scripted, holds SendCustom until it has started (as
/// the vendor back-ends do) and records every call by operation name.
template <class TService, class TInterface>
class RecordingBackEnd : public QuillmereGames::PellworthModule::PellworthService<TService, TInterface> {
    using Base = QuillmereGames::PellworthModule::PellworthService<TService, TInterface>;

public:
    using Base::Initialize;
    using typename Base::SetResult;

    // The logger carries the concrete class's ClassName, so two back-ends built on this template
    // write under different tags and LinesOf can separate them.
    std::shared_ptr<QuillmereGames::Logging::ILog> Logger() const override {
        return QuillmereGames::Logging::LogManager::GetLogger(TService::ClassName);
    }

    void SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) override {
        // The lambda copies the name and the parameters because it may run long after SendCustom
        // has returned, when the caller's references may be gone. It also captures this, so the
        // back-end has to outlive any held call. Until the start has succeeded, received stays
        // empty; that is how a test sees that an event was held.
        this->WhenInitialized(
            [this, eventName, parameters] {
                received.push_back({eventName, parameters});
            },
            "SendCustom");
    }

    /// Ends a deferred start.
    void Finish(InitializationResult result) {
        // The reason is set before the result is handed over, so code that reacts to the failure
        // can already read it.
        if (result == InitializationResult::FailedToInitialize) {
            this->SetFailureReason(QuillmereGames::FailureReason::ThirdParty);
        }
        // Only a start that ran with Defer fills pending, so call Finish after such a start. The
        // setter is not cleared afterwards, and a second Finish would report through the same one
        // again.
        pending(result);
    }

    // Read once, when the module starts the back-end; a test has to set it before that, and a
    // later change affects only a further start.
    BackEndStart start = BackEndStart::Succeed;
    SetResult pending;
    // Counts attempts, not successes: a start that fails, is deferred or throws adds one as well.
    int starts = 0;
    // Free-named events in the order they were let through, which for held ones is after the
    // start, not at the time of sending.
    std::vector<ReceivedEvent> received;
    // Operation names in call order. SendCustom does not write here, so an empty list does not
    // mean that no free-named event arrived.
    std::vector<std::string> calls;

protected:
    RecordingBackEnd() = default;

    // Does not look at the start-up state, so an operation called before the back-end has started
    // is recorded at once, unlike SendCustom.
    void Record(std::string operation) { calls.push_back(std::move(operation)); }

    void Initialize(SetResult setResult) override {
        ++starts;
        switch (start) {
        case BackEndStart::Succeed:
            setResult(InitializationResult::Initialized);
            break;
        case BackEndStart::Fail:
            this->SetFailureReason(QuillmereGames::FailureReason::ThirdParty);
            setResult(InitializationResult::FailedToInitialize);
            break;
        case BackEndStart::Defer:
            // Neither a result nor a reason is given here, so the start stays open until Finish.
            // Another deferred start replaces the kept setter.
            pending = setResult;
            break;
        case BackEndStart::Throw:
            // Leaves without calling setResult or setting a reason, so the caller has only the
            // exception to go by.
            throw std::runtime_error("vendor SDK missing");
        }
    }
};

// The back-ends have private constructors, and this lets the Service base they derive from reach
// them. The template arguments have to match that base exactly, because friendship with another
// instantiation would not open the constructor. The semicolon comes from the place of use.
#define LONGSHOT_BACK_END_FRIEND(Type)                                                                                 \
    friend class QuillmereGames::Service<Type, QuillmereGames::PellworthModule::Pellworth,                             \
                                         QuillmereGames::PellworthModule::PellworthConfig,                             \
                                         QuillmereGames::PellworthModule::PellworthDebugger>

/// Firebase stand-in; two classes of it stand for two back-ends of the same interface.
template <class TService>
class RecordingFirebaseBase
    : public RecordingBackEnd<TService,
                              QuillmereGames::PellworthModule::Services::Firebase::IFirebaseAnalyticsService> {
public:
    using Map = OptionalEventParameters;

    // As with most operations here, the arguments are dropped and only the name is kept; a test
    // that needs the values has to override the operation, as JournalFirebase does for ad
    // impressions.
    void SetUserId(const std::string&) override { this->Record("SetUserId"); }
    void SetUserProperty(const std::string&, const std::string&) override { this->Record("SetUserProperty"); }
    void SendAppOpen(const Map&) override { this->Record("SendAppOpen"); }
    void SendAdImpression(double, const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&, const Map&) override {
        this->Record("SendAdImpression");
    }
    void SendCustomInAppPurchase(const std::string&, const std::string&, const std::string&, float,
                                 const Map&) override {
        this->Record("SendCustomInAppPurchase");
    }
    void SendEarnVirtualCurrency(const std::string&, std::int64_t, const Map&) override {
        // The suffix names the overload, so a test notices when an amount goes out as a
        // floating-point number instead of an integer.
        this->Record("SendEarnVirtualCurrency(long)");
    }
    void SendEarnVirtualCurrency(const std::string&, double, const Map&) override {
        this->Record("SendEarnVirtualCurrency(double)");
    }
    void SendLevelStart(const std::string& levelName, const Map& parameters) override {
        this->Record("SendLevelStart");
        levelEvents.push_back({"SendLevelStart", levelName, std::nullopt, parameters});
    }
    void SendLevelEnd(const std::string& levelName, bool success, const Map& parameters) override {
        this->Record("SendLevelEnd");
        // Level events go to both lists: a lost level "Forest 3" adds "SendLevelEnd" to calls and
        // {"SendLevelEnd", "Forest 3", false, parameters} here.
        levelEvents.push_back({"SendLevelEnd", levelName, success, parameters});
    }
    void SendLevelUp(std::int64_t level, const Map& parameters) override {
        this->Record("SendLevelUp");
        // The number is stored as text to share the level field with named levels: level 7 becomes
        // "7".
        levelEvents.push_back({"SendLevelUp", std::to_string(level), std::nullopt, parameters});
    }
    // This overload leaves no entry in levelEvents, so look for it in calls.
    void SendLevelUp(std::int64_t, const std::string&, const Map&) override { this->Record("SendLevelUp(character)"); }
    void SendScreenView(const std::string&, const std::string&, const Map&) override { this->Record("SendScreenView"); }
    void SendSpendVirtualCurrency(const std::string&, const std::string&, std::int64_t, const Map&) override {
        this->Record("SendSpendVirtualCurrency(long)");
    }
    void SendSpendVirtualCurrency(const std::string&, const std::string&, double, const Map&) override {
        this->Record("SendSpendVirtualCurrency(double)");
    }
    void SendTutorialBegin(const Map&) override { this->Record("SendTutorialBegin"); }
    void SendTutorialEnd(const Map&) override { this->Record("SendTutorialEnd"); }

    std::vector<LevelEvent> levelEvents;

protected:
    RecordingFirebaseBase() = default;
};

class RecordingFirebase final : public RecordingFirebaseBase<RecordingFirebase> {
    LONGSHOT_BACK_END_FRIEND(RecordingFirebase);

public:
    static constexpr std::string_view ClassName = "RecordingFirebase";

private:
    RecordingFirebase() = default;
};

// A separate class is needed because the template argument gives it its own base, and with it its
// own start setting, counters and lists. One can fail while the other succeeds in the same test.
class OtherRecordingFirebase final : public RecordingFirebaseBase<OtherRecordingFirebase> {
    LONGSHOT_BACK_END_FRIEND(OtherRecordingFirebase);

public:
    static constexpr std::string_view ClassName = "OtherRecordingFirebase";

private:
    OtherRecordingFirebase() = default;
};

class RecordingAdjust final
    : public RecordingBackEnd<RecordingAdjust,
                              QuillmereGames::PellworthModule::Services::Adjust::IAdjustAnalyticsService> {
    LONGSHOT_BACK_END_FRIEND(RecordingAdjust);

public:
    static constexpr std::string_view ClassName = "RecordingAdjust";
    using Attribution = QuillmereGames::PellworthModule::Services::Adjust::IAttributionInfo;

    void SendAdRevenue(double, const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) override {
        Record("SendAdRevenue");
    }
    void SendAdRevenue(const std::string&, const std::string&) override { Record("SendAdRevenue(payload)"); }
    void SendECPMEvent(const std::string&, double, const std::string&) override { Record("SendECPMEvent"); }
    void SendInAppPurchaseRevenueEvent(const std::string&, double, const std::string&) override {
        Record("SendInAppPurchaseRevenueEvent");
    }
    void SendInAppPurchaseRevenueEvent(const std::string&, const std::string&, double, const std::string&) override {
        Record("SendInAppPurchaseRevenueEvent(transaction)");
    }
    void UpdateConversion(std::int32_t) override { Record("UpdateConversion"); }
    std::shared_ptr<const Attribution> GetAttribution() override {
        // Answers with the shared null attribution and records nothing, so reading the attribution
        // does not disturb the expected call list.
        return QuillmereGames::PellworthModule::Services::Adjust::NullAttribution::Instance();
    }
    void SetAttributionChangeCallback(
        QuillmereGames::PellworthModule::Services::Adjust::AttributionChangedDelegate) override {
        // The callback is dropped, so this back-end does not report an attribution change later.
        Record("SetAttributionChangeCallback");
    }

private:
    RecordingAdjust() = default;
};

class RecordingAdmost final
    : public RecordingBackEnd<RecordingAdmost,
                              QuillmereGames::PellworthModule::Services::Admost::IAdmostAnalyticsService> {
    LONGSHOT_BACK_END_FRIEND(RecordingAdmost);

public:
    static constexpr std::string_view ClassName = "RecordingAdmost";

    void SendIapEvent(const QuillmereGames::PellworthModule::Services::Admost::AdmostIapEventArgs&) override {
        Record("SendIapEvent");
    }

private:
    RecordingAdmost() = default;
};

#undef LONGSHOT_BACK_END_FRIEND

/// A fresh runtime with the log captured, and consent and remote configuration replaced by stand-ins
/// that report Initialized when started (or when the test finishes them).
class AnalyticsFixture : public RuntimeFixture {
protected:
    using Type = QuillmereGames::ModuleType;

    void SetUp() override {
        RuntimeFixture::SetUp();
        // The capture is made once the runtime is up and released before the runtime goes down, so
        // it lives entirely inside the runtime's life.
        log = std::make_unique<Engine::LogCapture>();
        consent = std::make_shared<FakeModule>("DataUsageConsentManager", starts);
        remoteConfig = std::make_shared<FakeModule>("Zephyrine", starts);
        consent->answerAtOnce.reset();
        remoteConfig->answerAtOnce.reset();
        InstallPrerequisites();
    }
    void TearDown() override {
        log.reset();
        RuntimeFixture::TearDown();
    }

    /// Puts the stand-ins in the place of the build's consent and remote configuration (again after a
    /// process reset, which forgets them).
    void InstallPrerequisites() {
        for (const auto& [type, module] :
             {std::pair{Type::DataUsageConsentManager, consent}, std::pair{Type::Zephyrine, remoteConfig}}) {
            QuillmereGames::StartupModules::Set(type, [module] {
                return QuillmereGames::StartupModule{module.get(), module.get()};
            });
        }
    }

    /// Consent and remote configuration report `result`, as if the chain had started them.
    void FinishPrerequisites(InitializationResult result = InitializationResult::Initialized) {
        consent->Finish(result);
        remoteConfig->Finish(result);
    }

    /// The messages of the logger `tag`, in order.
    std::vector<std::string> LinesOf(std::string_view tag) const {
        std::vector<std::string> lines;
        for (const auto& entry : log->Entries()) {
            // The tag has to match in full, so "RecordingFirebase" does not pick up lines of
            // "OtherRecordingFirebase".
            if (entry.tag == tag) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }

    // Set only between SetUp and TearDown; LinesOf reads through it without a check, so call it
    // only in that span.
    std::unique_ptr<Engine::LogCapture> log;
    std::vector<std::string> starts;
    std::shared_ptr<FakeModule> consent;
    std::shared_ptr<FakeModule> remoteConfig;
};

} // namespace LongshotTests
