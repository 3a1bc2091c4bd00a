#include "Platform/Firebase/SimulatedFirebase.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Tasks.h"
#include "Support/RuntimeFixture.h"

namespace {

using Platform::Firebase::DependencyAnswer;
using Platform::Firebase::DependencyStatus;
using Platform::Firebase::SimulatedFirebase;

class SimulatedFirebaseTest : public RuntimeFixture {
protected:
    struct Heard {
        std::mutex mutex;
        std::vector<DependencyStatus> statuses;
        std::vector<std::string> errors;
        std::vector<std::thread::id> threads;
    };

    void Check() {
        firebase.CheckAndFixDependenciesAsync([heard = heard](DependencyStatus status, std::exception_ptr error) {
            std::lock_guard lock(heard->mutex);
            heard->threads.push_back(std::this_thread::get_id());
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& thrown) {
                    heard->errors.emplace_back(thrown.what());
                }
                return;
            }
            heard->statuses.push_back(status);
        });
    }
    static void Drain() { ASSERT_TRUE(Engine::Tasks::WaitIdle(std::chrono::seconds(5))); }

    SimulatedFirebase firebase;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(SimulatedFirebaseTest, ScriptedAnswersComeOnAWorkerInTurn) {
    firebase.Script(DependencyAnswer::Status(DependencyStatus::UnavailableUpdating));
    firebase.Script(DependencyAnswer::Failure("google play services missing"));
    firebase.Script(DependencyAnswer::Never());
    for (int call = 0; call < 4; ++call) {
        Check();
        Drain();
    }
    std::lock_guard lock(heard->mutex);
    // The script, then the default answer; the one that never answers is only recorded.
    EXPECT_EQ(heard->statuses,
              (std::vector<DependencyStatus>{DependencyStatus::UnavailableUpdating, DependencyStatus::Available}));
    EXPECT_EQ(heard->errors, std::vector<std::string>{"google play services missing"});
    for (const auto& thread : heard->threads) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
    EXPECT_EQ(firebase.Calls().size(), 4u);
    EXPECT_EQ(firebase.AnsweredCount(), 3u);
}

TEST_F(SimulatedFirebaseTest, ALateAnswerWaitsForTheRuntimesRealClock) {
    firebase.Script(DependencyAnswer::Status(DependencyStatus::Available).After(2.0));
    Check();
    EXPECT_EQ(firebase.DefaultInstance(), nullptr);
    Frames(3, 0.5);
    Drain();
    EXPECT_EQ(firebase.AnsweredCount(), 0u);
    Frames(2, 0.5);
    Drain();
    EXPECT_EQ(firebase.AnsweredCount(), 1u);
    ASSERT_NE(firebase.DefaultInstance(), nullptr);
    EXPECT_EQ(firebase.DefaultInstance()->Name(), "__FIRAPP_DEFAULT");
}

TEST_F(SimulatedFirebaseTest, CrashlyticsKeepsWhatWasLastSet) {
    EXPECT_EQ(firebase.CollectionEnabled(), std::nullopt);
    firebase.SetCrashlyticsCollectionEnabled(false);
    firebase.SetCrashlyticsCollectionEnabled(true);
    firebase.SetCrashlyticsUserId("id-1");
    EXPECT_EQ(firebase.CollectionEnabled(), std::optional<bool>(true));
    EXPECT_EQ(firebase.UserId(), std::optional<std::string>("id-1"));
    EXPECT_EQ(firebase.Calls(),
              (std::vector<std::string>{"SetCrashlyticsCollectionEnabled(false)",
                                        "SetCrashlyticsCollectionEnabled(true)", "SetCrashlyticsUserId(id-1)"}));
}

} // namespace
