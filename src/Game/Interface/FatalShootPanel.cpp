/*
 * Runs a short-lived label in the world. The registered template builds its object tree and
 * animator; loading then adds to the level's organ counts, fills icon and text from a named record
 * and picks the animation. Each frame the label turns to the camera and scales with distance
 * between two limits, which offsets its shrinking on screen. Removal comes from the animator: each
 * clip ends in an event whose handler destroys the object, so a clip without that event would
 * leave the label standing.
 */
#include "Game/Interface/FatalShootPanel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Interface/FatalShootPanelData.h"
#include "Game/Interface/LocalizedText.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "UI/Localization/Polyglen.h"

namespace Kestrine {

namespace {

using QuillmereGames::Localization::Polyglen;

// 0.15 per metre: at 10 m the scale is 1.5 before clamping.
constexpr float ScalePerMetre = 0.25f * 0.6f;
constexpr float PlainSeconds = 1.0f;
constexpr float FatalSeconds = 1.5f;

// Names match exactly, case included; any other name counts nowhere.
void CountOrgan(const std::string& panelName) {
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    if (manager == nullptr) {
        return;
    }
    if (panelName == "Brain") {
        ++manager->brainShotsCountInLevel;
    } else if (panelName == "Heart") {
        ++manager->heartShotsCountInLevel;
    } else if (panelName == "Lung") {
        ++manager->lungShotsCountInLevel;
    }
}

} // namespace

float FatalShootPanel::ScaleAt(float distance) {
    // NaN would come through std::clamp unchanged, as its comparisons are all false, and end up in
    // the transform's scale.
    if (!std::isfinite(distance)) {
        return MaxScale;
    }
    return std::clamp(distance * ScalePerMetre, MinScale, MaxScale);
}

void FatalShootPanel::Start() {
    if (!targetCam) {
        targetCam = Engine::Handle<Engine::Camera>(Engine::Camera::Main());
    }
}

void FatalShootPanel::LoadFatalShootPanel(const std::string& panelName) {
    // One panel loads once: a second call neither counts the organ again nor replaces the label.
    // The flag goes up before the load, so a missing record is not tried again either.
    if (isSetted) {
        return;
    }
    isSetted = true;
    // Counted before the record is loaded, so a missing record costs the label but not the count.
    CountOrgan(panelName);
    fatalShootPanelData = Engine::Assets::Load<FatalShootPanelData>(std::string(RecordPrefix) + panelName);
    if (!fatalShootPanelData) {
        return;
    }
    if (Engine::Image* image = icon.Get()) {
        image->sprite = fatalShootPanelData->icon.path;
    }
    if (Engine::Label* label = text.Get()) {
        label->text = LocalizedText(fatalShootPanelData->text);
        label->font = Polyglen::SpecialFont();
    }
    // On the template's animator this trigger moves Plain to FatalShoot; without it Plain runs to
    // its end.
    if (panelName != DefaultLabel) {
        if (Engine::Animator* animator = panelAnimator.Get()) {
            animator->SetTrigger(FatalShootTrigger);
        }
    }
}

void FatalShootPanel::OnAnimCompleted() {
    Engine::Object::Destroy(GetObject());
}

void FatalShootPanel::Update() {
    Engine::Camera* camera = targetCam.Get();
    if (camera == nullptr) {
        // The fallback serves this frame only and is not stored, so it follows a change of main
        // camera.
        camera = Engine::Camera::Main();
    }
    if (camera == nullptr) {
        return;
    }
    Engine::Transform* own = GetTransform();
    const glm::vec3 eye = camera->GetTransform()->Position();
    // Turned so that its face, not its back, is towards the camera.
    own->LookAt(2.0f * own->Position() - eye);
    own->SetLocalScale(glm::vec3(ScaleAt(glm::distance(own->Position(), eye))));
}

void FatalShootPanel::RegisterTemplate(std::string_view path) {
    Engine::Prototypes::Register(std::string(path), [](Engine::Object& root) {
        auto* panel = root.AddComponent<FatalShootPanel>();
        Engine::Object* canvas = Engine::CreateUIObject("Canvas", &root);
        panel->icon =
            Engine::Handle<Engine::Image>(Engine::CreateUIObject("Icon", canvas)->AddComponent<Engine::Image>());
        panel->text =
            Engine::Handle<Engine::Label>(Engine::CreateUIObject("Text", canvas)->AddComponent<Engine::Label>());
        // A plain label plays its short clip; an organ's trigger switches to the longer one. Both
        // end in the label's removal.
        auto controller = std::make_shared<Engine::AnimatorController>("FatalShootPanel");
        controller->AddParameter({std::string(FatalShootTrigger), Engine::AnimatorParameterType::Trigger});
        auto plain = Engine::AnimationClip::Make("Plain", PlainSeconds);
        // The event sits at the clip's very end: 1 s for the plain label, 1.5 s for an organ's.
        plain->AddEvent(PlainSeconds, std::string(CompletedEvent));
        auto fatal = Engine::AnimationClip::Make("FatalShoot", FatalSeconds);
        fatal->AddEvent(FatalSeconds, std::string(CompletedEvent));
        controller->AddState("Plain", std::move(plain));
        controller->AddState("FatalShoot", std::move(fatal));
        controller->AddTransition("Plain", "FatalShoot")
            .When(Engine::AnimatorConditionMode::If, std::string(FatalShootTrigger));
        auto* animator = root.AddComponent<Engine::Animator>();
        animator->SetController(std::move(controller));
        // The handler captures a raw panel pointer, so it is registered with the panel's lifetime.
        animator->AddEventHandler(
            std::string(CompletedEvent), [panel](const Engine::AnimationEvent&) { panel->OnAnimCompleted(); },
            panel->GetLifetime());
        panel->panelAnimator = Engine::Handle<Engine::Animator>(animator);
    });
}

} // namespace Kestrine
