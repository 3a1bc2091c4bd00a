#pragma once
// Where the player-data store lives: in the engine's preference store, or in a file of the
// persistent data folder.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames {

enum class DataType : std::int32_t {
    /// One preference text.
    PlayerPrefs = 0,
    /// The file "playerData.cofferly" in the persistent data folder.
    PersistentData = 1,
};

constexpr auto EnumNameTable(DataType) {
    using Entry = Utilities::EnumEntry<DataType>;
    return std::to_array<Entry>({
        {DataType::PlayerPrefs, "PlayerPrefs"},
        {DataType::PersistentData, "PersistentData"},
    });
}

} // namespace QuillmereGames
