#pragma once
// The alarm mark over an aggressive animal: its particles start in firstColor and turn to
// secondColor when the animal attacks or is hit. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Math/Color.h"

namespace Engine {
class ParticleSystem;
}

namespace Kestrine {

class ExclamationColorChange : public Engine::Component {
public:
    Engine::Color firstColor = Engine::Color::White();
    Engine::Color secondColor = Engine::Color::Red();
    Engine::Handle<Engine::ParticleSystem> particleSystem;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("firstColor", self.firstColor);
        visit("secondColor", self.secondColor);
    }

    void ChangeColorRed();

protected:
    void Awake() override;

private:
    Engine::ParticleSystem* Particles();
};

} // namespace Kestrine
