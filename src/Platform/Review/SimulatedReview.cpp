/*
 * Plays the store's review flow from scripted answers. A manager takes the next answer for a
 * request or launch, and State::Answer logs the call and finishes the returned operation later
 * through a delayed call. The platform and its managers share one State, which holds the scripts,
 * the call log and the ids issued and used. A launch can succeed only with an id from an earlier
 * successful request on the same platform.
 */
#include "Platform/Review/SimulatedReview.h"

#include <deque>
#include <set>
#include <type_traits>
#include <utility>

#include "Engine/Core/DelayedCall.h"
#include "Platform/Simulation/SdkSlot.h"

namespace Platform::Review {

std::string_view ToString(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
        return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    case ReviewErrorCode::ErrorRequestingFlow:
        return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
        return "ErrorLaunchingFlow";
    }
    return "Unknown";
}

std::string_view ToString(ReviewCall::Kind kind) {
    switch (kind) {
    case ReviewCall::Kind::CreateReviewManager:
        return "CreateReviewManager";
    case ReviewCall::Kind::RequestReviewFlow:
        return "RequestReviewFlow";
    case ReviewCall::Kind::LaunchReviewFlow:
        return "LaunchReviewFlow";
    }
    // Reached only by a value that is none of the three kinds, such as one cast from a number.
    return "Unknown";
}

std::shared_ptr<IReviewPlatform> ReviewPlatform::Current() {
    return Simulation::SdkSlot<IReviewPlatform, SimulatedReview>::Current();
}

void ReviewPlatform::Set(std::shared_ptr<IReviewPlatform> platform) {
    Simulation::SdkSlot<IReviewPlatform, SimulatedReview>::Set(std::move(platform));
}

ReviewAnswer ReviewAnswer::Success() {
    return ReviewAnswer{};
}

ReviewAnswer ReviewAnswer::Failure(ReviewErrorCode error) {
    ReviewAnswer answer;
    answer.outcome = Simulation::Outcome::Fail;
    // A failure always names an error: a failing answer scripted with NoError would read as success.
    answer.error = error == ReviewErrorCode::NoError ? ReviewErrorCode::ErrorRequestingFlow : error;
    return answer;
}

// Held by the platform and by each manager, so a manager kept longer than the platform still has
// valid scripts and a valid log to work on.
struct SimulatedReview::State {
    std::deque<ReviewAnswer> requestScript;
    std::deque<ReviewAnswer> launchScript;
    ReviewAnswer defaultRequest;
    ReviewAnswer defaultLaunch;
    std::vector<ReviewCall> calls;
    // Starts at 1 because an infoId of 0 in the log means that no review information was involved.
    std::uint64_t nextInfoId = 1;
    std::set<std::uint64_t> issued;
    // Holds every id a launch was tried with, including ids that were never issued.
    std::set<std::uint64_t> used;
    std::size_t flowsShown = 0;
    Engine::Lifetime owner;

    static ReviewAnswer Next(std::deque<ReviewAnswer>& script, const ReviewAnswer& fallback) {
        if (script.empty()) {
            return fallback;
        }
        // Copied out before the pop, which destroys the element that front() refers to.
        ReviewAnswer answer = script.front();
        script.pop_front();
        return answer;
    }

    /// Records the call and finishes `operation` as `answer` says, on the main thread.
    template <class T>
    void Answer(ReviewCall::Kind kind, std::uint64_t infoId, const ReviewAnswer& answer,
                const std::shared_ptr<PlayAsyncOperation<T>>& operation, std::optional<T> result,
                std::shared_ptr<State> self) {
        // The delayed call finds its entry by index, since later calls can make the vector
        // reallocate and a reference would dangle. Entries are never removed, so the index stays
        // right.
        const std::size_t index = calls.size();
        calls.push_back(ReviewCall{kind, infoId, answer, false});
        // The call stays in the log with answered false, and the operation is left unfinished.
        if (answer.outcome == Simulation::Outcome::NeverAnswer) {
            return;
        }
        // A succeeding answer finishes with NoError even if its error field was set to something
        // else.
        const ReviewErrorCode error =
            answer.outcome == Simulation::Outcome::Succeed ? ReviewErrorCode::NoError : answer.error;
        // Held weakly so that a waiting answer does not keep the state alive. The operation is
        // captured strongly, so it can still finish after the caller has let go of it.
        std::weak_ptr<State> weak = self;
        Engine::DelayedCall::After(
            owner, answer.delaySeconds,
            [weak, index, error, operation, result = std::move(result)]() mutable {
                const auto state = weak.lock();
                if (!state) {
                    return;
                }
                state->calls[index].answered = true;
                // Of the two operations only a launch has VoidResult, so successful requests do
                // not count as flows shown.
                if constexpr (std::is_same_v<T, VoidResult>) {
                    if (error == ReviewErrorCode::NoError) {
                        ++state->flowsShown;
                    }
                }
                operation->Finish(error, std::move(result));
            },
            Engine::TimeKind::Real);
    }
};

class SimulatedReview::Manager final : public IReviewManager {
public:
    explicit Manager(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<PlayAsyncOperation<PlayReviewInfo>> RequestReviewFlow() override {
        auto operation = std::make_shared<PlayAsyncOperation<PlayReviewInfo>>();
        const ReviewAnswer answer = State::Next(state_->requestScript, state_->defaultRequest);
        std::uint64_t id = 0;
        std::optional<PlayReviewInfo> info;
        // Only a success uses up an id: success, failure, success are logged with the ids 1, 0 and
        // 2.
        if (answer.outcome == Simulation::Outcome::Succeed) {
            id = state_->nextInfoId++;
            state_->issued.insert(id);
            info = PlayReviewInfo{id};
        }
        state_->Answer(ReviewCall::Kind::RequestReviewFlow, id, answer, operation, std::move(info), state_);
        return operation;
    }

    std::shared_ptr<PlayAsyncOperation<VoidResult>> LaunchReviewFlow(const PlayReviewInfo& info) override {
        auto operation = std::make_shared<PlayAsyncOperation<VoidResult>>();
        // Taken before the information is checked, so a refused launch uses up a scripted answer
        // as well.
        ReviewAnswer answer = State::Next(state_->launchScript, state_->defaultLaunch);
        // Must be worked out before the insert below, which would make every launch look like a
        // second one.
        const bool usable = state_->issued.contains(info.id) && !state_->used.contains(info.id);
        // Any launch uses up the information, even one that fails or is never answered: with id 1
        // launched twice, the second launch is refused.
        state_->used.insert(info.id);
        // A scripted NeverAnswer is left as it is, so such a launch stays pending. Otherwise only
        // outcome and error change, and the refusal comes after the scripted delay.
        if (!usable && answer.outcome != Simulation::Outcome::NeverAnswer) {
            answer.outcome = Simulation::Outcome::Fail;
            answer.error = ReviewErrorCode::InvalidRequest;
        }
        state_->Answer(ReviewCall::Kind::LaunchReviewFlow, info.id, answer, operation,
                       std::optional<VoidResult>(VoidResult{}), state_);
        return operation;
    }

private:
    std::shared_ptr<State> state_;
};

SimulatedReview::SimulatedReview() : state_(std::make_shared<State>()) {
    state_->owner = lifetime_.Token();
}

// Members go in reverse order of declaration, so lifetime_ ends the pending answers before the
// platform releases its share of the state.
SimulatedReview::~SimulatedReview() = default;

std::shared_ptr<IReviewManager> SimulatedReview::CreateReviewManager() {
    // Logged as already answered, because the manager is returned directly and no operation has to
    // finish.
    state_->calls.push_back(ReviewCall{ReviewCall::Kind::CreateReviewManager, 0, ReviewAnswer::Success(), true});
    return std::make_shared<Manager>(state_);
}

void SimulatedReview::ScriptRequest(ReviewAnswer answer) {
    state_->requestScript.push_back(answer);
}

void SimulatedReview::ScriptLaunch(ReviewAnswer answer) {
    state_->launchScript.push_back(answer);
}

void SimulatedReview::SetDefaultRequestAnswer(ReviewAnswer answer) {
    state_->defaultRequest = answer;
}

void SimulatedReview::SetDefaultLaunchAnswer(ReviewAnswer answer) {
    state_->defaultLaunch = answer;
}

// The reference shows the live log: entries turn to answered later, and a new call can invalidate
// references to single entries.
const std::vector<ReviewCall>& SimulatedReview::Calls() const {
    return state_->calls;
}

std::vector<std::string> SimulatedReview::CallNames() const {
    std::vector<std::string> names;
    for (const ReviewCall& call : state_->calls) {
        names.emplace_back(ToString(call.kind));
    }
    return names;
}

std::size_t SimulatedReview::FlowsShown() const {
    return state_->flowsShown;
}

} // namespace Platform::Review
