/*
 * Turns the anchor, pivot, offset, scale and rotation fields into rectangles and screen
 * placements, and turns screen placements back into fields. Questions about the screen go through
 * Resolve, which recurses to the topmost RectTransform and composes placements on the way back
 * down. Setters that take a position or offset compute the present value first and add the
 * difference to the fields. SetParent is the exception: it captures the screen placement, moves
 * the object, then rebuilds the fields for the new parent. Because results are derived on request,
 * a changed ancestor or screen size shows in the next query.
 */
#include "Engine/UI/RectTransform.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "Engine/Core/Layers.h"
#include "Engine/UI/Screen.h"

namespace Engine {

namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float RadiansToDegrees = 180.0f / std::numbers::pi_v<float>;

// Scales first, then rotates counter-clockwise; the two vectors are the columns, that is, the
// images of the x and y axes. With 90 degrees and scale (2, 1), local (1, 0) lands on (0, 2).
glm::mat2 RotationScale(float degrees, glm::vec2 scale) {
    const float radians = degrees * DegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return glm::mat2(glm::vec2(c * scale.x, s * scale.x), glm::vec2(-s * scale.y, c * scale.y));
}

// Works out the screen placement, the own rectangle and the summed z of `rt` in one walk up.
void Resolve(const RectTransform& rt, Placement2D& world, Rect& rect, float& z) {
    // These starting values serve a root: the screen as parent rectangle, an identity placement
    // and z 0. When a parent exists, the recursive call overwrites all three.
    Rect parentRect{glm::vec2(0.0f), Screen::Size()};
    Placement2D parentWorld;
    float parentZ = 0.0f;
    if (const RectTransform* parent = rt.ParentRectTransform()) {
        Resolve(*parent, parentWorld, parentRect, parentZ);
    }
    rect = rt.RectIn(parentRect);
    // Parent on the left: a point goes through the child's placement first, then the parent's.
    world = parentWorld.Then(rt.LocalPlacement(parentRect));
    z = parentZ + rt.localZ;
}

} // namespace

bool Placement2D::Inverse(glm::vec2 world, glm::vec2& local) const {
    const float det = linear[0][0] * linear[1][1] - linear[1][0] * linear[0][1];
    // Written as a negated "greater than" so that a NaN determinant is refused along with one near
    // zero. On refusal `local` is left unwritten, so callers must check the result before reading
    // it.
    if (!(std::abs(det) > 1e-12f)) {
        return false;
    }
    local = glm::inverse(linear) * (world - translation);
    return true;
}

RectTransform* RectTransform::Of(const Object* object) {
    if (object == nullptr) {
        return nullptr;
    }
    // The UI factory puts it first; looking there first keeps the hit test cheap.
    if (object->ComponentCount() > 0) {
        // A component waiting to be destroyed does not count here; the search then falls to
        // GetComponent.
        if (auto* first = dynamic_cast<RectTransform*>(object->GetComponentAt(0));
            first != nullptr && !first->IsPendingDestroy()) {
            return first;
        }
    }
    return object->GetComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Object* object = GetObject();
    if (object == nullptr) {
        return nullptr;
    }
    // Ancestors without a RectTransform are stepped over, so they contribute neither a rectangle
    // nor a placement.
    for (const Object* at = object->Parent(); at != nullptr; at = at->Parent()) {
        if (RectTransform* found = Of(at)) {
            return found;
        }
    }
    return nullptr;
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    // The anchors' span plus sizeDelta. For a parent 200 wide, anchors 0.25 to 0.75 and sizeDelta
    // 20, the width is 100 + 20 = 120; with pivot 0.5 the rectangle runs from -60 to 60.
    const glm::vec2 size = parentRect.size * (anchorMax - anchorMin) + sizeDelta;
    return Rect{-pivot * size, size};
}

Placement2D RectTransform::LocalPlacement(const Rect& parentRect) const {
    // The pivot also picks the reference point between the two anchors. In a parent running from
    // -100 to 100, anchors 0.25 and 0.75 with pivot 0.5 give -100 + 200 * 0.5 = 0, and
    // anchoredPosition is added to that.
    const glm::vec2 anchorReference = parentRect.min + parentRect.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    return Placement2D{RotationScale(localRotationZ, glm::vec2(localScale)), anchorReference + anchoredPosition};
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = ParentRectTransform()) {
        return parent->GetRect();
    }
    return Rect{glm::vec2(0.0f), Screen::Size()};
}

Rect RectTransform::GetRect() const {
    return RectIn(ParentRect());
}

glm::vec3 RectTransform::LocalPosition() const {
    const glm::vec2 xy = LocalPlacement(ParentRect()).translation;
    return {xy.x, xy.y, localZ};
}

void RectTransform::SetLocalPosition(glm::vec3 position) {
    const glm::vec2 current = LocalPlacement(ParentRect()).translation;
    // The anchor reference is the same before and after, so shifting anchoredPosition by the
    // difference moves the pivot exactly that far, with no need to work the reference out.
    anchoredPosition += glm::vec2(position) - current;
    localZ = position.z;
}

Placement2D RectTransform::LocalToWorld() const {
    Placement2D world;
    Rect rect;
    float z = 0.0f;
    Resolve(*this, world, rect, z);
    return world;
}

glm::vec3 RectTransform::Position() const {
    Placement2D world;
    Rect rect;
    float z = 0.0f;
    Resolve(*this, world, rect, z);
    return {world.translation.x, world.translation.y, z};
}

void RectTransform::SetPosition(glm::vec3 position) {
    Placement2D parentWorld;
    float parentZ = 0.0f;
    if (const RectTransform* parent = ParentRectTransform()) {
        Rect rect;
        Resolve(*parent, parentWorld, rect, parentZ);
    }
    // The parent's placement is undone first because SetLocalPosition expects parent space. For a
    // root the placement is still the identity, so screen and local coordinates agree.
    glm::vec2 local;
    if (!parentWorld.Inverse(glm::vec2(position), local)) {
        return; // a parent scaled to nothing: no local position shows there
    }
    SetLocalPosition({local.x, local.y, position.z - parentZ});
}

float RectTransform::RotationZ() const {
    const glm::mat2 linear = LocalToWorld().linear;
    return std::atan2(linear[0][1], linear[0][0]) * RadiansToDegrees;
}

glm::vec2 RectTransform::LossyScale() const {
    const glm::mat2 linear = LocalToWorld().linear;
    const float det = linear[0][0] * linear[1][1] - linear[1][0] * linear[0][1];
    const float sx = glm::length(linear[0]);
    // A negative determinant means the placement mirrors; column lengths cannot show that, so the
    // sign is put on x by convention, as SetParent does.
    return {det < 0.0f ? -sx : sx, glm::length(linear[1])};
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    Placement2D world;
    Rect rect;
    float z = 0.0f;
    Resolve(*this, world, rect, z);
    const glm::vec2 lo = rect.min;
    const glm::vec2 hi = rect.Max();
    return {world.Apply(lo), world.Apply({lo.x, hi.y}), world.Apply(hi), world.Apply({hi.x, lo.y})};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    Placement2D world;
    Rect rect;
    float z = 0.0f;
    Resolve(*this, world, rect, z);
    // The point is taken into local space, where the rectangle is axis-aligned, so rotated and
    // scaled objects are tested exactly. Points on the edges count as inside; an object scaled to
    // zero contains nothing.
    glm::vec2 local;
    return world.Inverse(screenPoint, local) && rect.Contains(local);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // Moves the lower-left corner and leaves OffsetMax as it was. With pivot 0.5 and an offset of
    // 10, the size shrinks by 10 and the pivot moves by 5, so the upper-right corner stays put.
    const glm::vec2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    // The mirror case of SetOffsetMin: the position moves by the pivot's share of the growth,
    // which keeps OffsetMin unchanged.
    const glm::vec2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

// Pivot, scale and rotation are left alone, so the parent is covered exactly only with unit scale
// and no rotation.
void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    anchoredPosition = glm::vec2(0.0f);
}

bool RectTransform::SetParent(Object* parent, bool worldPositionStays) {
    Object* object = GetObject();
    if (object == nullptr) {
        return false;
    }
    Placement2D world;
    Rect rect;
    float z = 0.0f;
    // This has to happen before the move, since the placement depends on the ancestors the object
    // is about to leave.
    if (worldPositionStays) {
        Resolve(*this, world, rect, z);
    }
    if (!object->SetParent(parent, worldPositionStays)) {
        return false;
    }
    if (!worldPositionStays) {
        return true;
    }
    Placement2D parentWorld;
    Rect parentRect{glm::vec2(0.0f), Screen::Size()};
    float parentZ = 0.0f;
    if (const RectTransform* newParent = ParentRectTransform()) {
        Resolve(*newParent, parentWorld, parentRect, parentZ);
    }
    const float det =
        parentWorld.linear[0][0] * parentWorld.linear[1][1] - parentWorld.linear[1][0] * parentWorld.linear[0][1];
    if (!(std::abs(det) > 1e-12f)) {
        return true; // nothing under a parent scaled to zero can keep a place on the screen
    }
    const glm::mat2 inverse = glm::inverse(parentWorld.linear);
    // The new parent's placement times this local one must give back the old screen placement,
    // hence the inverse on the left.
    const glm::mat2 local = inverse * world.linear;
    const glm::vec2 translation = inverse * (world.translation - parentWorld.translation);
    // A mirrored result is stored as a negative x scale, and the first column is flipped back
    // before the angle is read. Columns (-2, 0) and (0, 1) have determinant -2, so they become
    // scale (-2, 1) with rotation 0 instead of 180 degrees.
    const float localDet = local[0][0] * local[1][1] - local[1][0] * local[0][1];
    const float sx = glm::length(local[0]);
    localScale.x = localDet < 0.0f ? -sx : sx;
    localScale.y = glm::length(local[1]);
    localRotationZ =
        std::atan2(local[0][1] * (localDet < 0.0f ? -1.0f : 1.0f), local[0][0] * (localDet < 0.0f ? -1.0f : 1.0f)) *
        RadiansToDegrees;
    // The same formula as in LocalPlacement, solved for anchoredPosition; the two must change
    // together or a reparented object will jump.
    const glm::vec2 anchorReference = parentRect.min + parentRect.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    anchoredPosition = translation - anchorReference;
    localZ = z - parentZ;
    return true;
}

Object* CreateUIObject(std::string name, Object* parent) {
    Object* object = Object::Create(std::move(name), parent);
    if (object != nullptr) {
        object->SetLayer(Layers::UI);
        // Added before any other component, so that Of finds it at index 0 without a search.
        object->AddComponent<RectTransform>();
    }
    return object;
}

Object* CreateAnchoredUIObject(std::string name, Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    Object* object = CreateUIObject(std::move(name), parent);
    if (object == nullptr) {
        return nullptr;
    }
    RectTransform* rect = RectTransform::Of(object);
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    // A fresh RectTransform has a sizeDelta of 100 by 100, which would make the object larger than
    // its anchor box.
    rect->sizeDelta = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(0.0f);
    return object;
}

} // namespace Engine
