/*
 * Simulates an asynchronous advertising id lookup. A fetch fixes its answer and records the call
 * under the lock, then the answer joins a queue, at once or after a real-time delay, and a worker
 * drains that queue one callback at a time. Script, call records and queue sit in one shared block
 * that pending closures keep alive, so delivery does not touch the provider object. Callbacks
 * follow the order in which answers fall due, which can differ from the order of the fetches.
 */
#include "Platform/AdvertisingId/SimulatedAdvertisingIdProvider.h"

#include <cmath>
#include <deque>
#include <mutex>
#include <utility>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Core/Time.h"

namespace Platform::AdvertisingId {

struct SimulatedAdvertisingIdProvider::Shared {
    struct Due {
        // One-based position of the fetch in calls, used to mark that record as answered.
        std::uint64_t sequence = 0;
        Callback callback;
        Engine::AdvertisingIdInfo info;
    };

    mutable std::mutex mutex;
    std::deque<ScriptedAnswer> script;
    ScriptedAnswer defaultAnswer = ScriptedAnswer::Success(DefaultId);
    std::vector<AdvertisingIdCall> calls;
    std::deque<Due> due;
    std::size_t answered = 0;
    // True while one worker is inside the delivery loop; read and written under the mutex.
    bool delivering = false;

    // Runs on a worker. Whichever job finds nobody delivering hands out every due answer in turn,
    // so answers go out one at a time in the order they fell due, and a job the pool drops (the
    // test reset drops queued work) never strands an answer behind it.
    void Deliver() {
        {
            std::lock_guard lock(mutex);
            // Leaving is fine: this job's answer was queued before the job was posted, so the
            // active loop will find it.
            if (delivering) {
                return;
            }
            delivering = true;
        }
        while (true) {
            Due next;
            {
                std::lock_guard lock(mutex);
                // The empty check and the clearing of the flag share one lock. If they were split,
                // an answer queued in between could see its own job leave while the loop was
                // ending, and would stay undelivered.
                if (due.empty()) {
                    delivering = false;
                    return;
                }
                next = std::move(due.front());
                due.pop_front();
                // Marked before the callback runs, outside the lock, so a callback may call
                // Calls() or fetch again and sees itself answered. Sequence 1 maps to calls[0];
                // the range check keeps 0 from wrapping the index.
                ++answered;
                if (next.sequence >= 1 && next.sequence <= calls.size()) {
                    calls[next.sequence - 1].answered = true;
                }
            }
            // A callback that throws must not stop the answers after it.
            Engine::SafeCall([&] { next.callback(next.info); });
        }
    }

    // Queues first and posts second, so the job finds the answer. The posted job owns a reference
    // to the block.
    static void Release(const std::shared_ptr<Shared>& shared, Due answer) {
        {
            std::lock_guard lock(shared->mutex);
            shared->due.push_back(std::move(answer));
        }
        Engine::Tasks::Post([shared] { shared->Deliver(); });
    }
};

ScriptedAnswer ScriptedAnswer::Success(std::string id, bool isLimitAdTrackingEnabled) {
    ScriptedAnswer answer;
    answer.outcome = Outcome::Succeed;
    answer.id = std::move(id);
    answer.isLimitAdTrackingEnabled = isLimitAdTrackingEnabled;
    return answer;
}

ScriptedAnswer ScriptedAnswer::Failure(std::string error) {
    ScriptedAnswer answer;
    answer.outcome = Outcome::Fail;
    answer.error = std::move(error);
    return answer;
}

ScriptedAnswer ScriptedAnswer::Never() {
    ScriptedAnswer answer;
    answer.outcome = Outcome::NeverAnswer;
    return answer;
}

ScriptedAnswer ScriptedAnswer::After(double seconds) const {
    ScriptedAnswer answer = *this;
    // NaN, infinite, zero and negative delays become 0, an immediate answer: After(-2) gives 0,
    // After(1.5) gives 1.5. The original answer is unchanged, as this works on a copy.
    answer.delaySeconds = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    return answer;
}

SimulatedAdvertisingIdProvider::SimulatedAdvertisingIdProvider() : shared_(std::make_shared<Shared>()) {}

SimulatedAdvertisingIdProvider::~SimulatedAdvertisingIdProvider() = default;

void SimulatedAdvertisingIdProvider::FetchAdvertisingId(Callback callback) {
    ScriptedAnswer answer;
    std::uint64_t sequence = 0;
    {
        std::lock_guard lock(shared_->mutex);
        answer = shared_->defaultAnswer;
        if (!shared_->script.empty()) {
            answer = std::move(shared_->script.front());
            shared_->script.pop_front();
        }
        // Taken before the push: with two calls recorded the sequence is 3, and the new record
        // lands at calls[2]. This holds because calls only grows.
        sequence = static_cast<std::uint64_t>(shared_->calls.size()) + 1;
        shared_->calls.push_back({sequence, answer, Engine::Time::UnscaledTime(), false});
    }
    // The fetch stays recorded with answered false, and any scripted answer it took is spent.
    if (answer.outcome == Outcome::NeverAnswer || !callback) {
        return;
    }
    Shared::Due due{sequence, std::move(callback), {}};
    // Either the id fields or the error is filled, according to the outcome, so an id set on a
    // failed answer does not reach the callback.
    due.info.ok = answer.outcome == Outcome::Succeed;
    if (due.info.ok) {
        due.info.id = answer.id;
        due.info.isLimitAdTrackingEnabled = answer.isLimitAdTrackingEnabled;
    } else {
        due.info.error = answer.error;
    }
    // A delayed answer joins the queue when its time comes, so a later fetch without delay can be
    // answered first. The lambda is mutable so that the captured answer can be moved out; in a
    // const closure the move would copy.
    if (answer.delaySeconds > 0.0) {
        Engine::DelayedCall::After(
            lifetime_.Token(), answer.delaySeconds,
            [shared = shared_, due = std::move(due)]() mutable { Shared::Release(shared, std::move(due)); },
            Engine::TimeKind::Real);
        return;
    }
    Shared::Release(shared_, std::move(due));
}

void SimulatedAdvertisingIdProvider::Script(ScriptedAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->script.push_back(std::move(answer));
}

// Affects later fetches; those already made carry their own copy of the answer.
void SimulatedAdvertisingIdProvider::SetDefaultAnswer(ScriptedAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->defaultAnswer = std::move(answer);
}

std::vector<AdvertisingIdCall> SimulatedAdvertisingIdProvider::Calls() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->calls;
}

std::size_t SimulatedAdvertisingIdProvider::CallCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->calls.size();
}

// Includes an answer whose callback is still running or about to run.
std::size_t SimulatedAdvertisingIdProvider::AnsweredCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->answered;
}

} // namespace Platform::AdvertisingId
