#pragma once
// The stored inventory: one entry per owned item, in the order the inventory created them. The
// inventory keeps it as one value ("inventory") of its encrypted store.

#include <string_view>
#include <tuple>
#include <vector>

#include "Foundation/Storage/StoredConvert.h"
#include "Purchases/Inventory/Models/InventoryEntry.h"

namespace QuillmereGames::TuckeryModule::Models {

struct InventoryPayload {
    std::vector<InventoryEntry> items;

    friend bool operator==(const InventoryPayload&, const InventoryPayload&) = default;
};

} // namespace QuillmereGames::TuckeryModule::Models

template <>
struct QuillmereGames::RecordLayout<QuillmereGames::TuckeryModule::Models::InventoryPayload> {
    using Payload = QuillmereGames::TuckeryModule::Models::InventoryPayload;
    static constexpr std::string_view Name = "QuillmereGames.TuckeryModule.Models.InventoryPayload";
    static constexpr std::string_view Library = "QuillmereGames.TuckeryModule";
    static constexpr auto Fields = std::make_tuple(Field("items", &Payload::items));
};
