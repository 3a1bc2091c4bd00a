/*
 * Reads weapon, skin and dress records from JSON assets and keeps the player's choices and bought
 * flags as preferences. The record readers fetch fields through Int32Member and StringMember, so a
 * missing or mistyped field gives an empty result. CurrentWeapon goes the other way round: it
 * starts from stored ids, which must pass a name check before they become part of an asset path.
 */
#include "Meta/Armory/ArmoryBrain.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SafeName.h"

namespace Kestrine {

namespace {

/// The record's own value when it is a whole number within 32 bits.
std::optional<std::int32_t> Int32Member(const nlohmann::json& record, const char* name) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    auto found = record.find(name);
    // Also true for unsigned numbers. A value written as 5.0 is held as a float and is refused.
    if (found == record.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    // The parser holds non-negative integers as unsigned, so they are compared in that type before
    // narrowing: 2147483647 passes, 2147483648 gives nothing.
    if (found->is_number_unsigned()) {
        auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }
    auto value = found->get<std::int64_t>();
    // Reached by values held as signed: -2147483648 passes, -2147483649 gives nothing.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::string> StringMember(const nlohmann::json& record, const char* name) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    auto found = record.find(name);
    if (found == record.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

// The name starts a preference key ("Hat_astro" for the hat "astro"), so changing a string here
// would lose touch with flags already stored.
std::string_view DressTypeName(DressType type) {
    switch (type) {
    case DressType::Hat:
        return "Hat";
    case DressType::Top:
        return "Top";
    case DressType::Bottom:
        return "Bottom";
    }
    return "";
}

// Skins and dresses share this suffix and format: skin "default" of weapon "sniper" is stored
// under "sniper_default_isBuyed".
void StoreBuyed(const std::string& saveKeyName, bool value) {
    Engine::Preferences::SetInt(saveKeyName + std::string(ArmoryBrain::IsBuyedSuffix), value ? 1 : 0);
}

} // namespace

void WeaponSkinSO::IsBuyed(bool value) const {
    StoreBuyed(SaveKeyName(), value);
}

std::string DressesSO::SaveKeyName() const {
    return std::string(DressTypeName(dressType)) + "_" + dressID;
}

void DressesSO::IsBuyed(bool value) const {
    StoreBuyed(SaveKeyName(), value);
}

// The key uses this weapon's id, not the one in the skin, so the caller must pass a skin of this
// weapon. CurrentWeapon reads the same key back.
void WeaponSO::SetCurrentSkin(const WeaponSkinSO& skin) {
    Engine::Preferences::SetString(weaponID + std::string(ArmoryBrain::CurrentSkinSuffix), skin.skinID);
    CurrentSkin = skin;
}

// Only the id is stored and dressType is not looked at, here and in the two methods below, so the
// caller must choose the method that fits the piece.
void ArmoryBrain::CurrentHat(const DressesSO& dress) {
    Engine::Preferences::SetString(CurrentHatKey, dress.dressID);
}

void ArmoryBrain::CurrentTop(const DressesSO& dress) {
    Engine::Preferences::SetString(CurrentTopKey, dress.dressID);
}

void ArmoryBrain::CurrentBottom(const DressesSO& dress) {
    Engine::Preferences::SetString(CurrentBottomKey, dress.dressID);
}

// Follows two records: the skin's own, then the weapon record its "weapon" path names, which
// supplies weaponID. If either record or a needed field is missing, there is no skin.
std::optional<WeaponSkinSO> ArmoryBrain::WeaponSkin(const std::string& resourcePath) {
    auto record = Engine::Assets::FindJson(resourcePath);
    if (!record) {
        return std::nullopt;
    }
    auto skinId = StringMember(*record, "skinID");
    auto weaponPath = StringMember(*record, "weapon");
    auto magazine = Int32Member(*record, "magazine");
    if (!skinId || !weaponPath || !magazine) {
        return std::nullopt;
    }
    auto weapon = Engine::Assets::FindJson(*weaponPath);
    auto weaponId = weapon ? StringMember(*weapon, "weaponID") : std::nullopt;
    if (!weaponId) {
        return std::nullopt;
    }
    return WeaponSkinSO{*skinId, *magazine, *weaponId};
}

std::optional<DressesSO> ArmoryBrain::Dress(const std::string& resourcePath) {
    auto record = Engine::Assets::FindJson(resourcePath);
    if (!record) {
        return std::nullopt;
    }
    auto dressId = StringMember(*record, "dressID");
    auto type = Int32Member(*record, "dressType");
    if (!dressId || !type) {
        return std::nullopt;
    }
    // DressType has a fixed underlying type, so casting a 32-bit value that names no enumerator is
    // still well defined.
    return DressesSO{*dressId, static_cast<DressType>(*type)};
}

// With no preferences stored this looks up "Weapons/sniper" and then "Weapons/sniper/default". A
// bad weapon id or missing weapon record gives nothing, while trouble with the skin alone still
// gives the weapon, with CurrentSkin empty.
std::optional<WeaponSO> ArmoryBrain::CurrentWeapon() {
    std::string weaponId = Engine::Preferences::GetString(CurrentWeaponKey, DefaultWeapon);
    // Preference values choose a record, so they must stay a single name inside the folder.
    if (!Engine::IsSafeFileName(weaponId)) {
        return std::nullopt;
    }
    if (!Engine::Assets::FindJson(std::string(WeaponsFolder) + weaponId)) {
        return std::nullopt;
    }
    WeaponSO weapon;
    weapon.weaponID = weaponId;
    std::string skinId = Engine::Preferences::GetString(weaponId + std::string(CurrentSkinSuffix), DefaultSkin);
    if (!Engine::IsSafeFileName(skinId)) {
        return weapon;
    }
    auto skin = Engine::Assets::FindJson(std::string(WeaponsFolder) + weaponId + "/" + skinId);
    if (!skin) {
        return weapon;
    }
    if (auto magazine = Int32Member(*skin, "magazine")) {
        // The ids are the ones that led to the record; its own "skinID" is not read here.
        weapon.CurrentSkin = WeaponSkinSO{skinId, *magazine, weaponId};
    }
    return weapon;
}

} // namespace Kestrine
