#pragma once
// The ids of the game's inventory items, as the item database (content/Config/TuckeryConfig.json)
// lists them. The content tests hold the two lists equal.

#include <array>
#include <string_view>

namespace QuillmereGames::TuckeryModule::Generated {

struct TuckeryItemIds {
    static constexpr std::string_view Astrobot = "astrobot";
    static constexpr std::string_view Astrohat = "astrohat";
    static constexpr std::string_view Astrotop = "astrotop";
    static constexpr std::string_view Coinpack1 = "coinpack1";
    static constexpr std::string_view Coinpack2 = "coinpack2";
    static constexpr std::string_view Coinpack3 = "coinpack3";
    static constexpr std::string_view Coinpack4 = "coinpack4";
    static constexpr std::string_view Coinpack5 = "coinpack5";
    static constexpr std::string_view Helmet = "helmet";
    static constexpr std::string_view Militarybot = "militarybot";
    static constexpr std::string_view Militarytop = "militarytop";
    static constexpr std::string_view Noads = "com.fernhollow.longshot.noads";

    /// Every id above, in this order.
    static constexpr std::array<std::string_view, 12> All{Astrobot,  Astrohat,    Astrotop,    Coinpack1,
                                                          Coinpack2, Coinpack3,   Coinpack4,   Coinpack5,
                                                          Helmet,    Militarybot, Militarytop, Noads};
};

} // namespace QuillmereGames::TuckeryModule::Generated
