#include "Platform/Review/SimulatedReview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Support/RuntimeFixture.h"

namespace Platform::Review {
namespace {

class SimulatedReviewTest : public RuntimeFixture {
protected:
    std::shared_ptr<SimulatedReview> platform = std::make_shared<SimulatedReview>();
};

TEST_F(SimulatedReviewTest, ByDefaultGivesAReviewInformationAndLaunchesTheFlowInALaterFrame) {
    auto manager = platform->CreateReviewManager();
    auto request = manager->RequestReviewFlow();
    EXPECT_FALSE(request->IsDone());
    Step();
    ASSERT_TRUE(request->IsSuccessful());
    ASSERT_TRUE(request->GetResult().has_value());

    auto launch = manager->LaunchReviewFlow(*request->GetResult());
    EXPECT_FALSE(launch->IsDone());
    EXPECT_EQ(platform->FlowsShown(), 0u);
    Step();
    EXPECT_TRUE(launch->IsSuccessful());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(platform->FlowsShown(), 1u);
    EXPECT_EQ(platform->CallNames(),
              (std::vector<std::string>{"CreateReviewManager", "RequestReviewFlow", "LaunchReviewFlow"}));
    EXPECT_EQ(platform->Calls()[1].infoId, request->GetResult()->id);
    EXPECT_EQ(platform->Calls()[2].infoId, request->GetResult()->id);
    EXPECT_TRUE(platform->Calls()[2].answered);
}

TEST_F(SimulatedReviewTest, ScriptedAnswersFailByNameArriveLateOrNever) {
    platform->ScriptRequest(ReviewAnswer::Failure(ReviewErrorCode::PlayStoreNotFound).After(2.0));
    platform->ScriptRequest(ReviewAnswer::Never());
    auto manager = platform->CreateReviewManager();

    auto late = manager->RequestReviewFlow();
    Step(1.0);
    EXPECT_FALSE(late->IsDone());
    Step(1.0);
    Step();
    ASSERT_TRUE(late->IsDone());
    EXPECT_FALSE(late->IsSuccessful());
    EXPECT_EQ(late->Error(), ReviewErrorCode::PlayStoreNotFound);
    EXPECT_FALSE(late->GetResult().has_value());

    auto never = manager->RequestReviewFlow();
    Frames(120);
    EXPECT_FALSE(never->IsDone());
    EXPECT_FALSE(platform->Calls()[2].answered);

    // The script is used up: the default answer.
    auto third = manager->RequestReviewFlow();
    Step();
    EXPECT_TRUE(third->IsSuccessful());
}

TEST_F(SimulatedReviewTest, AReviewInformationServesOneLaunchOnly) {
    auto manager = platform->CreateReviewManager();
    auto request = manager->RequestReviewFlow();
    Step();
    const PlayReviewInfo info = *request->GetResult();

    auto first = manager->LaunchReviewFlow(info);
    auto again = manager->LaunchReviewFlow(info);
    auto forged = manager->LaunchReviewFlow(PlayReviewInfo{info.id + 100});
    Step();
    EXPECT_TRUE(first->IsSuccessful());
    EXPECT_EQ(again->Error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(forged->Error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(platform->FlowsShown(), 1u);
}

TEST_F(SimulatedReviewTest, ALaunchScriptedToFailNamesItsError) {
    platform->ScriptLaunch(ReviewAnswer::Failure(ReviewErrorCode::ErrorLaunchingFlow));
    auto manager = platform->CreateReviewManager();
    auto request = manager->RequestReviewFlow();
    Step();
    auto launch = manager->LaunchReviewFlow(*request->GetResult());
    Step();
    EXPECT_EQ(launch->Error(), ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_EQ(ToString(launch->Error()), "ErrorLaunchingFlow");
    EXPECT_EQ(platform->FlowsShown(), 0u);
}

TEST_F(SimulatedReviewTest, AnswersDueAfterThePlatformIsGoneAreDropped) {
    platform->ScriptRequest(ReviewAnswer::Success().After(1.0));
    auto manager = platform->CreateReviewManager();
    auto request = manager->RequestReviewFlow();
    manager.reset();
    platform.reset();
    Frames(120);
    EXPECT_FALSE(request->IsDone());
}

TEST_F(SimulatedReviewTest, ThePlatformSlotHoldsASimulatedPlatformUntilAnotherIsInstalled) {
    auto current = ReviewPlatform::Current();
    EXPECT_NE(std::dynamic_pointer_cast<SimulatedReview>(current), nullptr);
    ReviewPlatform::Set(platform);
    EXPECT_EQ(ReviewPlatform::Current(), platform);
    Engine::Runtime::ResetForTests();
    EXPECT_NE(ReviewPlatform::Current(), platform);
}

} // namespace
} // namespace Platform::Review
