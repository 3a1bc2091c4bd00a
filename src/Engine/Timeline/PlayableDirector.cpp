#include "Engine/Timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/TickedSet.h"
#include "Engine/Core/Time.h"
#include "Engine/Timeline/Timeline.h"

namespace Engine {

namespace {

// Frame sums rarely land exactly on a signal's time (six 1/60 s frames fall a hair short of 0.1 s);
// a nanosecond of slack makes such times count as reached.
constexpr double kSlack = 1e-9;

void Tick(PlayableDirector& director) {
    if (director.IsPlaying()) {
        director.Advance(Time::DeltaTime());
    }
}

TickedSet<PlayableDirector>& Directors() {
    static TickedSet<PlayableDirector> set(TickPhase::Animation, "PlayableDirector", &Tick);
    return set;
}

} // namespace

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::Play() {
    if (playing_) {
        paused_ = false;
        return;
    }
    ++generation_;
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    nextSignal_ = 0;
}

void PlayableDirector::Pause() {
    paused_ = playing_;
}

void PlayableDirector::Stop() {
    const bool wasPlaying = playing_;
    ++generation_;
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    nextSignal_ = 0;
    if (wasPlaying) {
        onStopped.Raise();
    }
}

std::uint64_t PlayableDirector::Bind(std::string signal, Receiver receiver, Lifetime owner) {
    return receivers_.Add(std::move(signal), std::move(receiver), owner);
}

void PlayableDirector::Unbind(std::uint64_t id) {
    receivers_.Remove(id);
}

void PlayableDirector::Advance(double seconds) {
    if (!playing_ || paused_ || !IsActiveAndEnabled() || IsPendingDestroy()) {
        return;
    }
    const double duration = timeline ? timeline->Duration() : 0.0;
    time_ += std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    if (time_ + kSlack >= duration) {
        time_ = duration;
    }
    if (timeline) {
        // A receiver may stop, restart or destroy the director; the step then ends here.
        const unsigned generation = generation_;
        const auto& signals = timeline->Signals();
        while (nextSignal_ < signals.size() && signals[nextSignal_].time <= time_ + kSlack) {
            const std::string name = signals[nextSignal_++].name;
            if (receivers_.Raise(name, [&] { return generation == generation_ && !IsPendingDestroy(); }) < 0) {
                return;
            }
        }
    }
    if (time_ >= duration) {
        playing_ = false;
        paused_ = false;
        onStopped.Raise();
    }
}

void PlayableDirector::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void PlayableDirector::OnEnable() {
    Directors().Add(this);
}

void PlayableDirector::OnDisable() {
    Directors().Remove(this);
}

} // namespace Engine
