/*
 * Turns level results and shot events into screens, world labels and a short animated notice.
 * Screens are mounted on demand and a failed mount is skipped, so the level flow goes on without
 * them. The notice reuses one scene object: Awake records its resting position, and each showing
 * resets it, plays one sequence and hides it again.
 */
#include "Game/Interface/UIBrain.h"

#include <fmt/format.h>

#include "Engine/Core/Launch.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiTweens.h"
#include "Game/Interface/FatalShootPanel.h"
#include "Game/Interface/LocalizedText.h"
#include "Game/Interface/MountScreen.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Meta/Screens/FailController.h"
#include "Meta/Screens/LootboxController.h"
#include "Meta/Screens/WinController.h"
#include "UI/Localization/Polyglen.h"

namespace Kestrine {

namespace {

using QuillmereGames::Localization::Polyglen;

constexpr float LabelLift = 0.5f;
constexpr std::size_t NoticeSiblingIndex = 999;

// Runs before the scene loads, so the label's template is known by the time a shot asks for a
// copy.
[[maybe_unused]] const bool launchEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, "Kestrine.UIBrain",
                             [] { FatalShootPanel::RegisterTemplate(UIBrain::FatalShootPanelTemplate); });

} // namespace

void UIBrain::Awake() {
    if (Engine::Object* helper = levelHelper.Get()) {
        helper->SetActive(false);
    }
    // Must be read before the first showing moves the panel, since resets and rise heights are
    // measured from it.
    if (Engine::Object* panel = adNotReadyPanel.Get()) {
        ANRStartPos = panel->GetTransform().Position();
    }
}

void UIBrain::ExecuteFatalShoot(const std::string& panelName, Engine::Object* targetAnimal) {
    if (targetAnimal == nullptr) {
        return;
    }
    FatalShootPanel* panel = Engine::Prototypes::Instantiate<FatalShootPanel>(fatalShootPrefabPrefab);
    if (panel == nullptr) {
        return;
    }
    // The label is placed once, at the target's position at the time of the call; this code does
    // not make it follow the target.
    panel->GetTransform()->SetPosition(targetAnimal->GetTransform().Position() + glm::vec3(0.0f, LabelLift, 0.0f));
    panel->LoadFatalShootPanel(panelName);
}

// Puts the notice in its starting state: resting position, zero scale and, with a canvas group,
// zero alpha. It runs before each showing and after the sequence completes.
void UIBrain::ResetAdNotReadyPanel() {
    Engine::Object* panel = adNotReadyPanel.Get();
    if (panel == nullptr) {
        return;
    }
    panel->GetTransform().SetPosition(ANRStartPos);
    panel->GetTransform().SetLocalScale(glm::vec3(0.0f));
    panel->SetSiblingIndex(NoticeSiblingIndex);
    if (Engine::CanvasGroup* group = ANRCanvasGroup.Get()) {
        group->alpha = 0.0f;
    }
}

void UIBrain::ExecuteAdNotReadyPopup() {
    // Stops a showing still in progress, whose tweens would otherwise go on moving and fading the
    // panel against the new ones.
    ANRSequence.Kill();
    Engine::Object* panel = adNotReadyPanel.Get();
    if (panel == nullptr) {
        return;
    }
    if (Engine::Label* label = adNotReadyText.Get()) {
        label->text = LocalizedText(AdNotReadyKey);
        label->font = Polyglen::SpecialFont();
    }
    // Has to come before the reset, which clears the alpha through this handle; otherwise the
    // first showing would not start transparent.
    if (!ANRCanvasGroup) {
        ANRCanvasGroup = Engine::Handle<Engine::CanvasGroup>(panel->GetComponent<Engine::CanvasGroup>());
    }
    // Resetting before activation keeps the panel from appearing at its old size or place.
    ResetAdNotReadyPanel();
    panel->SetActive(true);
    Engine::CanvasGroup* group = ANRCanvasGroup.Get();
    Engine::Transform* transform = &panel->GetTransform();
    // The tween callbacks hold a handle and check it at each call, so they do nothing to a panel
    // that is gone.
    const Engine::ObjectHandle target(panel);
    // The rise is in world height, where the start position was taken.
    auto riseTo = [target](float height, double seconds) {
        return Engine::Tweens::To([target] { return target ? target->GetTransform().Position().y : 0.0f; },
                                  [target](float y) {
                                      // Only the height is written; x and z keep their current
                                      // values.
                                      if (Engine::Object* moved = target.Get()) {
                                          glm::vec3 at = moved->GetTransform().Position();
                                          at.y = y;
                                          moved->GetTransform().SetPosition(at);
                                      }
                                  },
                                  height, seconds);
    };
    ANRSequence = Engine::Tweens::NewSequence();
    // Ties the sequence to this object's lifetime, as the completion callback uses this.
    ANRSequence.SetLink(GetLifetime());
    ANRSequence.Insert(0.0,
                       Engine::TransformTweens::Scale(transform, glm::vec3(1.0f), 0.5).SetEase(Engine::Ease::OutSine));
    // The two rises run back to back: from a resting height of 300 the panel reaches 400 at 0.5 s
    // and 450 at 1 s.
    ANRSequence.Insert(0.0, riseTo(ANRStartPos.y + 100.0f, 0.5).SetEase(Engine::Ease::OutSine));
    ANRSequence.Insert(0.5, riseTo(ANRStartPos.y + 150.0f, 0.5).SetEase(Engine::Ease::InSine));
    // Alpha reaches 1 at 0.3 s, holds until 0.5 s and is back to 0 at 1 s, together with the end
    // of the rise. Without a canvas group the notice just moves and is hidden on completion.
    if (group != nullptr) {
        ANRSequence.Insert(0.0, Engine::UiTweens::Fade(group, 1.0f, 0.3));
        ANRSequence.Insert(0.5, Engine::UiTweens::Fade(group, 0.0f, 0.5));
    }
    ANRSequence.OnComplete([this] {
        ResetAdNotReadyPanel();
        if (Engine::Object* notice = adNotReadyPanel.Get()) {
            notice->SetActive(false);
        }
    });
}

void UIBrain::OnSuccessLevel() {
    // Without a current level manager the lootbox screen is chosen. A jeep level returns even when
    // its win screen cannot be mounted, so it never falls through to the lootbox.
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    if (manager != nullptr && manager->isJeepLevel) {
        if (auto* win = MountScreen<WinController>()) {
            _winController = Engine::Handle<WinController>(win);
            win->Open();
        }
        return;
    }
    if (auto* lootbox = MountScreen<LootboxController>()) {
        lootbox->Open();
    }
}

void UIBrain::OnFailedLevel() {
    if (auto* fail = MountScreen<FailController>()) {
        // The handle is replaced only after a successful mount.
        _failController = Engine::Handle<FailController>(fail);
        fail->Open();
    }
}

// Each label is optional and filled independently of the other.
void UIBrain::SetDifficultyLabels(std::string_view categoryName, float successRate) {
    if (Engine::Label* level = levelHelperDiffLevel.Get()) {
        level->text = std::string(categoryName);
    }
    if (Engine::Label* rate = levelHelperDiffRate.Get()) {
        // 0.756 is shown as 0.76.
        rate->text = fmt::format("{:.2f}", successRate);
    }
}

} // namespace Kestrine
