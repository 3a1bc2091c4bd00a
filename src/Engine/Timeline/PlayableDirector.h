#pragma once
// Plays a timeline on an object in game time: each signal is raised once per play, in the frame in
// which the director's time reaches it, to the receivers bound to its name. Time stands still
// while the game is paused (time scale 0) or the director is paused or disabled; at the end of the
// timeline the play stops and onStopped is raised. With playOnAwake the play starts when the
// component awakes. Time moves in the frame's animation phase. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/NamedHandlers.h"

namespace Engine {

class Timeline;

class PlayableDirector final : public Component {
public:
    using Receiver = NamedHandlers<>::Handler;

    PlayableDirector();
    ~PlayableDirector() override;

    std::shared_ptr<const Timeline> timeline;
    bool playOnAwake = false;
    Event<> onStopped;

    /// Starts from time 0, or goes on after a Pause.
    void Play();
    void Pause();
    /// Ends the play and goes back to time 0; onStopped is raised when it was playing.
    void Stop();
    bool IsPlaying() const { return playing_; }
    double Time() const { return time_; }

    /// Calls `receiver` for signals named `signal` while `owner` lives. Returns an id.
    std::uint64_t Bind(std::string signal, Receiver receiver, Lifetime owner = Lifetime::Unbound());
    void Unbind(std::uint64_t id);

    /// Moves the director by `seconds` of game time as the frame does.
    void Advance(double seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    NamedHandlers<> receivers_;
    double time_ = 0.0;
    std::size_t nextSignal_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    unsigned generation_ = 0; // changes with every Play from the start and every Stop
};

} // namespace Engine
