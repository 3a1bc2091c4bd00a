#include "Platform/AdvertisingId/SimulatedAdvertisingIdProvider.h"

#include <algorithm>
#include <utility>

#include "Engine/Device/DeviceLog.h"

namespace Platform::AdvertisingId {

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
    answer.delaySeconds = seconds > 0.0 ? seconds : 0.0;
    return answer;
}

SimulatedAdvertisingIdProvider::SimulatedAdvertisingIdProvider()
    : defaultAnswer_(ScriptedAnswer::Success(DefaultId)),
      worker_([this](const std::stop_token& stop) { WorkerLoop(stop); }) {}

SimulatedAdvertisingIdProvider::~SimulatedAdvertisingIdProvider() {
    worker_.request_stop();
    wake_.notify_all();
    worker_.join();
}

void SimulatedAdvertisingIdProvider::FetchAdvertisingId(Callback callback) {
    std::lock_guard lock(mutex_);
    ScriptedAnswer answer = defaultAnswer_;
    if (!script_.empty()) {
        answer = std::move(script_.front());
        script_.pop_front();
    }
    auto sequence = static_cast<std::uint64_t>(calls_.size()) + 1;
    calls_.push_back({sequence, answer, now_, false});
    if (answer.outcome == Outcome::NeverAnswer || !callback) {
        return;
    }
    Engine::AdvertisingIdInfo info;
    info.ok = answer.outcome == Outcome::Succeed;
    if (info.ok) {
        info.id = answer.id;
        info.isLimitAdTrackingEnabled = answer.isLimitAdTrackingEnabled;
    } else {
        info.error = answer.error;
    }
    if (answer.delaySeconds > 0.0) {
        delayed_.push_back({now_ + answer.delaySeconds, sequence, std::move(callback), std::move(info)});
        return;
    }
    ready_.push_back({sequence, std::move(callback), std::move(info)});
    wake_.notify_all();
}

void SimulatedAdvertisingIdProvider::Script(ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(answer));
}

void SimulatedAdvertisingIdProvider::SetDefaultAnswer(ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    defaultAnswer_ = std::move(answer);
}

void SimulatedAdvertisingIdProvider::AdvanceTime(double seconds) {
    std::lock_guard lock(mutex_);
    if (seconds > 0.0) {
        now_ += seconds;
    }
    // Due answers go out in the order they fall due, calls in order among equals.
    std::stable_sort(delayed_.begin(), delayed_.end(),
                     [](const Delayed& a, const Delayed& b) { return a.dueAt < b.dueAt; });
    auto firstLater = std::find_if(delayed_.begin(), delayed_.end(), [&](const Delayed& d) { return d.dueAt > now_; });
    for (auto it = delayed_.begin(); it != firstLater; ++it) {
        ready_.push_back({it->sequence, std::move(it->callback), std::move(it->info)});
    }
    delayed_.erase(delayed_.begin(), firstLater);
    wake_.notify_all();
}

double SimulatedAdvertisingIdProvider::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::vector<AdvertisingIdCall> SimulatedAdvertisingIdProvider::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::size_t SimulatedAdvertisingIdProvider::CallCount() const {
    std::lock_guard lock(mutex_);
    return calls_.size();
}

std::size_t SimulatedAdvertisingIdProvider::AnsweredCount() const {
    std::lock_guard lock(mutex_);
    return answered_;
}

void SimulatedAdvertisingIdProvider::Deliver(const Ready& ready) {
    {
        std::lock_guard lock(mutex_);
        ++answered_;
        if (ready.sequence >= 1 && ready.sequence <= calls_.size()) {
            calls_[ready.sequence - 1].answered = true;
        }
    }
    // A callback that throws must not take the worker thread (and the process) down with it.
    try {
        ready.callback(ready.info);
    } catch (const std::exception& error) {
        Engine::DeviceLog::Exception(error);
    } catch (...) {
        Engine::DeviceLog::Exception("Advertising id callback threw");
    }
}

void SimulatedAdvertisingIdProvider::WorkerLoop(const std::stop_token& stop) {
    while (true) {
        Ready next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, stop, [&] { return !ready_.empty(); });
            if (ready_.empty()) {
                return; // stopping, and every due answer was delivered
            }
            next = std::move(ready_.front());
            ready_.pop_front();
        }
        Deliver(next);
    }
}

} // namespace Platform::AdvertisingId
