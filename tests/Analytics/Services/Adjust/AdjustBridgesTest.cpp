// The SDK bridges take their user ids from the Adjust back-end: booted together, Crashlytics gets
// Adjust's device id once the SDK has one, and the online services get the stored Adjust id as
// their external user id once the back-end has started; the attribution reaches Admost only
// after the Admost bridge has started.

#include <memory>
#include <string>
#include <vector>

#include "Analytics/Services/Adjust/AdjustTestSupport.h"
#include "Analytics/Services/Firebase/FirebaseAnalyticsService.h"
#include "Foundation/Bridges/BridgeTestSupport.h"
#include "Foundation/Bridges/IConsentReader.h"
#include "Foundation/Bridges/QZAdmostBridge.h"
#include "Foundation/Bridges/QZFirebaseBridge.h"
#include "Foundation/Bridges/QZServicesBridge.h"
#include "Platform/Firebase/SimulatedFirebase.h"
#include "Platform/Firebase/SimulatedFirebaseAnalytics.h"
#include "Platform/OnlineServices/SimulatedOnlineServices.h"

namespace AdjustTesting {
namespace {

using Platform::Adjust::AdjustAttribution;
using Platform::Adjust::SessionAnswer;
using QuillmereGames::ConsentReaders;
using QuillmereGames::QZAdmostBridge;
using QuillmereGames::QZFirebaseBridge;
using QuillmereGames::QZServicesBridge;

class AdjustBridgesTest : public AdjustFixture {
protected:
    /// One launch: fresh simulated SDKs, consent answered, the back-end registered, the bridges and
    /// the back-end started as the launch entries and the analytics module start them.
    void Boot(const std::string& sessionAdid) { Boot(SessionAnswer::Success(sessionAdid).After(1.0)); }
    void Boot(const SessionAnswer& session) {
        firebase = std::make_shared<Platform::Firebase::SimulatedFirebase>();
        services = std::make_shared<Platform::OnlineServices::SimulatedOnlineServices>();
        Platform::Firebase::FirebaseSdk::Set(firebase);
        Platform::OnlineServices::OnlineServicesSdk::Set(services);
        consent = std::make_shared<LongshotTests::FakeConsent>();
        ConsentReaders::Set(consent);
        consent->Report();
        sdk->ScriptSession(session);

        AdjustAnalyticsService::Inject();
        QZFirebaseBridge::Instance().Initialize();
        QZServicesBridge::Instance().Initialize();
        Settle();
        ASSERT_TRUE(QZFirebaseBridge::Instance().Ready());
        ASSERT_TRUE(QZServicesBridge::Instance().Ready());
        Service().Initialize();
        ASSERT_EQ(State(), InitializationResult::Initialized);
    }

    std::shared_ptr<Platform::Firebase::SimulatedFirebase> firebase;
    std::shared_ptr<Platform::OnlineServices::SimulatedOnlineServices> services;
    std::shared_ptr<LongshotTests::FakeConsent> consent;
};

TEST_F(AdjustBridgesTest, CrashlyticsAndTheOnlineServicesTakeTheAdjustId) {
    Boot("adid-crash-77");
    EXPECT_FALSE(firebase->UserId().has_value()) << "nothing before Adjust has an id";
    EXPECT_EQ(services->ExternalUserId(), "") << "the first launch has no stored id when Adjust starts";

    Advance(2.5);
    EXPECT_EQ(firebase->UserId(), std::optional<std::string>("adid-crash-77"));
    EXPECT_EQ(Service().AdjustID(), "adid-crash-77");

    // The next launch finds the stored id as soon as Adjust has started.
    Restart();
    Boot("adid-crash-77");
    EXPECT_EQ(services->ExternalUserId(), "adid-crash-77");
    Advance(2.5);
    EXPECT_EQ(firebase->UserId(), std::optional<std::string>("adid-crash-77"));
}

TEST_F(AdjustBridgesTest, WithoutADeviceIdTheFirebaseUserIdStaysUnsetWhileThePollGoesOnBesideEverythingElse) {
    auto analytics = std::make_shared<Platform::Firebase::SimulatedFirebaseAnalytics>();
    Platform::Firebase::FirebaseAnalytics::Set(analytics);
    Boot(SessionAnswer::Never());
    auto& firebaseAnalytics = QuillmereGames::PellworthModule::Services::Firebase::FirebaseAnalyticsService::Instance();
    firebaseAnalytics.Initialize();
    ASSERT_TRUE(firebaseAnalytics.Ready());

    const auto polls = [this] {
        const auto calls = sdk->Calls();
        return std::count(calls.begin(), calls.end(), "GetAdid");
    };
    Advance(20.0);
    const auto before = polls();
    Advance(10.0);
    const auto during = polls() - before;
    EXPECT_FALSE(analytics->UserId().has_value());
    EXPECT_FALSE(firebase->UserId().has_value());
    // Each waiter asks once a second: ten seconds give each about ten asks, never a busy loop.
    EXPECT_GE(during, 10);
    EXPECT_LE(during, 11 * 4);

    firebaseAnalytics.SendLevelStart("level1", std::nullopt);
    Service().SendCustom("level1_start", std::nullopt);
    EXPECT_EQ(analytics->EventsNamed("level_start").size(), 1u) << "the wait holds nothing else back";
    EXPECT_EQ(sdk->Events().size(), 1u);
}

TEST_F(AdjustBridgesTest, AttributionReachesAdmostOnlyAfterItsBridgeWithTheAttributionCurrentThen) {
    Engine::Assets::Put("Config/AdmostConfig", {{"AndroidAppId", "admost-app-1"}});
    auto pending = std::make_shared<LongshotTests::FakeConsent>();
    ConsentReaders::Set(pending);
    QZAdmostBridge::Instance().Initialize();
    Service().Initialize();

    AdjustAttribution first;
    first.adid = "adid-first";
    sdk->ChangeAttribution(first);
    Settle();
    AdjustAttribution second;
    second.adid = "adid-second";
    sdk->ChangeAttribution(second);
    Settle();
    EXPECT_TRUE(admost->AttributionUserIds().empty()) << "the Admost bridge has not started";

    pending->Report();
    Settle();
    ASSERT_TRUE(QZAdmostBridge::Instance().Ready());
    Settle();
    EXPECT_EQ(admost->AttributionUserIds(), (std::vector<std::string>{"adid-second", "adid-second"}));
    EXPECT_TRUE(Wrote("Setting adjust ad id to admost. Adjust Ad Id: adid-second"));

    AdjustAttribution third;
    third.adid = "adid-third";
    sdk->ChangeAttribution(third);
    Settle();
    EXPECT_EQ(admost->AttributionUserIds().back(), "adid-third") << "at once once the bridge is up";
}

} // namespace
} // namespace AdjustTesting
