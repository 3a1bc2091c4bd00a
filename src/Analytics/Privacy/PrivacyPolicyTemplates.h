#pragma once
// The two popup templates of the privacy module, as prototypes: a portrait layout for screens that
// are not wider than tall and a wide one. Both carry a PrivacyPolicyView on their root (a canvas
// drawn above the game's screens) with a touch blocker behind the panel, a title, the markdown
// body, a close button, and an animator that plays "Open" and, on the trigger "close", "Close",
// whose end calls OnClosed. The animations run on real time, so a paused game still closes them.

#include <string_view>

namespace QuillmereGames::PrivacyPolicyPopup {

class PrivacyPolicyTemplates {
public:
    static constexpr std::string_view PortraitPath = "PrivacyPolicy/PrivacyPolicyViewPortrait";
    static constexpr std::string_view WidePath = "PrivacyPolicy/PrivacyPolicyViewWide";
    /// Drawn above every screen of the game.
    static constexpr int SortingOrder = 1000;
    /// Seconds of the opening and of the closing animation.
    static constexpr float OpenSeconds = 0.25f;
    static constexpr float CloseSeconds = 0.25f;

    /// Registers both templates (again, after a process reset).
    static void Register();
};

} // namespace QuillmereGames::PrivacyPolicyPopup
