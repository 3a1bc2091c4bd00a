#pragma once
// Stand-in for the armory until the meta game is built: the player's current weapon and its current
// skin, read from the "Weapons" records ("Weapons/<weapon id>" and "Weapons/<weapon id>/<skin id>")
// as the preferences "currentWeapon" (default "sniper") and "<weapon id>_currentSkin" (default
// "default") name them; the current outfit pieces and the bought flags as preferences; the skin and
// dress records a purchase names. Its issue replaces it in place.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrine {

enum class DressType : std::int32_t { Hat = 0, Top = 1, Bottom = 2 };

/// A weapon skin as the level and the purchases read it.
struct WeaponSkinSO {
    std::string skinID;
    /// The level's bullets.
    std::int32_t magazine = 0;
    /// The weapon the skin belongs to.
    std::string weaponID;

    /// weapon id + "_" + skin id.
    std::string SaveKeyName() const { return weaponID + "_" + skinID; }
    /// Stored as 1 or 0 in SaveKeyName() + "_isBuyed".
    void IsBuyed(bool value) const;
};

/// An outfit piece ("Dresses/" + type + "/" + name).
struct DressesSO {
    std::string dressID;
    DressType dressType = DressType::Hat;

    /// The type's name + "_" + dress id.
    std::string SaveKeyName() const;
    /// Stored as 1 or 0 in SaveKeyName() + "_isBuyed".
    void IsBuyed(bool value) const;
};

/// A weapon with the skin the player has chosen for it.
struct WeaponSO {
    std::string weaponID;
    /// Null when the chosen skin has no record (or a record without a 32-bit magazine).
    std::optional<WeaponSkinSO> CurrentSkin;

    /// Makes `skin` this weapon's chosen skin ("<weapon id>_currentSkin").
    void SetCurrentSkin(const WeaponSkinSO& skin);
};

class ArmoryBrain {
public:
    static constexpr std::string_view CurrentWeaponKey = "currentWeapon";
    static constexpr std::string_view DefaultWeapon = "sniper";
    static constexpr std::string_view CurrentSkinSuffix = "_currentSkin";
    static constexpr std::string_view DefaultSkin = "default";
    static constexpr std::string_view WeaponsFolder = "Weapons/";
    static constexpr std::string_view CurrentHatKey = "currentHat";
    static constexpr std::string_view CurrentTopKey = "currentTop";
    static constexpr std::string_view CurrentBottomKey = "currentBottom";
    static constexpr std::string_view IsBuyedSuffix = "_isBuyed";

    /// The current weapon, or nothing when its record is missing.
    static std::optional<WeaponSO> CurrentWeapon();
    /// Store the dress id as the current piece of its kind.
    static void CurrentHat(const DressesSO& dress);
    static void CurrentTop(const DressesSO& dress);
    static void CurrentBottom(const DressesSO& dress);

    /// The skin record at a resource path ("Weapons/sniper/default"), or nothing when it is missing
    /// or malformed.
    static std::optional<WeaponSkinSO> WeaponSkin(const std::string& resourcePath);
    /// The dress record at a resource path ("Dresses/Hat/astro"), or nothing when it is missing or
    /// malformed; a type value outside Hat, Top and Bottom is kept as it is.
    static std::optional<DressesSO> Dress(const std::string& resourcePath);
};

} // namespace Kestrine
