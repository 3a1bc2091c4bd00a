#pragma once
// Helpers the game's scene components share.

namespace Kestrine {

class GameUtilities {
public:
    /// True when some interface element under the primary pointer's position lies on the layer
    /// "UI", so that a touch meant for a button does not also fire the rifle. Elements on other
    /// layers (a plain picture) do not count. Main thread.
    static bool IsPointerOverUIObject();
};

} // namespace Kestrine
