#pragma once
// Pointer input for the interface. The app or a test reports pointer downs, moves and ups at screen
// positions (pixels, origin bottom left); each report is hit-tested and dispatched at once, inside
// the call: enter and exit as the hovered object changes, down, up and click (press and release on
// the same click handler), and drags once the pointer has moved the drag threshold (begin, drag,
// end; a drag taken by another object than the press cancels the click). Pointer 0 also holds the
// Mouse0 key of Input, so frame code sees the press in the next frame.
//
// The hit test walks the root canvases from the one drawn last and, inside each, the hierarchy in
// reverse draw order (later siblings and children above their parents); the first graphic that is
// a raycast target, enabled, on an active object, not under a canvas group that stops raycasts,
// and whose rectangle holds the point takes the hit. It costs one pass over the interface objects
// and allocates nothing. Main thread only.

#include <vector>

#include <glm/glm.hpp>

#include "Engine/UI/PointerEventData.h"

namespace Engine {

class Graphic;

class EventSystem {
public:
    static constexpr int MaxPointers = 10;
    static constexpr float DefaultDragThreshold = 10.0f;

    /// The graphic that takes a hit at `screenPosition`, or null.
    static Graphic* Raycast(glm::vec2 screenPosition);
    /// Every graphic that could take a hit at `screenPosition`, the one Raycast gives first, then
    /// the ones below it in reverse draw order. Allocates the list.
    static std::vector<Graphic*> RaycastAll(glm::vec2 screenPosition);

    /// True when the press landed on the interface (it is the interface's, not the game's).
    /// Pointer ids outside 0..MaxPointers-1 are refused (false), and so are ids other than 0 while
    /// multi-touch is off (Input::MultiTouchEnabled); moves and ups of such pointers are ignored. A down for a pointer
    /// that is already down first releases it where it is.
    static bool PointerDown(glm::vec2 screenPosition, int pointerId = 0);
    static void PointerMove(glm::vec2 screenPosition, int pointerId = 0);
    static void PointerUp(glm::vec2 screenPosition, int pointerId = 0);
    /// Down and up at one position; true when the interface took it.
    static bool Tap(glm::vec2 screenPosition, int pointerId = 0);
    /// Down at `from`, moves in `steps` equal steps to `to`, up there.
    static void Drag(glm::vec2 from, glm::vec2 to, int steps = 4, int pointerId = 0);

    static bool IsPointerDown(int pointerId = 0);
    /// True while the pointer is over a graphic that takes hits (for a touch: while it is down).
    static bool IsPointerOverUI(int pointerId = 0);
    /// The pointer's state as the handlers see it; null for an unknown id.
    static const PointerEventData* Pointer(int pointerId = 0);

    static float DragThreshold();
    /// Pixels; negative or non-finite values are refused.
    static void SetDragThreshold(float pixels);
};

} // namespace Engine
