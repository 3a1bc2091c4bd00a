#pragma once
// What kind of store product a product is. The numbers are stored in configuration assets and
// never change.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::TradwellModule {

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

constexpr auto EnumNameTable(ProductType) {
    return std::to_array<Utilities::EnumEntry<ProductType>>({{ProductType::Consumable, "Consumable"},
                                                             {ProductType::NonConsumable, "NonConsumable"},
                                                             {ProductType::Subscription, "Subscription"}});
}

/// Products that stay owned once bought (until they expire or are refunded).
constexpr bool IsOwnedType(ProductType type) {
    return type == ProductType::NonConsumable || type == ProductType::Subscription;
}

} // namespace QuillmereGames::TradwellModule
