#pragma once
// Keys as the frame loop sees them. The app or a test sets key state between frames; the input
// phase at the start of the next frame latches it, so GetKeyDown/GetKeyUp hold for exactly that
// frame and are consumed after it. The system back key arrives as Escape. Main thread only.

#include <cstddef>

namespace Engine {

enum class KeyCode { Escape, Return, Space, Tab, Backspace, Mouse0, Mouse1, Count };

class Input {
public:
    /// A tap: the key goes down in the next frame and up in the frame after.
    static void PressKey(KeyCode key);
    /// Holds or releases the key from the next frame on.
    static void SetKey(KeyCode key, bool held);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    /// The system back key (Escape) tapped for the next frame.
    static void PressBackKey() { PressKey(KeyCode::Escape); }
    /// True during the frame in which the back key went down.
    static bool BackKeyPressed() { return GetKeyDown(KeyCode::Escape); }

    /// Whether touches beyond the first count (on by default). While off, the interface's event
    /// system takes pointer 0 only and ignores every other pointer's reports.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

namespace Detail {
/// The input phase: requested states become this frame's states.
void LatchInput();
/// After the frame: down and up edges are consumed.
void ConsumeInput();
void ResetInput();
} // namespace Detail

} // namespace Engine
