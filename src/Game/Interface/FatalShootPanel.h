#pragma once
// A fatal-shot label in the world: counts the organ shot for the level's bonuses, shows the organ's
// record ("FatalShootPanelDatas/" + label) and plays its animation, which destroys the label at its
// end (OnAnimCompleted). Every frame it faces the main camera and grows with the distance to it
// within fixed bounds. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Animator;
class Camera;
class Image;
class Label;
} // namespace Engine

namespace Kestrine {

struct FatalShootPanelData;

class FatalShootPanel : public Engine::Component {
public:
    static constexpr std::string_view RecordPrefix = "FatalShootPanelDatas/";
    static constexpr std::string_view DefaultLabel = "Default";
    static constexpr std::string_view FatalShootTrigger = "isFatalShoot";
    static constexpr std::string_view CompletedEvent = "OnAnimCompleted";
    static constexpr float MinScale = 1.8f;
    static constexpr float MaxScale = 2.8f;

    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Label> text;
    Engine::Handle<Engine::Animator> panelAnimator;
    std::shared_ptr<FatalShootPanelData> fatalShootPanelData;
    bool isSetted = false;
    Engine::Handle<Engine::Camera> targetCam;

    /// Only the first call on a label does anything.
    void LoadFatalShootPanel(const std::string& panelName);
    /// The end of the label's animation: the label goes.
    void OnAnimCompleted();

    /// The label's uniform scale at `distance` metres from the camera.
    static float ScaleAt(float distance);

    /// The label template UIBrain instantiates.
    static void RegisterTemplate(std::string_view path);

protected:
    void Start() override;
    void Update() override;
};

} // namespace Kestrine
