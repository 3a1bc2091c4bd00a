#pragma once
// The water splash of an animal: on while the animal walks, flees or charges inside a trigger
// tagged "Lake", off once it stands, leaves the water or dies (see WaterSplash). Main thread only.

#include "Engine/Core/Handle.h"
#include "Game/Animals/WaterSplash.h"

namespace Kestrine {

class Animal;

class AnimalsSplash : public WaterSplash {
public:
    Engine::Handle<Animal> myAnimal;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("splashedList", self.splashedList);
        visit("myAnimal", self.myAnimal);
    }

protected:
    bool IsMoving() const override;
    bool IsOutOfPlay() const override;
};

} // namespace Kestrine
