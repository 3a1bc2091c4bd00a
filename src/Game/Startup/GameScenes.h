#pragma once
// The game's objects in the build's two scenes. The start-up scene gets the loading screen (the
// start-up chain's progress bar and the version label) beside the start-up chain; the game scene
// gets the interface root the screens mount under with the in-level interface, the sound player, the game's start-up
// with its loading cover, the no-connection warning, the character, the camera rig with the scope overlay and the
// look pad. The scenes' set-up (BuildScenes) calls these. Main thread.

#include <string_view>

namespace Kestrine {

class GameScenes {
public:
    static constexpr std::string_view LoadingScreenName = "LoadingScreen";
    static constexpr std::string_view UIRootName = "UIRoot";
    static constexpr std::string_view UIBrainName = "UIBrain";
    static constexpr std::string_view AudioBrainName = "AudioBrain";
    static constexpr std::string_view GameInitializerName = "GameInitializer";
    static constexpr std::string_view LoadingCoverName = "LoadingCover";
    static constexpr std::string_view InternetManagerName = "InternetManager";
    static constexpr std::string_view CharacterName = "Character";
    static constexpr std::string_view CameraManagerName = "CameraManager";
    static constexpr std::string_view MainCameraName = "Main Camera";
    static constexpr std::string_view ScopeCanvasName = "ScopeCanvas";
    static constexpr std::string_view ScopeOverlayName = "ScopeCamera";
    static constexpr std::string_view LookPadName = "FP_Lookpad";
    static constexpr std::string_view TutorialName = "Tutorial";

    static void SetUpStartupScene();
    static void SetUpGameScene();
    /// Part of the game scene; alone for tests of the walk.
    static void SetUpCharacter();
    static void SetUpCameraRig();
    /// The scope overlay and the unscoped view's buttons; after the camera rig, which holds it.
    static void SetUpScopeOverlay();
    /// The invisible full-screen look pad with the input reader.
    static void SetUpLookPad();
    /// Level 1's lesson: the hand, the drag path and the caption; after the scope overlay.
    static void SetUpTutorial();
};

} // namespace Kestrine
