#include "Meta/Armory/ArmoryBrain.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Storage/Preferences.h"

namespace Kestrine {

namespace {

/// The record's own value when it is a whole number within 32 bits.
std::optional<std::int32_t> Int32Member(const nlohmann::json& record, const char* name) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    auto found = record.find(name);
    if (found == record.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    if (found->is_number_unsigned()) {
        auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }
    auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::optional<WeaponSO> ArmoryBrain::CurrentWeapon() {
    std::string weaponId = Engine::Preferences::GetString(CurrentWeaponKey, DefaultWeapon);
    // Preference values choose a record, so they must stay a single name inside the folder.
    if (weaponId.empty() || weaponId.find('/') != std::string::npos || weaponId.find("..") != std::string::npos) {
        return std::nullopt;
    }
    if (!Engine::Assets::FindJson(std::string(WeaponsFolder) + weaponId)) {
        return std::nullopt;
    }
    WeaponSO weapon;
    weapon.weaponID = weaponId;
    std::string skinId = Engine::Preferences::GetString(weaponId + std::string(CurrentSkinSuffix), DefaultSkin);
    if (skinId.empty() || skinId.find('/') != std::string::npos || skinId.find("..") != std::string::npos) {
        return weapon;
    }
    auto skin = Engine::Assets::FindJson(std::string(WeaponsFolder) + weaponId + "/" + skinId);
    if (!skin) {
        return weapon;
    }
    if (auto magazine = Int32Member(*skin, "magazine")) {
        weapon.CurrentSkin = WeaponSkinSO{skinId, *magazine};
    }
    return weapon;
}

} // namespace Kestrine
