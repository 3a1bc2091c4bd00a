#pragma once
// A species record ("AnimalData/AnimalData_" + species): its pictures and trophy.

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
