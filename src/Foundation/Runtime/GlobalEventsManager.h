#pragma once
// Application-wide signals: Save, raised whenever the pause state changes and when the application
// quits, so that every store can write itself out; and the system back key, turned into an event
// that names the interface element currently owning back handling (ActiveUI). Main thread only.

#include <string>
#include <string_view>

#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/SingletonBehaviour.h"

namespace QuillmereGames {

class GlobalEventsManager : public Utilities::SingletonBehaviour<GlobalEventsManager> {
public:
    static constexpr std::string_view ClassName = "GlobalEventsManager";
    /// The name of the object the launch entry creates.
    static constexpr std::string_view ObjectName = "Global Events Manager";

    /// Raised on every change of PauseStateManager::Paused and when the application quits.
    static Utilities::GameEvent<>& Save();
    /// Raised in the frame in which the back key goes down, with ActiveUI (possibly empty).
    static Utilities::GameEvent<std::string>& OnSystemBackButtonClickedOnAndroid();

    /// The element that owns back handling; empty when none does.
    static std::string ActiveUI();
    /// Logs "Active UI is " + the name, or "There is no active UI." for an empty name.
    static void ActiveUI(std::string activeUi);

    /// Whether the back key went down in the current frame.
    bool IsBackButtonPressed() const { return isBackButtonPressed_; }

    /// What runs once at launch, before the first scene's objects are set up: creates the object
    /// "Global Events Manager" with the manager, kept across scene loads.
    static void LaunchEntry();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void OnPausedChanged(bool init, const bool& paused);

    bool isBackButtonPressed_ = false;
    bool subscribed_ = false;
};

} // namespace QuillmereGames
