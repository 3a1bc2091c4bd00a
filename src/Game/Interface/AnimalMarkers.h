#pragma once
// The in-level interface's pieces on an animal: the marker naming an organ for the fatal-shot
// panel, and the health bar above the animal. Declared with the fields the animal models set; the
// panel and the bar are built on them later.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Kestrine {

class FatalShoot : public Engine::Component {
public:
    /// "Brain", "Heart" or "Lung": the panel shown for a hit on this organ.
    std::string name;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("name", self.name);
    }
};

class AnimalHealthbar : public Engine::Component {
public:
    /// The bar that drains as the animal loses life.
    Engine::ObjectHandle frontFillImage;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("frontFillImage", self.frontFillImage);
    }
};

} // namespace Kestrine
