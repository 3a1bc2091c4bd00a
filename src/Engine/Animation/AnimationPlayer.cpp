/*
 * Advances the states of a clip player and fades their weights. A play goes through StartClip,
 * which finds or makes the clip's state and gives each state a target weight; Advance, called by
 * the animation tick while the component is enabled, moves times, fires events and steps the
 * weights. Handlers may call back into the player, so Play, Rewind and Stop raise version_, and a
 * running Advance that sees the change through Usable stops at once.
 */
#include "Engine/Animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/TickedSet.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

namespace {

void Tick(AnimationPlayer& player) {
    const double delta = player.updateMode == TimeKind::Real ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    player.Advance(static_cast<float>(delta));
}

// The set is built on first use, so it does not depend on the order of static initialisation.
TickedSet<AnimationPlayer>& Players() {
    static TickedSet<AnimationPlayer> set(TickPhase::Animation, "AnimationPlayer", &Tick);
    return set;
}

// NaN, infinities and negatives all become 0, so such input pauses the player or makes a fade
// instant.
float NonNegative(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

} // namespace

AnimationState::AnimationState(std::shared_ptr<const AnimationClip> clip) : clip_(std::move(clip)) {}

float AnimationState::Length() const {
    return clip_ ? clip_->Length() : 0.0f;
}

// Clearing startPending_ keeps events that sit exactly at the new time from firing on the next
// step.
void AnimationState::SetTime(float seconds) {
    if (std::isfinite(seconds)) {
        time_ = std::max(seconds, 0.0f);
        startPending_ = false;
    }
}

float AnimationState::NormalizedTime() const {
    const float length = Length();
    return length > 0.0f ? time_ / length : 0.0f;
}

// Goes through SetTime, so a non-finite product is ignored and a clip without length ends up at 0.
void AnimationState::SetNormalizedTime(float normalizedTime) {
    SetTime(normalizedTime * Length());
}

void AnimationState::SetSpeed(float speed) {
    if (std::isfinite(speed)) {
        speed_ = std::max(speed, 0.0f);
    }
}

AnimationPlayer::AnimationPlayer() = default;
AnimationPlayer::~AnimationPlayer() = default;

std::shared_ptr<AnimationState> AnimationPlayer::Play(int index, float fadeDuration, FadeMode mode) {
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size() || !clips[static_cast<std::size_t>(index)]) {
        DeviceLog::Error("AnimationPlayer on \"" + Name() + "\" has no clip at index " + std::to_string(index));
        return nullptr;
    }
    // The null speed leaves the state's speed alone, so a clip played bare keeps what an earlier
    // transition or SetSpeed gave it.
    return StartClip(clips[static_cast<std::size_t>(index)], fadeDuration, mode, nullptr);
}

std::shared_ptr<AnimationState> AnimationPlayer::Play(const std::shared_ptr<const AnimationClip>& clip,
                                                      float fadeDuration, FadeMode mode) {
    if (!clip) {
        DeviceLog::Error("AnimationPlayer on \"" + Name() + "\" was asked to play no clip");
        return nullptr;
    }
    return StartClip(clip, fadeDuration, mode, nullptr);
}

std::shared_ptr<AnimationState> AnimationPlayer::Play(const ClipTransition& transition) {
    return Play(transition, transition.fadeDuration, FadeMode::FixedDuration);
}

std::shared_ptr<AnimationState> AnimationPlayer::Play(const ClipTransition& transition, float fadeDuration,
                                                      FadeMode mode) {
    if (!transition.clip) {
        DeviceLog::Error("AnimationPlayer on \"" + Name() + "\" was asked to play a transition without clip");
        return nullptr;
    }
    // The pointer is only read during the call.
    return StartClip(transition.clip, fadeDuration, mode, &transition.speed);
}

// Starts or continues the clip's state and redirects all weights. The failed plays above return
// before this point, so they leave version_ and whatever is playing untouched.
std::shared_ptr<AnimationState> AnimationPlayer::StartClip(const std::shared_ptr<const AnimationClip>& clip,
                                                           float fadeDuration, FadeMode mode, const float* stateSpeed) {
    ++version_;
    std::shared_ptr<AnimationState> state = StateOf(clip.get());
    if (!state) {
        state = std::make_shared<AnimationState>(clip);
        states_.push_back(state);
    }
    if (stateSpeed != nullptr) {
        state->SetSpeed(*stateSpeed);
    }
    // A non-looping state that reached its end is no longer playing, so playing it again restarts
    // it from 0 even though its weight may still be 1.
    if (!state->playing_) {
        state->time_ = 0.0f;
        state->startPending_ = true;
        state->playing_ = true;
    }
    current_ = state;
    const bool instant = mode == FadeMode::None || !(NonNegative(fadeDuration) > 0.0f);
    for (const auto& other : states_) {
        // Only the chosen state heads for 1, all others for 0, whatever fades were under way.
        const float target = other == state ? 1.0f : 0.0f;
        other->targetWeight_ = target;
        const float distance = std::abs(target - other->weight_);
        if (instant || distance == 0.0f) {
            other->weight_ = target;
            other->fadeSpeed_ = 0.0f;
        } else {
            // Example with 0.5 seconds and a weight of 0.4 going to 0: FixedDuration moves 0.8 per
            // second and takes the full 0.5 seconds, FixedSpeed moves 2 per second and is done
            // after 0.2.
            other->fadeSpeed_ = mode == FadeMode::FixedDuration ? distance / fadeDuration : 1.0f / fadeDuration;
        }
        // Advance resets a faded-out state only while its weight is still moving. One already at 0
        // has to be stopped here, or it would go on playing and firing events unheard.
        if (other != state && other->weight_ == 0.0f) {
            other->playing_ = false;
            other->time_ = 0.0f;
            other->startPending_ = false;
        }
    }
    return state;
}

// Compares addresses. Each state holds its clip alive and states are never removed, so an address
// cannot pass to another clip while it is listed.
std::shared_ptr<AnimationState> AnimationPlayer::StateOf(const AnimationClip* clip) const {
    for (const auto& state : states_) {
        if (state->clip_.get() == clip) {
            return state;
        }
    }
    return nullptr;
}

// Weights, fades and playing flags stay; only playing states get their start events back.
void AnimationPlayer::Rewind() {
    ++version_;
    for (const auto& state : states_) {
        state->time_ = 0.0f;
        state->startPending_ = state->playing_;
    }
}

// The states stay listed and current_ still names the last one, so speeds survive until the next
// play.
void AnimationPlayer::Stop() {
    ++version_;
    for (const auto& state : states_) {
        state->playing_ = false;
        state->time_ = 0.0f;
        state->weight_ = 0.0f;
        state->targetWeight_ = 0.0f;
        state->fadeSpeed_ = 0.0f;
        state->startPending_ = false;
    }
}

std::uint64_t AnimationPlayer::AddEventHandler(std::string functionName, EventHandler handler, Lifetime owner) {
    return handlers_.Add(std::move(functionName), std::move(handler), owner);
}

void AnimationPlayer::RemoveEventHandler(std::uint64_t id) {
    handlers_.Remove(id);
}

// `version` is the value Advance read at its start; a difference means a handler played, rewound
// or stopped something.
bool AnimationPlayer::Usable(std::uint64_t version) const {
    return version == version_ && !IsPendingDestroy() && !IsDestroyed() && IsActiveAndEnabled();
}

void AnimationPlayer::Advance(float seconds) {
    if (!IsActiveAndEnabled() || IsPendingDestroy()) {
        return;
    }
    // The player's speed scales the fades as well: at speed 2 a fade of 0.5 seconds takes 0.25. A
    // state's own speed moves only its time.
    const float scaled = NonNegative(seconds) * NonNegative(speed);
    const std::uint64_t version = version_;
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<AnimationState> state = states_[i]; // kept while handlers run
        if (state->playing_) {
            const float length = state->Length();
            const float from = state->time_;
            float to = from + scaled * state->speed_;
            bool ended = false;
            // Stopping exactly at the length keeps the end time exact: length 1, time 0.9 and a
            // step of 0.3 give 1, not 1.2. Looping states are not wrapped and keep counting up.
            if (!state->clip_->IsLooping() && to >= length) {
                to = length;
                ended = true;
            }
            // Time and flags are written before handlers run. A handler then sees the new time,
            // and one that plays the ended clip again finds it stopped and restarts it, with
            // nothing written over that afterwards.
            state->time_ = to;
            const bool includeFrom = state->startPending_;
            state->startPending_ = false;
            if (ended) {
                state->playing_ = false;
            }
            const bool usable = state->clip_->VisitEvents(from, to, includeFrom, [&](const AnimationEvent& event) {
                return handlers_.Dispatch(event, Name(), [&] { return Usable(version); });
            });
            // The remaining states do not move in this step, and this state's fade is skipped too.
            if (!usable) {
                return;
            }
        }
        // Outside the playing test, so a state that has ended can still fade out. The min and max
        // land exactly on the target, which lets the weights be compared with == here and in
        // StartClip.
        if (state->weight_ != state->targetWeight_) {
            const float step = state->fadeSpeed_ * scaled;
            if (state->weight_ < state->targetWeight_) {
                state->weight_ = std::min(state->targetWeight_, state->weight_ + step);
            } else {
                state->weight_ = std::max(state->targetWeight_, state->weight_ - step);
            }
            if (state->weight_ == 0.0f) {
                state->playing_ = false;
                state->time_ = 0.0f;
                state->startPending_ = false;
            }
        }
    }
}

void AnimationPlayer::OnEnable() {
    Players().Add(this);
}

// Only the ticking ends; times and weights stay and go on after the next enable.
void AnimationPlayer::OnDisable() {
    Players().Remove(this);
}

void AnimationPlayer::OnDestroy() {
    handlers_.Clear();
}

} // namespace Engine
