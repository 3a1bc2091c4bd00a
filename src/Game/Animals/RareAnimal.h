#pragma once
// The rare animal's escape, a companion beside an Animal (the other companion, the scripted
// runner, is RunAnimal).

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Image;
class Material;
} // namespace Engine

namespace Kestrine {

class Animal;

/// Races a bar to the escape point of the rare animal beside it. The first attempt of a level
/// (remembered for the install) uses the hard point; later attempts the easy one, and owning the
/// offer item slows the animal on them. The bar never moves back.
class RareAnimal : public Engine::Component {
public:
    static constexpr std::string_view LevelKeyPrefix = "rareAnimal_level_";
    static constexpr float OwnedItemSpeedFactor = 0.6f;

    /// Escape point on the first attempt of a level, and on the attempts after it.
    Engine::ObjectHandle hardLevelGoToTarget;
    Engine::ObjectHandle easyLevelGoToTarget;
    Engine::Handle<Engine::Image> progressBar;
    /// The bar's container, shown while the timer runs.
    Engine::ObjectHandle parentObject;
    Engine::Handle<Animal> animal;
    Engine::ObjectHandle goToTarget;
    /// The offer whose ownership slows the animal on a retry.
    std::string rareAnimalFailOfferProductId = "com.fernhollow.longshot.bullseyeoffer";
    bool isStarted = false;
    glm::vec3 initialPosition{0.0f};
    float initialDistance = 0.0f;
    /// Smallest distance shown so far; 0 means none yet.
    float _currentDistance = 0.0f;
    float currentDistance = 0.0f;
    /// The bar's own copy of its material, recoloured as the animal nears the point.
    std::shared_ptr<Engine::Material> _tempMat;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("hardLevelGoToTarget", self.hardLevelGoToTarget);
        visit("easyLevelGoToTarget", self.easyLevelGoToTarget);
        visit("progressBar", self.progressBar);
        visit("parentObject", self.parentObject);
        visit("rareAnimalFailOfferProductId", self.rareAnimalFailOfferProductId);
    }

    /// Called by the animal's creation step.
    void StartTimer();
    void SetAnimalDestination();
    /// Called when the animal is killed.
    void CloseTimer();
    /// Opens the offer for the rare-animal product; called once the animal has escaped.
    void ShowRareAnimalGotAwayOffer();

protected:
    void FixedUpdate() override;
};

} // namespace Kestrine
