/*
 * Holds the animator work that AnimatedView needs but that does not depend on its model type. The
 * trigger and reset functions first ask IsUsable and quietly do nothing on a refusal, while the
 * view itself uses the same test to choose its path without animation. ValidateAnimator prepares
 * the animator and its controller at authoring time.
 */
#include "UI/Framework/AnimatedView.h"

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Modules/TypeName.h"
#include "UI/Framework/AnimatorControllerAsset.h"

namespace QuillmereGames::RavenskCore::Detail {

bool IsUsable(const Engine::Animator* animator) {
    if (animator == nullptr || animator->IsPendingDestroy()) {
        return false;
    }
    const Engine::Object* object = animator->GetObject();
    return object != nullptr && !object->IsPendingDestroy();
}

void SetAnimatorTriggers(Engine::Animator* animator, std::string_view set, std::string_view clear) {
    if (!IsUsable(animator)) {
        return;
    }
    // A trigger stays set until a transition consumes it, so the opposite one is cleared too; a
    // leftover close could otherwise fire after this open.
    animator->SetTrigger(set);
    animator->ResetTrigger(clear);
}

void ResetAnimator(Engine::Animator* animator, std::string_view openTrigger, std::string_view closeTrigger,
                   std::string_view entryState) {
    if (!IsUsable(animator)) {
        return;
    }
    // Both triggers go before the state is played, or a pending one could carry the animator
    // straight out of it again.
    animator->ResetTrigger(openTrigger);
    animator->ResetTrigger(closeTrigger);
    bool played = false;
    for (int layer = 0; layer < animator->LayerCount(); ++layer) {
        if (animator->HasState(entryState, layer)) {
            // Time 0 restarts the state even when the layer is already in it.
            animator->Play(entryState, layer, 0.0f);
            played = true;
        }
    }
    if (!played) {
        // Lets the animator report the missing state in its own words.
        animator->Play(entryState);
    }
}

void ReportNoAnimator(const Engine::Component& view, std::string_view what) {
    const Engine::Object* object = view.GetObject();
    const std::string objectName = object != nullptr ? object->Name() : std::string();
    Engine::DeviceLog::Write(Engine::LogType::Warning,
                             Utilities::TypeNameOf(view) + " on " + objectName + " has no animator; its " +
                                 std::string(what) + " completes at once.",
                             {}, objectName);
}

void ValidateAnimator(Engine::Object* contentRoot, Engine::Handle<Engine::Animator>& field) {
    // An animator already assigned is kept, wherever it sits; the content root is searched only
    // for an empty field.
    if (!field) {
        if (contentRoot == nullptr) {
            return;
        }
        Engine::Animator* animator = contentRoot->GetComponent<Engine::Animator>();
        field = animator != nullptr ? animator : contentRoot->AddComponent<Engine::Animator>();
    }
    if (field && field->Controller() == nullptr) {
        field->SetController(AnimatorControllerAsset::Load(AnimatorControllerAsset::DefaultController));
    }
}

} // namespace QuillmereGames::RavenskCore::Detail
