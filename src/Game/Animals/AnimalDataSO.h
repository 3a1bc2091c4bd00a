#pragma once
// A species record ("AnimalData/AnimalData_" + species): its pictures and trophy, and the three
// values kept per species in the preferences (kills, unlocked, notification pending). Those are read
// from and written to the store on every access, never cached, so every holder sees the same values.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"
#include "Game/Animals/AnimalName.h"
#include "Game/Animals/Trophy.h"

namespace Kestrine {

struct AnimalDataSO {
    Kestrine::AnimalName AnimalName = Kestrine::AnimalName::Bear;
    Engine::ResourcePath AnimalImage;
    Engine::ResourcePath AnimalBorderlessImage;
    Engine::ResourcePath animalAlpha;
    Trophy trophy;

    bool operator==(const AnimalDataSO&) const = default;

    /// Kills of the species: "<species>_deathCount", default 0.
    std::int32_t DeathCount() const;
    void DeathCount(std::int32_t value) const;
    /// Unlocked in the trophy room: "<species>isAcquired"; only a stored 1 reads as true.
    bool isAcquired() const;
    void isAcquired(bool value) const;
    /// A trophy notification is pending: "<species>_trophyNotification"; only a stored 1 is true.
    bool canTrophyNotificationShow() const;
    void canTrophyNotificationShow(bool value) const;

    /// The preference key of a persisted value: the species name followed by `suffix`.
    std::string Key(const char* suffix) const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("AnimalName", self.AnimalName);
        visit("AnimalImage", self.AnimalImage);
        visit("AnimalBorderlessImage", self.AnimalBorderlessImage);
        visit("animalAlpha", self.animalAlpha);
        visit("trophy", self.trophy);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, AnimalDataSO& record);
void to_json(nlohmann::json& json, const AnimalDataSO& record);

} // namespace Kestrine
