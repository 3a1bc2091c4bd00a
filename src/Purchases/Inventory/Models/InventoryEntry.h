/*
 * Defines the plain record that Tuckery::Write fills from the inventory map and
 * Tuckery::Initialize turns back into entries, with the layout that names its fields for storage.
 */
#pragma once
// The stored form of one owned item: its id and quantity.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "Foundation/Storage/RecordClasses.h"

namespace QuillmereGames::TuckeryModule::Models {

struct InventoryEntry {
    static constexpr std::string_view TextFormat = "item: {0}; quantity: {1}";

    std::string itemId;
    // Loaded without a check against the item's maximum, so a stored 10 stays 10 under a maximum
    // of 5 until AddItem clamps it.
    std::int32_t quantity = 0;

    /// "item: <id>; quantity: <quantity>".
    std::string ToString() const;

    // InventoryPayload's defaulted comparison needs this to compare its vector of entries.
    friend bool operator==(const InventoryEntry&, const InventoryEntry&) = default;
};

} // namespace QuillmereGames::TuckeryModule::Models

template <>
struct QuillmereGames::RecordLayout<QuillmereGames::TuckeryModule::Models::InventoryEntry> {
    using Entry = QuillmereGames::TuckeryModule::Models::InventoryEntry;
    static constexpr std::string_view Name = "QuillmereGames.TuckeryModule.Models.InventoryEntry";
    static constexpr std::string_view Library = "QuillmereGames.TuckeryModule";
    static constexpr auto Fields =
        std::make_tuple(Field("itemId", &Entry::itemId), Field("quantity", &Entry::quantity));
};
