#pragma once
// A clip player: plays clips from its indexed clip list, bare clips or transitions (a clip with its
// own speed and fade), cross-fading from whatever played before. Each clip has one state on the
// player, which a play returns: its time, length, speed, weight and whether it plays. Times move in
// the frame's animation phase, in game time or, when asked, in real time; clip events call the
// handlers registered under their function name as the time passes them, once per pass (loops
// included). A non-looping state stops at its end and holds its last time. A player with a single
// clip in its list serves the single-clip uses. No pose is computed. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationEventHandlers.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/DelayedCall.h"

namespace Engine {

/// How a fade's duration is read. FixedDuration: every weight reaches its target in the given
/// seconds; FixedSpeed: weights move by 1 per given seconds, so a state already half faded in
/// needs half the time. None stands for "not chosen": callers put their own default in its place,
/// and the player itself takes it as no fade.
enum class FadeMode { None = -1, FixedSpeed = 0, FixedDuration = 1 };

/// A clip with the settings it is played with.
struct ClipTransition {
    std::shared_ptr<const AnimationClip> clip;
    float fadeDuration = 0.25f;
    float speed = 1.0f;

    bool HasClip() const { return clip != nullptr; }
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationClip> clip);

    const std::shared_ptr<const AnimationClip>& Clip() const { return clip_; }
    /// Seconds of the clip at speed 1.
    float Length() const;
    /// Seconds played, not wrapped for looping clips.
    float Time() const { return time_; }
    /// Moves the time without firing the events passed over; non-finite values are ignored,
    /// negative ones count as 0.
    void SetTime(float seconds);
    /// Time over length, not wrapped (1 ends the first pass); 0 for a clip without length.
    float NormalizedTime() const;
    void SetNormalizedTime(float normalizedTime);
    float Speed() const { return speed_; }
    /// Non-finite values are ignored; negative ones count as 0.
    void SetSpeed(float speed);
    float Weight() const { return weight_; }
    bool IsPlaying() const { return playing_; }

private:
    friend class AnimationPlayer;

    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 0.0f;
    float targetWeight_ = 0.0f;
    float fadeSpeed_ = 0.0f; // weight per second towards the target
    bool playing_ = false;
    bool startPending_ = false; // events at the start time still to fire
};

class AnimationPlayer final : public Component {
public:
    using EventHandler = AnimationEventHandlers::Handler;

    AnimationPlayer();
    ~AnimationPlayer() override;

    /// The indexed clip list.
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    TimeKind updateMode = TimeKind::Game;
    /// Multiplies every state's speed; non-finite or negative values count as 0.
    float speed = 1.0f;

    /// Plays the clip at `index` of the list, fading over `fadeDuration` seconds (0: at once). The
    /// state is returned; null, with an error, for an index outside the list or an empty entry.
    std::shared_ptr<AnimationState> Play(int index, float fadeDuration = 0.0f, FadeMode mode = FadeMode::FixedDuration);
    /// Plays `clip` (a state is made for a clip the player has not played before). A state that
    /// is already playing goes on from its time; one that is not starts from the beginning.
    std::shared_ptr<AnimationState> Play(const std::shared_ptr<const AnimationClip>& clip, float fadeDuration = 0.0f,
                                         FadeMode mode = FadeMode::FixedDuration);
    /// Plays the transition's clip at its speed, with its own fade.
    std::shared_ptr<AnimationState> Play(const ClipTransition& transition);
    /// Plays the transition's clip at its speed, with the fade given here.
    std::shared_ptr<AnimationState> Play(const ClipTransition& transition, float fadeDuration, FadeMode mode);

    /// The state of the last play, or null.
    const std::shared_ptr<AnimationState>& CurrentState() const { return current_; }
    /// The state of `clip`, or null when it was never played here.
    std::shared_ptr<AnimationState> StateOf(const AnimationClip* clip) const;
    const std::vector<std::shared_ptr<AnimationState>>& States() const { return states_; }

    /// Every state back to time 0 (events at 0 fire again on the next step).
    void Rewind();
    /// Every state stopped, weight 0, time 0.
    void Stop();

    /// Calls `handler` for clip events named `functionName` while `owner` lives. Returns an id.
    std::uint64_t AddEventHandler(std::string functionName, EventHandler handler, Lifetime owner = Lifetime::Unbound());
    void RemoveEventHandler(std::uint64_t id);

    /// Moves the player by `seconds` (before speed) as the animation phase does.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<AnimationState> StartClip(const std::shared_ptr<const AnimationClip>& clip, float fadeDuration,
                                              FadeMode mode, const float* stateSpeed);
    bool Usable(std::uint64_t version) const;

    std::vector<std::shared_ptr<AnimationState>> states_;
    std::shared_ptr<AnimationState> current_;
    AnimationEventHandlers handlers_;
    std::uint64_t version_ = 0;
};

} // namespace Engine
