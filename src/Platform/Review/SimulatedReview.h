#pragma once
// Stands where the phone's in-app review flow stands. Each request for a review information and
// each launch takes the next answer scripted for its kind (or the kind's default once the script
// is used up): success, a named error, or no answer at all, in a later frame or after some real
// seconds of the runtime's clock (a test drives them with Runtime::Step). Answers complete on the
// main thread, as the store's operations do. As on a phone, a review information serves one
// launch: launching with one already used, or one this platform never issued, ends with
// InvalidRequest whatever the script says. Every call is recorded. Main thread only; answers not
// yet given when the platform goes are dropped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Platform/Review/IReviewManager.h"
#include "Platform/Simulation/WorkerAnswer.h"

namespace Platform::Review {

struct ReviewAnswer : Simulation::AnswerTiming<ReviewAnswer> {
    /// The error of a failing answer.
    ReviewErrorCode error = ReviewErrorCode::NoError;

    static ReviewAnswer Success();
    static ReviewAnswer Failure(ReviewErrorCode error);
};

/// One call as the platform saw it.
struct ReviewCall {
    enum class Kind { CreateReviewManager, RequestReviewFlow, LaunchReviewFlow };
    Kind kind = Kind::CreateReviewManager;
    /// The review information handed out (request) or launched with (launch); 0 otherwise.
    std::uint64_t infoId = 0;
    /// The answer the call got, or will get.
    ReviewAnswer answer;
    bool answered = false;
};

/// The call's name ("RequestReviewFlow").
std::string_view ToString(ReviewCall::Kind kind);

class SimulatedReview final : public IReviewPlatform {
public:
    SimulatedReview();
    ~SimulatedReview() override;
    SimulatedReview(const SimulatedReview&) = delete;
    SimulatedReview& operator=(const SimulatedReview&) = delete;

    std::shared_ptr<IReviewManager> CreateReviewManager() override;

    /// Appends an answer for a later request; requests take scripted answers in order.
    void ScriptRequest(ReviewAnswer answer);
    /// The same for launches.
    void ScriptLaunch(ReviewAnswer answer);
    /// The answers once the scripts are used up; both succeed unless set.
    void SetDefaultRequestAnswer(ReviewAnswer answer);
    void SetDefaultLaunchAnswer(ReviewAnswer answer);

    const std::vector<ReviewCall>& Calls() const;
    /// The names of the calls in order ("CreateReviewManager", "RequestReviewFlow", ...).
    std::vector<std::string> CallNames() const;
    /// Launches that ended successfully: the times the player saw the review flow.
    std::size_t FlowsShown() const;

private:
    struct State;
    class Manager;

    std::shared_ptr<State> state_;
    // Owns the pending answers: they go with the platform.
    Engine::LifetimeSource lifetime_;
};

} // namespace Platform::Review
