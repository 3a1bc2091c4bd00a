#pragma once
// The holder of the game scene's camera rig: the rendering camera and the four views (walking
// between stations, free look at a station, the scope, the shot). Declared here with the rig and
// the angle helpers the character's vertical look limits use; which view is live and how touch
// turns the aim come with the shot. A scene singleton (one per game scene). Main thread only.

#include <string_view>

#include "Engine/Core/Handle.h"
#include "Foundation/Modules/SingletonBehaviour.h"

namespace Engine {
class Camera;
class VirtualCamera;
} // namespace Engine

namespace Kestrine {

class CameraManager : public QuillmereGames::Utilities::SingletonBehaviour<CameraManager> {
public:
    static constexpr std::string_view ClassName = "CameraManager";

    Engine::Handle<Engine::Camera> mainCamera;
    Engine::Handle<Engine::VirtualCamera> moveCamera;
    Engine::Handle<Engine::VirtualCamera> aimCamera;
    Engine::Handle<Engine::VirtualCamera> characterCamera;
    Engine::Handle<Engine::VirtualCamera> shootCamera;
    /// Where a predator charging the player runs to.
    Engine::ObjectHandle attackTarget;

    /// `angle` wrapped into [-180, 180] degrees; non-finite angles read as 0.
    static float GetAngle(float angle);
    /// Wrapped as GetAngle, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
};

} // namespace Kestrine
