#pragma once
// The root of an interface tree. Pointer hits are tested against the enabled root canvases from the
// one drawn last (highest sorting order; among equals, the one enabled last) to the first. A root
// canvas covers the screen: its RectTransform is stretched over it when the canvas awakes. Main
// thread only.

#include <cstddef>
#include <span>

#include "Engine/Core/Component.h"

namespace Engine {

class Canvas final : public Component {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    /// Enabled canvases in draw order (first drawn first); nested ones are drawn with their root.
    static std::span<Canvas* const> EnabledCanvases();
    /// True when no canvas sits on an object above this one.
    bool IsRoot() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
};

} // namespace Engine
