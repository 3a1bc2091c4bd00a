#pragma once
// The application's life as the platform reports it: pause and focus notifications, quitting,
// and the frame pacing settings. The phone pauses the application when it goes to the background
// and takes focus away for overlays (notification shade, system dialogs); on our machines the
// app's commands or a test report them, between frames. Each notification is delivered whenever
// it is reported, also when the state is unchanged (the platform repeats them, and listeners
// decide what a repeat means): first the hook on every component of an active object, then the
// event, whose subscribers hear it in order of subscription and may unsubscribe themselves or
// others while it is raised. Main thread only, but for IsPaused, IsFocused and IsQuitting, which
// any thread may read. The process reset (ProcessState::ResetAll) forgets subscribers and state.

#include "Engine/Core/Event.h"

namespace Engine {

class Application {
public:
    /// Frames a second of the pacing when neither a target frame rate nor vertical sync is set
    /// (the mobile platforms' default).
    static constexpr int DefaultFrameRate = 30;

    /// The platform paused (true) or resumed (false) the application: OnApplicationPause, then
    /// PauseChanged.
    static void NotifyPause(bool paused);
    /// The application gained (true) or lost (false) focus: OnApplicationFocus, then FocusChanged.
    static void NotifyFocus(bool focused);
    /// Starts quitting, once: IsQuitting turns true, OnApplicationQuit runs on every component of an
    /// active object, then Quitting is raised. The frame-loop helpers stop stepping after it.
    static void Quit();

    static bool IsQuitting();
    /// The last notifications: not paused and focused at launch.
    static bool IsPaused();
    static bool IsFocused();

    static Event<bool>& PauseChanged();
    static Event<bool>& FocusChanged();
    static Event<>& Quitting();

    /// -1 (the default): no target.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    /// Display refreshes per frame; 0 (the default): vertical sync off.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    /// Seconds per frame the pacing aims at: vertical sync wins (count / refresh rate), then the
    /// target frame rate, else DefaultFrameRate. A refresh rate that is not a positive finite
    /// number counts as 60 Hz.
    static double FrameInterval(double displayRefreshRate);

    /// True when the game runs inside the engine's editor rather than on a device (vendor SDKs
    /// that exist only on devices stay off there). False unless set; the process reset clears it.
    static bool IsEditor();
    static void SetIsEditor(bool editor);
};

namespace Detail {
void ResetApplication();
}

} // namespace Engine
