#pragma once
// The one pause state of the application: the platform's pause and focus notifications become the
// observable Paused value, which a veto function may hold back. Each notification decides the value
// by itself (regaining focus clears Paused even while a pause notification is in force), and Paused
// tells its subscribers only when it changes. Main thread only.

#include <functional>

#include <string_view>

#include "Foundation/Modules/SingletonBehaviour.h"
#include "Foundation/Modules/Subject.h"

namespace QuillmereGames {

class PauseStateManager : public Utilities::SingletonBehaviour<PauseStateManager> {
public:
    static constexpr std::string_view ClassName = "PauseStateManager";
    using PauseStateGetter = std::function<bool()>;

    /// True while the application is paused or out of focus (as far as the veto function allows).
    static Utilities::Subject<bool>& Paused();

    /// Replaces the veto function asked when the application pauses or loses focus. An empty one is
    /// refused with an ArgumentError for "externalPauseStateGetter"; the previous one stays.
    void SetExternalPauseStateGetter(PauseStateGetter getter);

    /// The last notifications as the platform sent them.
    bool IsPauseNotified() const { return paused_; }
    bool HasLostFocus() const { return lostFocus_; }

    /// What runs once at launch, after the first scene's objects were set up: makes sure the
    /// instance exists and lets every pause through.
    static void LaunchEntry();

protected:
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    bool paused_ = false;
    bool lostFocus_ = false;
    // Allows every pause until the launch entry (or someone else) sets another, so that a pause
    // arriving before the launch entry ran is not lost.
    PauseStateGetter externalPauseStateGetter_ = [] { return true; };
};

} // namespace QuillmereGames
