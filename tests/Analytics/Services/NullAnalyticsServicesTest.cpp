#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Analytics/AnalyticsTestSupport.h"
#include "Analytics/Pellworth.h"
#include "Analytics/Services/Adjust/NullAttribution.h"
#include "Analytics/Services/Facebook/NullFacebookAnalyticsService.h"
#include "Analytics/Services/GameAnalytics/NullGameAnalyticsService.h"
#include "Analytics/Services/Unity/NullUnityAnalyticsService.h"
#include "Engine/Core/Launch.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"

namespace QuillmereGames::PellworthModule::Services {
namespace {

using Facebook::IFacebookAnalyticsService;
using Facebook::NullFacebookAnalyticsService;
using GameAnalytics::IGameAnalyticsService;
using GameAnalytics::NullGameAnalyticsService;
using LongshotTests::Line;
using Unity::IUnityAnalyticsService;
using Unity::NullUnityAnalyticsService;

class NullAnalyticsServicesTest : public LongshotTests::AnalyticsFixture {};

struct NullCase {
    std::string className;
    std::function<void()> inject;
    std::function<IAnalyticsService*()> lookup;
    InitializationResult answer;
    std::string warning;
    /// One of the back-end's own operations.
    std::function<void()> vendorCall;
};

std::vector<NullCase> Cases() {
    return {
        {"NullUnityAnalyticsService", &NullUnityAnalyticsService::Inject,
         [] { return Pellworth::Service<IUnityAnalyticsService>(); }, InitializationResult::Initialized,
         "You are using unity analytics service without importing it! Is this intentional?",
         [] {
             Pellworth::Service<IUnityAnalyticsService>()->SendItemAcquired(EventValue("coins"), "shop", 5.0f, "gun",
                                                                            "weapon", "12", "t1", std::nullopt);
         }},
        {"NullGameAnalyticsService", &NullGameAnalyticsService::Inject,
         [] { return Pellworth::Service<IGameAnalyticsService>(); }, InitializationResult::FailedToInitialize,
         "You are using game analytics service without importing it! Is this intentional?",
         [] {
             Pellworth::Service<IGameAnalyticsService>()->SendProgressionEvent(
                 GameAnalytics::ProgressionStatus::Complete, "world1", "level12", 300, EventParameters{{"a", 1}});
         }},
        {"NullFacebookAnalyticsService", &NullFacebookAnalyticsService::Inject,
         [] { return Pellworth::Service<IFacebookAnalyticsService>(); }, InitializationResult::FailedToInitialize,
         "You are using facebook analytics service without importing it! Is this intentional?",
         [] { Pellworth::Service<IFacebookAnalyticsService>()->SendCustom("x", 2.0f, std::nullopt); }},
    };
}

TEST_F(NullAnalyticsServicesTest, EachRegistersAnswersAtOnceAndOnlyWarns) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.className);
        Engine::Runtime::ResetForTests();
        log->Clear();
        EXPECT_EQ(c.lookup(), nullptr);
        c.inject();
        IAnalyticsService* service = c.lookup();
        ASSERT_NE(service, nullptr) << "Service<T>() finds the stand-in";
        EXPECT_EQ(Pellworth::ServiceName(*service), c.className);

        service->Initialize();
        EXPECT_FALSE(service->Ready());
        std::vector<InitializationResult> answers;
        service->WhenReady([&answers](InitializationResult result) { answers.push_back(result); });
        service->WhenReady({});
        EXPECT_EQ(answers, std::vector<InitializationResult>{c.answer});
        EXPECT_FALSE(service->Ready()) << "never ready, whatever it answers";

        log->Clear();
        service->SendCustom("level_start", EventParameters{{"level_index", "1"}});
        c.vendorCall();
        const auto entries = log->Entries();
        ASSERT_EQ(entries.size(), 2u) << "a warning per send and nothing else";
        for (const auto& entry : entries) {
            EXPECT_EQ(entry.type, Engine::LogType::Warning);
            EXPECT_EQ(entry.tag, c.className);
            EXPECT_EQ(entry.message, Line(c.warning));
        }
    }
}

TEST_F(NullAnalyticsServicesTest, LaunchEntriesRegisterEachStandInOnce) {
    for (const auto& c : Cases()) {
        EXPECT_TRUE(Engine::Launch::IsRegistered(c.className)) << c.className;
    }
    Engine::Launch::Run(Engine::LaunchPhase::BeforeSceneLoad);
    std::vector<std::string> names;
    for (const auto* service : Pellworth::Services()) {
        names.push_back(Pellworth::ServiceName(*service));
    }
    for (const auto& c : Cases()) {
        EXPECT_EQ(std::count(names.begin(), names.end(), c.className), 1) << c.className;
    }
    NullUnityAnalyticsService::Inject();
    EXPECT_EQ(Pellworth::Services().size(), names.size()) << "a second registration changes nothing";
}

TEST(NullAttributionTest, EveryTextIsEmptyAndTheCostIsZero) {
    const auto& attribution = Adjust::NullAttribution::Instance();
    ASSERT_NE(attribution, nullptr);
    EXPECT_EQ(attribution, Adjust::NullAttribution::Instance()) << "one shared instance";
    EXPECT_EQ(attribution->costAmount(), std::optional<double>(0.0));
    for (const std::string* text : {&attribution->adid(), &attribution->network(), &attribution->adgroup(),
                                    &attribution->campaign(), &attribution->creative(), &attribution->clickLabel(),
                                    &attribution->trackerName(), &attribution->trackerToken(), &attribution->costType(),
                                    &attribution->costCurrency(), &attribution->fbInstallReferrer()}) {
        EXPECT_EQ(*text, "");
    }
}

} // namespace
} // namespace QuillmereGames::PellworthModule::Services
