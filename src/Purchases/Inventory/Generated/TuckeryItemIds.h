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
    static constexpr std::string_view SubsWeekly = "com.fernhollow.longshot.subs.weekly";
    static constexpr std::string_view Bullseyeoffer = "com.fernhollow.longshot.bullseyeoffer";
    // The ownership items of the coin-pack products (each counts the purchases of its pack).
    static constexpr std::string_view StoreCoinpack1 = "com.fernhollow.longshot.coinpack1";
    static constexpr std::string_view StoreCoinpack2 = "com.fernhollow.longshot.coinpack2";
    static constexpr std::string_view StoreCoinpack3 = "com.fernhollow.longshot.coinpack3";
    static constexpr std::string_view StoreCoinpack4 = "com.fernhollow.longshot.coinpack4";
    static constexpr std::string_view StoreCoinpack5 = "com.fernhollow.longshot.coinpack5";

    /// Every id above, in this order.
    static constexpr std::array<std::string_view, 19> All{
        Astrobot,       Astrohat,       Astrotop,       Coinpack1,      Coinpack2,     Coinpack3,  Coinpack4,
        Coinpack5,      Helmet,         Militarybot,    Militarytop,    Noads,         SubsWeekly, Bullseyeoffer,
        StoreCoinpack1, StoreCoinpack2, StoreCoinpack3, StoreCoinpack4, StoreCoinpack5};
};

} // namespace QuillmereGames::TuckeryModule::Generated
