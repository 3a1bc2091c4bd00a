/*
 * Runs AdIdUtility against a simulated provider whose answers can be scripted, and checks what
 * reaches the callback, on which thread and after how many fetches. The fixture installs a new
 * provider for each test and hands out a recording callback. Frames are then stepped until the
 * answer is in, and the recorded ids and threads are compared on the main thread.
 */
#include "Foundation/Runtime/AdIdUtility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Platform/AdvertisingId/SimulatedAdvertisingIdProvider.h"
#include "Support/RuntimeFixture.h"

namespace QuillmereGames {
namespace {

using LongshotTests::Line;
using Platform::AdvertisingId::ScriptedAnswer;
using Platform::AdvertisingId::SimulatedAdvertisingIdProvider;

class AdIdUtilityTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        provider = std::make_shared<SimulatedAdvertisingIdProvider>();
        Engine::Device::SetAdvertisingIdProvider(provider);
    }

    // Both lists grow in the same call, so answers[i] and threads[i] describe one callback. The
    // lambda captures the fixture and takes no lock, so it relies on being called on the thread
    // that steps the frames.
    AdIdUtility::Callback Record() {
        return [this](const std::string& id) {
            answers.push_back(id);
            threads.push_back(std::this_thread::get_id());
        };
    }

    // The provider answers on its own thread: frames are stepped until the answer has come back,
    // for five seconds of wall time at most.
    bool StepUntilAnswered(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (answers.size() < count) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Step();
            std::this_thread::yield();
        }
        return true;
    }

    std::shared_ptr<SimulatedAdvertisingIdProvider> provider;
    std::vector<std::string> answers;
    std::vector<std::thread::id> threads;
};

TEST_F(AdIdUtilityTest, FetchesOnTheMainThreadInALaterFrame) {
    AdIdUtility::FetchAndDo(Record());
    // The fetch does not start inside FetchAndDo: before the first frame the provider has seen no
    // call.
    EXPECT_EQ(provider->CallCount(), 0u);
    ASSERT_TRUE(StepUntilAnswered(1));
    EXPECT_EQ(answers, (std::vector<std::string>{SimulatedAdvertisingIdProvider::DefaultId}));
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_EQ(AdIdUtility::Value(), SimulatedAdvertisingIdProvider::DefaultId);
}

TEST_F(AdIdUtilityTest, AKnownIdIsAnsweredAtOnceWithoutAnotherFetch) {
    AdIdUtility::FetchAndDo(Record());
    ASSERT_TRUE(StepUntilAnswered(1));
    AdIdUtility::FetchAndDo(Record());
    // No frame is stepped after the second request, so its answer must have come inside FetchAndDo
    // itself.
    EXPECT_EQ(answers, (std::vector<std::string>{SimulatedAdvertisingIdProvider::DefaultId,
                                                 SimulatedAdvertisingIdProvider::DefaultId}));
    EXPECT_EQ(provider->CallCount(), 1u);
}

TEST_F(AdIdUtilityTest, AFailedFetchGivesAnEmptyIdAndIsTriedAgain) {
    provider->Script(ScriptedAnswer::Failure("AdvertisingIdClient class not found"));
    Engine::LogCapture log;
    AdIdUtility::FetchAndDo(Record());
    ASSERT_TRUE(StepUntilAnswered(1));
    EXPECT_EQ(answers[0], "");
    EXPECT_EQ(log.Messages(Engine::LogType::Error), (std::vector<std::string>{Line("Error while fetching Ad ID")}));
    EXPECT_TRUE(log.ContainsPart("AdvertisingIdClient class not found"));
    EXPECT_EQ(AdIdUtility::Value(), "");

    // The empty value left by the failure does not count as a known id, so this request reaches
    // the provider again and the call count goes from 1 to 2.
    AdIdUtility::FetchAndDo(Record());
    ASSERT_TRUE(StepUntilAnswered(2));
    EXPECT_EQ(answers[1], SimulatedAdvertisingIdProvider::DefaultId);
    EXPECT_EQ(provider->CallCount(), 2u);
}

TEST_F(AdIdUtilityTest, ADeviceWithoutTheServiceGivesAnEmptyId) {
    // A null provider replaces the one from SetUp and ends like a failed fetch, with an empty id
    // and the same error line.
    Engine::Device::SetAdvertisingIdProvider(nullptr);
    Engine::LogCapture log;
    AdIdUtility::FetchAndDo(Record());
    ASSERT_TRUE(StepUntilAnswered(1));
    EXPECT_EQ(answers[0], "");
    EXPECT_EQ(log.Messages(Engine::LogType::Error), (std::vector<std::string>{Line("Error while fetching Ad ID")}));
}

TEST_F(AdIdUtilityTest, ACallFromAnotherThreadIsAnsweredOnTheMainThread) {
    std::thread caller([this] { AdIdUtility::FetchAndDo(Record()); });
    // Joining first means the request has been made before any frame is stepped.
    caller.join();
    ASSERT_TRUE(StepUntilAnswered(1));
    EXPECT_EQ(threads[0], std::this_thread::get_id());
}

TEST_F(AdIdUtilityTest, AServiceThatNeverAnswersNeverCallsBack) {
    provider->Script(ScriptedAnswer::Never());
    AdIdUtility::FetchAndDo(Record());
    // StepUntilAnswered would wait out its five seconds here, so a fixed number of frames is run.
    // The call count of 1 shows that the provider was asked, so the empty list is not due to a
    // fetch that never began.
    Frames(30);
    EXPECT_EQ(provider->CallCount(), 1u);
    EXPECT_TRUE(answers.empty());
}

} // namespace
} // namespace QuillmereGames
