#pragma once
// Plays an animal's clips by index. Declared with the field its model sets; the clip choice is
// built on it later.

#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class AnimationPlayer;
}

namespace Kestrine {

class AnimalAnimationController : public Engine::Component {
public:
    Engine::Handle<Engine::AnimationPlayer> animationPlayer;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("animationPlayer", self.animationPlayer);
    }
};

} // namespace Kestrine
