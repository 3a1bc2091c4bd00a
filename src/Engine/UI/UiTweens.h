#pragma once
// Ready-made tweens of widget state. Each tween has the component as its target (Tweens::Kill on
// it stops them) and is linked to the component's lifetime, so destroying the component or its
// object ends the tween without anything being called again. A null component gives an empty
// handle. Main thread only.

#include <glm/glm.hpp>

#include "Engine/Math/Color.h"
#include "Engine/Tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;

class UiTweens {
public:
    static Tween Fade(CanvasGroup* group, float endAlpha, double duration);
    /// The colour's alpha only (images, labels, rich labels).
    static Tween Fade(Graphic* graphic, float endAlpha, double duration);
    static Tween Fade(SpriteRenderer* sprite, float endAlpha, double duration);
    static Tween ToColor(Graphic* graphic, Color end, double duration);
    static Tween FillAmount(Image* image, float end, double duration);

    static Tween Scale(RectTransform* rect, glm::vec3 end, double duration);
    static Tween Scale(RectTransform* rect, float end, double duration) {
        return Scale(rect, glm::vec3(end), duration);
    }
    static Tween AnchorPos(RectTransform* rect, glm::vec2 end, double duration);
    static Tween SizeDelta(RectTransform* rect, glm::vec2 end, double duration);
    static Tween LocalMove(RectTransform* rect, glm::vec3 end, double duration);
    /// On the screen.
    static Tween Move(RectTransform* rect, glm::vec3 end, double duration);
    static Tween MoveY(RectTransform* rect, float endY, double duration);
    /// In-plane rotation, degrees.
    static Tween RotateZ(RectTransform* rect, float endDegrees, double duration);
};

} // namespace Engine
