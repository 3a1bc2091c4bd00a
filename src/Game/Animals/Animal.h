#pragma once
// The base of every animal of a level. Declared with the fields its level object sets (what kind of
// animal it is, how much life it has left, its model, bones and path); the animals' behaviour is
// built on it later.

#include <array>
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Json/AssetReference.h"
#include "Engine/Json/EnumNames.h"

namespace Kestrine {

class xRay;

enum class AnimalType : std::int32_t { PassiveAnimal = 0, MainAnimal = 1, FailAnimal = 2 };

class Animal : public Engine::Component {
public:
    /// The species tuning (an AnimalStats record).
    Engine::ResourcePath animalStats;
    /// Remaining life; the animal is dead at 0 or less.
    std::int32_t lifeCount = 1;
    bool isGolden = false;
    AnimalType animalType = AnimalType::PassiveAnimal;
    /// The model object carrying the navigation agent, the animation controller and the colliders.
    Engine::ObjectHandle animalGameObject;
    Engine::Handle<Kestrine::xRay> xRay;
    Engine::ObjectHandle animalRootBone;
    bool canContiniusMovement = false;
    std::vector<Engine::ObjectHandle> _targetMovePoints;
    bool _deathAfterCompletedPath = false;
    bool _rareAnimal = false;
    bool haveSpecialAnimation = false;
    bool isSaveTheGirlAnimal = false;
    std::int32_t specialAnimationLoopCount = 0;
    bool isBossAnimal = false;

    bool isDeath() const { return lifeCount <= 0; }

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("animalStats", self.animalStats);
        visit("lifeCount", self.lifeCount);
        visit("isGolden", self.isGolden);
        visit("animalType", self.animalType);
        visit("animalGameObject", self.animalGameObject);
        visit("xRay", self.xRay);
        visit("animalRootBone", self.animalRootBone);
        visit("canContiniusMovement", self.canContiniusMovement);
        visit("_targetMovePoints", self._targetMovePoints);
        visit("_deathAfterCompletedPath", self._deathAfterCompletedPath);
        visit("_rareAnimal", self._rareAnimal);
        visit("haveSpecialAnimation", self.haveSpecialAnimation);
        visit("isSaveTheGirlAnimal", self.isSaveTheGirlAnimal);
        visit("specialAnimationLoopCount", self.specialAnimationLoopCount);
        visit("isBossAnimal", self.isBossAnimal);
    }
};

/// An animal that never attacks: it idles, walks and flees.
class NonAggressiveAnimal : public Animal {};

} // namespace Kestrine

template <>
struct Engine::EnumNames<Kestrine::AnimalType> {
    static constexpr std::array<Engine::EnumName<Kestrine::AnimalType>, 3> values{
        {{"PassiveAnimal", Kestrine::AnimalType::PassiveAnimal},
         {"MainAnimal", Kestrine::AnimalType::MainAnimal},
         {"FailAnimal", Kestrine::AnimalType::FailAnimal}}};
};
