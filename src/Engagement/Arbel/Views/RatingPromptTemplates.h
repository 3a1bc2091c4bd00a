#pragma once
// The rating prompts' templates, as prototypes: the starred prompt (the shipped configuration's
// template) and the simple three-button prompt. Each is a canvas drawn above the game's screens
// with a touch blocker behind a panel that holds the title, the message, (the five stars,) and the
// rate, ask-later and do-not-ask-again buttons. Their texts come from the localization module's
// language files (keys in TextKeys), in the player's language, with the language's font. The
// animator plays "Open" until the trigger "close", then "Close", whose end calls OnClosed; it runs
// on real time, so a paused game still closes the prompt.

#include <array>
#include <string_view>

namespace QuillmereGames::ArbelModule::Views {

class RatingPromptTemplates {
public:
    static constexpr std::string_view StarredPath = "Arbel/StarredRatingPrompt";
    static constexpr std::string_view SimplePath = "Arbel/SimpleRatingPrompt";
    /// Drawn above every screen of the game.
    static constexpr int SortingOrder = 900;
    /// Seconds of the closing animation.
    static constexpr float CloseSeconds = 0.3f;

    struct TextKeys {
        static constexpr std::string_view Title = "Rating_Title";
        static constexpr std::string_view Message = "Rating_Message";
        static constexpr std::string_view StarsMessage = "Rating_StarsMessage";
        static constexpr std::string_view Rate = "Rating_Rate";
        static constexpr std::string_view AskLater = "Rating_AskLater";
        static constexpr std::string_view DontAskAgain = "Rating_DontAskAgain";
    };
    /// Every key the templates look up.
    static constexpr std::array<std::string_view, 6> AllTextKeys{TextKeys::Title,        TextKeys::Message,
                                                                 TextKeys::StarsMessage, TextKeys::Rate,
                                                                 TextKeys::AskLater,     TextKeys::DontAskAgain};

    /// Registers both templates (again, after a process reset).
    static void Register();
};

} // namespace QuillmereGames::ArbelModule::Views
