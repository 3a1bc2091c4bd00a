#pragma once
// Stand-in for the armory until the meta game is built: the player's current weapon and its current
// skin, read from the "Weapons" records ("Weapons/<weapon id>" and "Weapons/<weapon id>/<skin id>")
// as the preferences "currentWeapon" (default "sniper") and "<weapon id>_currentSkin" (default
// "default") name them. Its issue replaces it in place.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrine {

/// A weapon skin as the level reads it.
struct WeaponSkinSO {
    std::string skinID;
    /// The level's bullets.
    std::int32_t magazine = 0;
};

/// A weapon with the skin the player has chosen for it.
struct WeaponSO {
    std::string weaponID;
    /// Null when the chosen skin has no record (or a record without a 32-bit magazine).
    std::optional<WeaponSkinSO> CurrentSkin;
};

class ArmoryBrain {
public:
    static constexpr std::string_view CurrentWeaponKey = "currentWeapon";
    static constexpr std::string_view DefaultWeapon = "sniper";
    static constexpr std::string_view CurrentSkinSuffix = "_currentSkin";
    static constexpr std::string_view DefaultSkin = "default";
    static constexpr std::string_view WeaponsFolder = "Weapons/";

    /// The current weapon, or nothing when its record is missing.
    static std::optional<WeaponSO> CurrentWeapon();
};

} // namespace Kestrine
