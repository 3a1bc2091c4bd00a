#pragma once
// The process-wide view of connectivity: the platform's network reachability, polled every 2
// seconds of real time by a routine on the manager's object and cached, so that asking whether the
// device is online costs nothing. NetworkReachabilityChanged is raised, on the main thread, each
// time the cached value changes. Every module means this cached value by "online".
//
// The manager is a scene singleton kept across scene loads; its launch entry (before the first
// scene's objects are set up) makes sure it exists, which starts the polling. A platform value
// outside the three known ones counts as not reachable, with a warning.

#include <atomic>
#include <string_view>

#include "Engine/Core/Routine.h"
#include "Engine/Device/Device.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/SingletonBehaviour.h"

namespace QuillmereGames {

class InternetConnectionManager : public Utilities::SingletonBehaviour<InternetConnectionManager> {
public:
    static constexpr std::string_view ClassName = "InternetConnectionManager";
    /// Real seconds between two polls.
    static constexpr double PollSeconds = 2.0;

    using ReachabilityEvent = Utilities::GameEvent<Engine::NetworkReachability>;

    /// The cached reachability; before the first poll, the platform's current value, cached without
    /// raising the event. Any thread.
    static Engine::NetworkReachability NetworkReachability();
    /// Raised with the new value each time the cached reachability changes. Subscribing and
    /// unsubscribing are safe from any thread.
    static ReachabilityEvent& NetworkReachabilityChanged();
    /// Online: a known value other than NotReachable.
    static bool IsReachable(Engine::NetworkReachability reachability);

    /// True while the polling routine runs.
    bool IsPolling() const { return internetRoutine_.IsRunning(); }

protected:
    void OnEnable() override;

private:
    Engine::Routine PollReachability();
    /// Caches a new value; raises the event and writes the debug line when it differs.
    static void WriteNetworkReachability(Engine::NetworkReachability reachability);
    /// The platform's value as the system sees it: unknown values become NotReachable.
    static Engine::NetworkReachability Known(Engine::NetworkReachability reported);

    Engine::RoutineHandle internetRoutine_;
};

} // namespace QuillmereGames
