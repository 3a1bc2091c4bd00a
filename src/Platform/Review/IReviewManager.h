#pragma once
// The phone's in-app review flow, as the game calls it: a review manager asks the store for a
// review information and then launches the review flow with it. Both steps are operations that
// complete in a later frame on the main thread, successfully or with a named error; a launch that
// succeeded says nothing about whether the player rated (the store never tells). A review
// information is good for one launch. ReviewPlatform is where the system finds the platform; the
// simulated one (SimulatedReview) stands there until a real one is installed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "Engine/Core/AsyncOperation.h"

namespace Platform::Review {

enum class ReviewErrorCode : std::int32_t {
    NoError = 0,
    /// No store app on the phone, or one too old to review in the app.
    PlayStoreNotFound = 1,
    /// A review information that was already used, or that this platform never issued.
    InvalidRequest = 2,
    ErrorRequestingFlow = 3,
    ErrorLaunchingFlow = 4,
};

/// The error's name ("ErrorRequestingFlow"); "Unknown" for a value without one.
std::string_view ToString(ReviewErrorCode code);

/// What the store hands out for one launch of the review flow.
struct PlayReviewInfo {
    std::uint64_t id = 0;
};

/// The result of a step that yields nothing.
struct VoidResult {};

/// One step of the review flow: done once in a later frame, with Error() NoError and a result, or
/// with another error and none.
template <class T>
class PlayAsyncOperation final : public Engine::AsyncOperation {
public:
    ReviewErrorCode Error() const { return error_; }
    bool IsSuccessful() const { return IsDone() && error_ == ReviewErrorCode::NoError; }
    /// The result of a successful step; none before the end or after an error.
    const std::optional<T>& GetResult() const { return result_; }

    /// For the platform: ends the step. A second call does nothing.
    void Finish(ReviewErrorCode error, std::optional<T> result = std::nullopt) {
        if (IsDone()) {
            return;
        }
        error_ = error;
        result_ = error == ReviewErrorCode::NoError ? std::move(result) : std::nullopt;
        Complete();
    }

private:
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    std::optional<T> result_;
};

class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    /// Asks the store for a review information.
    virtual std::shared_ptr<PlayAsyncOperation<PlayReviewInfo>> RequestReviewFlow() = 0;
    /// Shows the review flow over the game; ends when the flow is done (or could not be shown).
    virtual std::shared_ptr<PlayAsyncOperation<VoidResult>> LaunchReviewFlow(const PlayReviewInfo& info) = 0;
};

class IReviewPlatform {
public:
    virtual ~IReviewPlatform() = default;
    /// A new review manager.
    virtual std::shared_ptr<IReviewManager> CreateReviewManager() = 0;
};

/// Where the system finds the review platform: a SimulatedReview with its defaults until a test
/// or the app installs another. Reset between tests. Thread-safe.
class ReviewPlatform {
public:
    /// Never null.
    static std::shared_ptr<IReviewPlatform> Current();
    /// Null puts a fresh default simulated platform back.
    static void Set(std::shared_ptr<IReviewPlatform> platform);
};

} // namespace Platform::Review
