#pragma once
// What the store says about a product: its title, description and price in the player's currency.
// A product's authored metadata serves until its purchasing service replaces it with the store's.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace QuillmereGames::TradwellModule {

class Metadata {
public:
    Metadata() = default;
    Metadata(std::string title, std::string description, float price, std::string isoCurrencyCode,
             std::string localizedPriceString);

    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    /// The price in the local currency.
    float Price() const { return price; }
    const std::string& IsoCurrencyCode() const { return isoCurrencyCode; }
    /// The store's display text of the price ("$0.99").
    const std::string& LocalizedPriceString() const { return localizedPriceString; }
    /// The price and the currency code: "0.99 USD".
    std::string LocalizedPriceStringWithNoCurrencySymbol() const;

    /// The authoring check of a title: not empty or blank, and longer than 2 characters.
    static bool ValidateTitle(std::string_view inputTitle);

    std::string title;
    std::string description;
    float price = 0.0f;
    std::string isoCurrencyCode;
    std::string localizedPriceString;
};

/// Reads "title", "description", "isoCurrencyCode", "localizedPriceString" (texts) and "price" (a
/// finite number); an absent key keeps the empty value, anything else makes the asset unreadable.
void from_json(const nlohmann::json& json, Metadata& metadata);

} // namespace QuillmereGames::TradwellModule
