#include "Analytics/Services/Admost/AdmostAnalyticsService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Analytics/Pellworth.h"
#include "Engine/Core/Application.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Bridges/BridgeTestSupport.h"
#include "Foundation/Bridges/QZAdmostBridge.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Runtime/TimeoutManager.h"
#include "Platform/Admost/SimulatedAdmost.h"

namespace QuillmereGames::PellworthModule::Services::Admost {
namespace {

using LongshotTests::Line;
using Platform::Admost::PurchaseReport;
using Result = InitializationResult;

class AdmostAnalyticsServiceTest : public LongshotTests::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        log = std::make_unique<Engine::LogCapture>();
        sdk = std::make_shared<Platform::Admost::SimulatedAdmost>();
        Platform::Admost::AdmostSdk::Set(sdk);
        // The bridge starts once consent has an outcome; the stand-in has one at once.
        auto reader = std::make_shared<LongshotTests::FakeConsent>();
        reader->Report();
        ConsentReaders::Set(reader);
        Engine::Assets::Put("Config/AdmostConfig", nlohmann::json{{"AndroidAppId", "admost-app"}});
    }
    void TearDown() override {
        log.reset();
        BridgeFixture::TearDown();
    }

    static AdmostAnalyticsService& Service() { return AdmostAnalyticsService::Instance(); }

    void StartBridge() {
        QZAdmostBridge::Instance().Initialize();
        Settle();
    }

    static AdmostIapEventArgs Purchase(std::string receipt, float price = 4.99f) {
        return {"com.fernhollow.longshot.noads", std::move(receipt), "GPA.1", "USD", price, {"noads", "first"}};
    }

    bool Logged(const std::string& message) const { return log->Contains(Line(message)); }

    std::unique_ptr<Engine::LogCapture> log;
    std::shared_ptr<Platform::Admost::SimulatedAdmost> sdk;
};

TEST_F(AdmostAnalyticsServiceTest, APurchaseMadeBeforeTheBridgeIsUpIsReportedOnceTheServiceIsInitialized) {
    Service().Initialize();
    Service().SendIapEvent(Purchase("receipt-1"));
    EXPECT_TRUE(Logged("SendIapEvent will be invoked after successful initialization"));
    EXPECT_TRUE(sdk->PurchaseReports().empty());

    StartBridge();
    ASSERT_TRUE(QZAdmostBridge::Instance().Ready());
    EXPECT_EQ(Service().State().Value(), Result::Initialized);
    EXPECT_EQ(sdk->PurchaseReports(), (std::vector<PurchaseReport>{{"receipt-1", "4.99", "USD", {"noads", "first"}}}));
    EXPECT_TRUE(Logged("SendIapEvent invoked after successful initialization"));
}

TEST_F(AdmostAnalyticsServiceTest, BlankReceiptsAreRefused) {
    StartBridge();
    Service().Initialize();
    ASSERT_EQ(Service().State().Value(), Result::Initialized);
    for (const char* receipt : {"", "   ", "\t\n"}) {
        log->Clear();
        Service().SendIapEvent(Purchase(receipt));
        EXPECT_TRUE(Logged("receipt is invalid")) << '"' << receipt << '"';
    }
    EXPECT_TRUE(sdk->PurchaseReports().empty());
}

TEST_F(AdmostAnalyticsServiceTest, PricesAreDecimalsOfAtMostSevenSignificantDigits) {
    struct Case {
        float price;
        const char* text;
    };
    for (const Case& c : {Case{4.99f, "4.99"}, Case{0.0f, "0"}, Case{19.99f, "19.99"}, Case{1234.5f, "1234.5"},
                          Case{0.1f, "0.1"}, Case{1e-8f, "0.00000001"}, Case{1e10f, "10000000000"}, Case{-2.5f, "-2.5"},
                          Case{123456789.0f, "123456800"}}) {
        EXPECT_EQ(AdmostAnalyticsService::DecimalText(c.price), std::optional<std::string>(c.text)) << c.text;
    }
    EXPECT_EQ(AdmostAnalyticsService::DecimalText(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(AdmostAnalyticsService::DecimalText(std::numeric_limits<float>::infinity()), std::nullopt);
}

TEST_F(AdmostAnalyticsServiceTest, APriceThatIsNoNumberIsNotReported) {
    StartBridge();
    Service().Initialize();
    Service().SendIapEvent(Purchase("receipt-2", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(Logged("localPrice is invalid"));
    EXPECT_TRUE(sdk->PurchaseReports().empty());
}

TEST_F(AdmostAnalyticsServiceTest, CustomEventsAreDeclined) {
    StartBridge();
    Service().Initialize();
    log->Clear();
    Service().SendCustom("level_start", EventParameters{{"level", 3}});
    std::vector<std::string> lines;
    for (const auto& entry : log->Entries()) {
        if (entry.tag == AdmostAnalyticsService::LoggerName) {
            lines.push_back(entry.message);
        }
    }
    EXPECT_EQ(lines, std::vector<std::string>{Line("Sending custom events is not available")});
}

TEST_F(AdmostAnalyticsServiceTest, AnExpiredTimeoutContextFailsAtOnceAndTheBridgeStillInitializesLater) {
    TimeoutManager::Instance()->CreateContext(std::string(TimeoutManager::InitializationContext), 0.0f);
    Step();
    Service().Initialize();
    EXPECT_EQ(Service().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::Timeout);
    EXPECT_TRUE(Logged("Initialized with failure. Reason: Timeout"));
    Service().SendIapEvent(Purchase("receipt-3"));

    StartBridge();
    EXPECT_EQ(Service().State().Value(), Result::Initialized);
    EXPECT_EQ(sdk->PurchaseReports().size(), 1u) << "the held report runs at the late initialization";
}

TEST_F(AdmostAnalyticsServiceTest, TheSharedTimeoutFailsAServiceWhoseBridgeIsLate) {
    sdk->SetDefaultAnswer(Platform::Admost::InitAnswer::Never());
    StartBridge();
    Service().Initialize();
    EXPECT_EQ(Service().State().Value(), Result::Initializing);
    Frames(11 * 60);
    EXPECT_EQ(Service().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::Timeout);
}

TEST_F(AdmostAnalyticsServiceTest, InTheEditorTheServiceFailsAndSaysSo) {
    Engine::Application::SetIsEditor(true);
    Service().Initialize();
    EXPECT_EQ(Service().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::Unknown);
    EXPECT_TRUE(Logged("Admost is not available in editor"));
}

TEST_F(AdmostAnalyticsServiceTest, TheLaunchEntryRegistersTheServiceWithPellworth) {
    AdmostAnalyticsService::Inject();
    EXPECT_EQ(Pellworth::Service<IAdmostAnalyticsService>(), &Service());
}

} // namespace
} // namespace QuillmereGames::PellworthModule::Services::Admost
