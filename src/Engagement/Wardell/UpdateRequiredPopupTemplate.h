#pragma once
// The update popup's template, as a prototype: a canvas drawn above every screen with a touch
// blocker behind a panel that holds the title, the message and the three buttons (update for the
// forced popup; update and skip for the soft one). Its texts come from the localization module's
// language files (keys in TextKeys) with the language's font. The animator plays "Open" until the
// trigger "close", then "Close", on real time.

#include <array>
#include <string_view>

namespace QuillmereGames::WardellModule {

class UpdateRequiredPopupTemplate {
public:
    static constexpr std::string_view Path = "Wardell/UpdateRequiredPopup";
    /// Above the game's screens and the rating prompt.
    static constexpr int SortingOrder = 950;

    struct TextKeys {
        static constexpr std::string_view Title = "Update_Title";
        static constexpr std::string_view Message = "Update_Message";
        static constexpr std::string_view Update = "Update_Update";
        static constexpr std::string_view Skip = "Update_Skip";
    };
    static constexpr std::array<std::string_view, 4> AllTextKeys{TextKeys::Title, TextKeys::Message, TextKeys::Update,
                                                                 TextKeys::Skip};

    /// Registers the template (again, after a process reset).
    static void Register();
};

} // namespace QuillmereGames::WardellModule
