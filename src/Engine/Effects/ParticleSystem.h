#pragma once
// A particle effect as a timed record: a play runs for `duration` seconds of its own clock (game
// time times the simulation speed, or real time when useUnscaledTime is set) and emits
// `particleCount` particles spread evenly over it, the k-th of n at k/n of the duration. Each
// emitted particle raises onParticle with its index; the end of the play raises onLastParticle
// once, after the last particle (a count of 0 raises only that). Nothing is drawn. Time moves in
// the frame's animation phase while the component is enabled. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Math/Color.h"

namespace Engine {

class ParticleSystem final : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    float duration = 1.0f;
    int particleCount = 0;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    Color startColor = Color::White();

    Event<int> onParticle;
    Event<> onLastParticle;

    /// Starts a play from time 0; a play already running goes on.
    void Play();
    /// Ends the play: no more particles, and no last-particle call.
    void Stop();
    /// Takes the emitted particles away (the count of emitted particles goes back to 0).
    void Clear();

    bool IsPlaying() const { return playing_; }
    /// Seconds of the effect's own clock since the play started; it holds at the end.
    double Time() const { return time_; }
    /// Particles emitted since the play started or the last Clear.
    int EmittedCount() const { return emitted_; }

    /// Moves the effect by `seconds` of game or real time (before the simulation speed) as the
    /// frame does.
    void Advance(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    double time_ = 0.0;
    int emitted_ = 0;         // since the last Clear
    int played_ = 0;          // particles of this play emitted so far
    unsigned generation_ = 0; // changes with every Play, Stop and Clear
};

} // namespace Engine
