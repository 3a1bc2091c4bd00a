/*
 * Checks operations that report progress, complete once and may carry a result or an error.
 * Progress and completion are separate: progress can reach 1 first, and completing sets it to 1
 * and runs the callbacks.
 */
#include "Engine/Core/AsyncOperation.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "Support/RuntimeFixture.h"

using namespace Engine;

class AsyncOperationTest : public RuntimeFixture {};

TEST_F(AsyncOperationTest, ProgressStaysWithinRangeAndNeverGoesBack) {
    AsyncOperation operation;
    const float steps[] = {0.5f, 0.2f, std::numeric_limits<float>::quiet_NaN(), -1.0f, 7.0f};
    // The lower 0.2, the NaN and the negative value leave progress at 0.5, and 7 is clamped to 1.
    const float expected[] = {0.5f, 0.5f, 0.5f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        operation.SetProgress(steps[i]);
        EXPECT_EQ(operation.Progress(), expected[i]) << i;
    }
    EXPECT_FALSE(operation.IsDone());
}

TEST_F(AsyncOperationTest, CompletionCallbacksRunOnceInOrderAndAtOnceWhenDone) {
    AsyncOperation operation;
    std::vector<int> ran;
    LifetimeSource gone;
    operation.OnCompleted([&](AsyncOperation&) { ran.push_back(1); });
    operation.OnCompleted([&](AsyncOperation&) { ran.push_back(2); }, gone.Token());
    operation.OnCompleted([&](AsyncOperation&) { ran.push_back(3); });
    // Ending the lifetime before completion drops callback 2, which is tied to it.
    gone.End();
    operation.Complete();
    operation.Complete();
    operation.OnCompleted([&](AsyncOperation&) { ran.push_back(4); });
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(operation.Progress(), 1.0f);
}

TEST_F(AsyncOperationTest, ResultsHoldAValueOrAnError) {
    AsyncResult<int> pending;
    EXPECT_THROW(pending.Result(), std::logic_error);
    AsyncResult<int> good;
    good.SetResult(3);
    // The first result stays, so this second one is ignored.
    good.SetResult(4);
    EXPECT_TRUE(good.Succeeded());
    EXPECT_EQ(good.Result(), 3);
    AsyncResult<void> bad;
    bad.SetError(std::make_exception_ptr(std::runtime_error("no file")));
    EXPECT_TRUE(bad.Failed());
    EXPECT_EQ(bad.ErrorMessage(), "no file");
    // Asking for the result of a failed operation throws the stored exception again, while a
    // pending one throws a logic error.
    EXPECT_THROW(bad.Result(), std::runtime_error);
}
