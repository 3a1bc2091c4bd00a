#pragma once
// How the grant of one delivered purchase ended. The purchasing service reads it
// (Tradwell::LastGrantOutcome) right after it raised Purchased and before it answers the store:
// only Granted lets it tell the store the purchase is complete; anything else leaves the purchase
// pending, so that the store delivers it again and it is granted then, once and whole.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::TradwellModule {

enum class GrantOutcome : std::int32_t {
    /// No purchase has been delivered in this run.
    None = 0,
    /// Every item due was added and the grant's one save reached storage; also a renewal and a
    /// consumable delivery whose transaction was granted before.
    Granted = 1,
    /// The delivery named no product.
    NoProduct = 2,
    /// The inventory was not ready; nothing changed.
    InventoryNotReady = 3,
    /// An item due could not be added; the grant was taken back.
    ItemNotAdded = 4,
    /// A grant participant failed; the grant was taken back.
    ParticipantFailed = 5,
    /// The grant's save did not reach storage; the grant was taken back.
    SaveFailed = 6,
};

constexpr auto EnumNameTable(GrantOutcome) {
    using O = GrantOutcome;
    return std::to_array<Utilities::EnumEntry<O>>({{O::None, "None"},
                                                   {O::Granted, "Granted"},
                                                   {O::NoProduct, "NoProduct"},
                                                   {O::InventoryNotReady, "InventoryNotReady"},
                                                   {O::ItemNotAdded, "ItemNotAdded"},
                                                   {O::ParticipantFailed, "ParticipantFailed"},
                                                   {O::SaveFailed, "SaveFailed"}});
}

} // namespace QuillmereGames::TradwellModule
