#pragma once
// Routines for code that is not an engine object, and four per-frame scale and fade routines.
//
// Start runs a routine on the CoroutineManager object (made on first use); its first step runs
// inside the call. Stop ends it. The scale and fade routines step once a frame: the first step
// shows the element's value as it is, each later step moves it towards the target by the frame's
// game time over `duration`, and the last step sets the target exactly. A routine whose element is
// an engine object ends when that object goes. Main thread only.

#include <glm/vec3.hpp>

#include "Engine/Core/Routine.h"
#include "Engine/Math/Color.h"

namespace Engine {
class Graphic;
class RectTransform;
} // namespace Engine

namespace QuillmereGames::Coroutines {

/// Anything else with a scale on three axes.
class IScaleTarget {
public:
    virtual ~IScaleTarget() = default;
    virtual glm::vec3 LocalScale() const = 0;
    virtual void SetLocalScale(const glm::vec3& scale) = 0;
};

/// Anything else with a colour.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Engine::Color GetColor() const = 0;
    virtual void SetColor(const Engine::Color& color) = 0;
};

namespace Extensions {

/// Runs `routine` on the routine host; an empty handle when the host is gone (the application is
/// shutting down) or the routine is empty.
Engine::RoutineHandle Start(Engine::Routine routine);
/// Stops a routine started by Start; other handles are ignored.
void Stop(Engine::RoutineHandle handle);

/// From the transform's local scale to (1, 1, 1).
Engine::Routine ScaleIn(Engine::RectTransform& transform, float duration);
/// From the transform's local scale to (0, 0, 0).
Engine::Routine ScaleOut(Engine::RectTransform& transform, float duration);
/// From the image's colour to the same colour with alpha 1 (any widget with a colour).
Engine::Routine FadeIn(Engine::Graphic& image, float duration);
/// From the image's colour to the same colour with alpha 0.
Engine::Routine FadeOut(Engine::Graphic& image, float duration);

Engine::Routine ScaleIn(IScaleTarget& transform, float duration);
Engine::Routine ScaleOut(IScaleTarget& transform, float duration);
Engine::Routine FadeIn(IColorTarget& image, float duration);
Engine::Routine FadeOut(IColorTarget& image, float duration);

} // namespace Extensions

} // namespace QuillmereGames::Coroutines
