#pragma once
// The base of every visible interface element: a colour, an optional material and whether it
// catches pointer hits (raycast target). One graphic per object; it needs a RectTransform and adds
// one when the object has none. Nothing is drawn: the state is what tests and the command read. Main thread only.

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Math/Color.h"

namespace Engine {

class Material;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    /// Null: the interface's default look.
    std::shared_ptr<Material> material;

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    RectTransform* GetRectTransform() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Handle<RectTransform> registeredWith_;
};

} // namespace Engine
