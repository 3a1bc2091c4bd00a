#pragma once
// The progress bar of the start-up scene: follows the start-up chain's progress (0 to 1) while it
// exists.

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Image;
}

namespace Kestrine {

class LoadingScreenBar : public Engine::Component {
public:
    Engine::Handle<Engine::Image> fillImage;

    void OnProgressValueChanged(const float& newProgressValue);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Kestrine
