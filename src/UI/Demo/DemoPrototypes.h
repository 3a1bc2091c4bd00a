#pragma once
// The demo's prototypes, registered by a launch entry before the first scene (and again after every
// test reset): the win screen template "Ravensk/DemoWinController" that the registry mounts, and the
// demo scene "RavenskDemo/DemoScene", whose root carries the DemoUIManager. The scene holds a
// canvas tagged "UIRoot" (the registry's default root) with a win screen already in it, the four
// buttons that act on the mounted copy and, in their own container, the three that act on the
// screen in the scene.
//
// A win screen: the controller and its DemoWinView on the root; under the view's content root
// "Root" (animated by "SampleAnimController") the labels "Title" and "Gold", the button
// "CloseButton", and the sub-view "Stars", a curve-scaled badge that follows the screen. The
// scene's objects are named after the buttons' fields without the underscore and "Button"
// ("MountNew", "UnmountCurrent", ...), the container "CurrentOperations".

#include <string_view>

#include "Engine/Core/Object.h"

namespace QuillmereGames::RavenskCore::Demo {

class DemoPrototypes {
public:
    static constexpr std::string_view LaunchEntryName = "RavenskDemo.RegisterPrototypes";
    static constexpr std::string_view WinScreen = "Ravensk/DemoWinController";
    static constexpr std::string_view Scene = "RavenskDemo/DemoScene";

    /// Registers both prototypes (replacing earlier registrations).
    static void Register();

    /// Fills `root` with a win screen (used by the template and by the scene).
    static void BuildWinScreen(Engine::Object& root);
    static void BuildScene(Engine::Object& root);
};

} // namespace QuillmereGames::RavenskCore::Demo
