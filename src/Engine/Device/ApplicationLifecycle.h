#pragma once
// The platform's pause and focus notifications: the phone pauses the application when it goes to
// the background and takes focus away for overlays (notification shade, system dialogs). The
// platform (on our machines the app's commands or a test) reports them here; listeners hear every
// notification, in order of registration, on the thread that reports it (the main thread).

#include <cstdint>
#include <functional>

namespace Engine {

class ApplicationLifecycle {
public:
    using PauseListener = std::function<void(bool paused)>;
    using FocusListener = std::function<void(bool hasFocus)>;

    /// Registers a listener; the token removes it. A listener may remove itself while called.
    static std::uint64_t AddPauseListener(PauseListener listener);
    static std::uint64_t AddFocusListener(FocusListener listener);
    static void RemoveListener(std::uint64_t token);

    /// Reports a notification of the platform to every listener, also when the state is unchanged
    /// (the platform repeats them, and listeners decide what a repeat means).
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool hasFocus);

    /// The last notifications: not paused and focused at launch.
    static bool IsPaused();
    static bool HasFocus();

    /// Forgets listeners and state (the reset between tests).
    static void Reset();
};

} // namespace Engine
