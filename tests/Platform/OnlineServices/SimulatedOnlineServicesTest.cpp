#include "Platform/OnlineServices/SimulatedOnlineServices.h"

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Tasks.h"
#include "Support/RuntimeFixture.h"

namespace {

using Platform::OnlineServices::InitializationOptions;
using Platform::OnlineServices::ServicesInitializationState;
using Platform::OnlineServices::SimulatedOnlineServices;
using Platform::OnlineServices::StartAnswer;

class SimulatedOnlineServicesTest : public RuntimeFixture {
protected:
    void Start() {
        InitializationOptions options;
        options.SetEnvironmentName("staging");
        services.InitializeAsync(options, [errors = errors](std::exception_ptr error) {
            std::lock_guard lock(errors->mutex);
            std::string text = "none";
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& thrown) {
                    text = thrown.what();
                }
            }
            errors->texts.push_back(text);
        });
    }
    static void Drain() { ASSERT_TRUE(Engine::Tasks::WaitIdle(std::chrono::seconds(5))); }

    struct Errors {
        std::mutex mutex;
        std::vector<std::string> texts;
    };

    SimulatedOnlineServices services;
    std::shared_ptr<Errors> errors = std::make_shared<Errors>();
};

TEST_F(SimulatedOnlineServicesTest, TheStateFollowsTheScriptedStart) {
    struct Case {
        StartAnswer answer;
        ServicesInitializationState during;
        ServicesInitializationState after;
        std::string error;
    };
    const std::vector<Case> cases = {
        {StartAnswer::Complete(), ServicesInitializationState::Initializing, ServicesInitializationState::Initialized,
         "none"},
        {StartAnswer::EndsIn(ServicesInitializationState::Initializing), ServicesInitializationState::Initializing,
         ServicesInitializationState::Initializing, "none"},
        {StartAnswer::Failure("no project"), ServicesInitializationState::Initializing,
         ServicesInitializationState::Uninitialized, "no project"},
        {StartAnswer::Never(), ServicesInitializationState::Initializing, ServicesInitializationState::Initializing,
         ""},
    };
    for (const auto& c : cases) {
        // The answer waits on the runtime's clock, so the state between start and answer is certain.
        services.Script(StartAnswer(c.answer).After(0.5));
        errors->texts.clear();
        Start();
        Drain();
        EXPECT_EQ(services.State(), c.during);
        Frames(2, 0.5);
        Drain();
        EXPECT_EQ(services.State(), c.after);
        std::lock_guard lock(errors->mutex);
        EXPECT_EQ(errors->texts, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }
    EXPECT_EQ(services.Calls().front(), "InitializeAsync(environment=staging)");
    EXPECT_EQ(services.AnsweredCount(), 3u);
}

TEST_F(SimulatedOnlineServicesTest, ALateStartCompletesOnTheRuntimesRealClock) {
    services.Script(StartAnswer::Complete().After(1.5));
    Start();
    Frames(2, 0.5);
    Drain();
    EXPECT_EQ(services.State(), ServicesInitializationState::Initializing);
    Frames(2, 0.5);
    Drain();
    EXPECT_EQ(services.State(), ServicesInitializationState::Initialized);
    services.SetExternalUserId("adjust-1");
    EXPECT_EQ(services.ExternalUserId(), "adjust-1");
    EXPECT_EQ(services.Calls().back(), "SetExternalUserId(adjust-1)");
}

} // namespace
