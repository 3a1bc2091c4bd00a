#pragma once
// Creating and managing tweens. A tween reads its target through a getter and writes it through a
// setter; nothing else is needed of the target. Tweens advance in the frame loop's tween phase (the
// runtime calls Tweens::Update with the frame's game and real seconds); they start on the first
// update after they were created, so everything set on the returned handle in the same frame
// applies. Main thread only; a running tween costs no allocation per frame.

#include <cstddef>
#include <functional>

#include <glm/ext/quaternion_float.hpp>
#include <glm/glm.hpp>

#include "Engine/Math/Color.h"
#include "Engine/Tween/Tween.h"

namespace Engine {

class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration);
    /// Values are rounded to the nearest integer (ties to even) at every step.
    static Tween To(std::function<int()> getter, std::function<void(int)> setter, int end, double duration);
    static Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                    double duration);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                    double duration);
    static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                    double duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, double duration);
    /// A rotation, spherically along the shorter arc.
    static Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
                    double duration);
    /// Moves only the alpha of a colour.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         double duration);

    /// A value of its own from `from` to `to`, handed to `onValue` at every step.
    static Tween Float(float from, float to, double duration, std::function<void(float)> onValue);
    static Tween Int(int from, int to, double duration, std::function<void(int)> onValue);
    /// A timer: `callback` runs as the tween's completion after `seconds` (game time unless
    /// SetRealTime is given; killing the tween cancels the call).
    static Tween DelayedCall(double seconds, std::function<void()> callback);

    static Sequence NewSequence();

    /// Kills every tween whose target is `target`; with `complete` they first jump to their end.
    /// Returns how many were killed.
    static std::size_t Kill(const void* target, bool complete = false);
    /// Completes every tween whose target is `target` (see Tween::Complete); returns how many.
    static std::size_t Complete(const void* target, bool withCallbacks = false);
    static std::size_t KillAll(bool complete = false);
    /// True when an active tween (not inside a sequence) has this target.
    static bool IsTweening(const void* target);
    /// Active tweens and sequences that play by themselves (those inside sequences are not counted).
    static std::size_t ActiveCount();

    /// The tween phase: advances game-time tweens by `gameSeconds` and real-time ones by
    /// `realSeconds`. Negative or non-finite values count as 0. The runtime's Tweens ticker calls it
    /// with the frame's deltas (added when the first tween is made); a call from inside a tween's
    /// callback is ignored.
    static void Update(double gameSeconds, double realSeconds);

    /// Drops every tween without calling anything (the reset between tests).
    static void Reset();
};

} // namespace Engine
