#pragma once
// The placement of an interface object inside its parent's rectangle: anchors (fractions of the
// parent's rectangle), a pivot (fraction of the object's own rectangle), the anchored position of
// the pivot relative to the anchors, a size delta added to the anchored span, plus local scale and
// an in-plane rotation (degrees about the view axis). The parent's rectangle is that of the nearest
// ancestor with a RectTransform; an object without one is the screen (origin bottom left). Nothing
// is cached: every placement is worked out from the fields when asked, so fields may be written
// directly (tweens do). Sibling order and active flags are those of the object.
//
// Widgets find their RectTransform through RectTransform::Of; CreateUIObject makes an object that
// has one. Main thread only.

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/Rect.h"

namespace Engine {

class CanvasGroup;
class Graphic;

/// A 2D affine placement: world = linear * local + translation.
struct Placement2D {
    glm::mat2 linear{1.0f};
    glm::vec2 translation{0.0f};

    glm::vec2 Apply(glm::vec2 local) const { return linear * local + translation; }
    Placement2D Then(const Placement2D& child) const {
        return Placement2D{linear * child.linear, linear * child.translation + translation};
    }
    /// The local point that maps to `world`; false when the placement is degenerate (scale 0).
    bool Inverse(glm::vec2 world, glm::vec2& local) const;
};

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    float localZ = 0.0f;
    glm::vec3 localScale{1.0f, 1.0f, 1.0f};
    float localRotationZ = 0.0f;

    /// The object's RectTransform, or null.
    static RectTransform* Of(const Object* object);

    /// The object's own rectangle in its local space (the pivot at the origin).
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().size; }
    /// The rectangle the anchors refer to, in the parent's local space.
    Rect ParentRect() const;
    /// The nearest ancestor's RectTransform (the parent rectangle's owner), or null for the screen.
    RectTransform* ParentRectTransform() const;

    /// The pivot's position in the parent's local space (screen space for a root).
    glm::vec3 LocalPosition() const;
    /// Moves the object so that its pivot sits at `position` (the anchored position follows).
    void SetLocalPosition(glm::vec3 position);

    /// Local space to screen space (2D; z is carried separately).
    Placement2D LocalToWorld() const;
    /// Position of the pivot on the screen, with the summed z.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    /// In-plane rotation and scale as seen on the screen.
    float RotationZ() const;
    glm::vec2 LossyScale() const;
    /// Corners on the screen: bottom left, top left, top right, bottom right.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    /// Distances of the lower-left and upper-right corners from their anchors.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    /// Anchors (0,0)-(1,1), no offsets: covers the parent.
    void Stretch();

    /// Moves the object under `parent` (null: to the root), keeping its place on the screen
    /// (position, rotation, scale) or its local values. False when the object refuses the parent.
    bool SetParent(Object* parent, bool worldPositionStays = true);

    /// The placement of a child whose parent rectangle is `parentRect` (in the parent's space).
    Placement2D LocalPlacement(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;

    Graphic* GetGraphic() const { return graphic_; }
    CanvasGroup* GetCanvasGroup() const { return canvasGroup_; }

private:
    friend class Graphic;
    friend class CanvasGroup;

    Graphic* graphic_ = nullptr;
    CanvasGroup* canvasGroup_ = nullptr;
};

/// A new object under `parent`, on the layer "UI", with a RectTransform as its first component.
Object* CreateUIObject(std::string name, Object* parent = nullptr);
/// A new UI object under `parent` that fills the box between its anchors exactly: no size or
/// offset of its own, so it follows its parent's rectangle.
Object* CreateAnchoredUIObject(std::string name, Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax);

} // namespace Engine
