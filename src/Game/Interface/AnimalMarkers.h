#pragma once
// The in-level interface's pieces on an animal: the marker naming an organ for the fatal-shot
// label, and (AnimalHealthbar.h) the health bar above the animal.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Game/Interface/AnimalHealthbar.h"

namespace Kestrine {

class FatalShoot : public Engine::Component {
public:
    /// "Brain", "Heart", "Lung", "Default" or another name with a label record: the label shown
    /// for a hit on this organ.
    std::string name;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("name", self.name);
    }
};

} // namespace Kestrine
