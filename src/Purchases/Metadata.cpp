#include "Purchases/Metadata.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::TradwellModule {

namespace {

using namespace ConfigValues;

constexpr std::string_view Owner = "Metadata";

/// Characters, not bytes: a UTF-8 continuation byte starts no character.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

} // namespace

Metadata::Metadata(std::string title, std::string description, float price, std::string isoCurrencyCode,
                   std::string localizedPriceString)
    : title(std::move(title)), description(std::move(description)), price(price),
      isoCurrencyCode(std::move(isoCurrencyCode)), localizedPriceString(std::move(localizedPriceString)) {}

std::string Metadata::LocalizedPriceStringWithNoCurrencySymbol() const {
    return Utilities::Format("{0} {1}", price, isoCurrencyCode);
}

bool Metadata::ValidateTitle(std::string_view inputTitle) {
    return !Utilities::IsBlank(inputTitle) && CharacterCount(inputTitle) > 2;
}

void from_json(const nlohmann::json& json, Metadata& metadata) {
    if (!json.is_object()) {
        WrongType(json, Owner, "metadata must be an object");
    }
    ReadField(json, "title", metadata.title, AsString, Owner, "title must be a text");
    ReadField(json, "description", metadata.description, AsString, Owner, "description must be a text");
    ReadField(json, "price", metadata.price, AsFloat, Owner, "price must be a number");
    ReadField(json, "isoCurrencyCode", metadata.isoCurrencyCode, AsString, Owner, "isoCurrencyCode must be a text");
    ReadField(json, "localizedPriceString", metadata.localizedPriceString, AsString, Owner,
              "localizedPriceString must be a text");
}

} // namespace QuillmereGames::TradwellModule
