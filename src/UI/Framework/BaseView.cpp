/*
 * Carries out the content-root and blocker work of the view template for every model type.
 * ValidateContentRoot and CreateLock fill the handle they are given by reference and leave one
 * that is already set as it is. CreateLock ends in ValidateLock, so a new panel is laid out,
 * ordered and switched off in the same call. SetUpBlocker prepares a blocker that has its own
 * view, and WriteBlocker then drives that view or the plain object.
 */
#include "UI/Framework/BaseView.h"

#include <string_view>

#include "Engine/Device/DeviceLog.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Framework/Extensions.h"

namespace QuillmereGames::RavenskCore::Detail {

namespace {

struct LockNames {
    std::string_view child;
    std::string_view warning;
};

// Both views point at string literals, so the result stays valid after the call.
LockNames NamesOf(LockSide side) {
    if (side == LockSide::Background) {
        return {"BgOverlay", "backgroundBlocker is ineffective in non canvas objects."};
    }
    return {"LockOverlay", "foregroundBlocker is ineffective in non canvas objects."};
}

bool HasRectLayout(const Engine::Component& view) {
    return Engine::RectTransform::Of(view.GetObject()) != nullptr;
}

} // namespace

void SetUpBlocker(Engine::Object* blocker) {
    if (blocker == nullptr) {
        return;
    }
    // ValidateLock leaves the panel off and WriteBlocker only opens or closes the view, so without
    // this the view would open inside an inactive object.
    blocker->SetActive(true);
    if (auto* image = blocker->GetComponent<Engine::Image>()) {
        image->raycastTarget = false;
    }
}

void WriteBlocker(Engine::Object* blocker, View<>* blockerView, bool value) {
    if (blocker == nullptr) {
        return;
    }
    if (blockerView == nullptr) {
        blocker->SetActive(value);
    } else if (value) {
        blockerView->Open();
    } else {
        blockerView->Close();
    }
}

void ValidateContentRoot(Engine::Component& view, Engine::ObjectHandle& contentRoot) {
    if (contentRoot) {
        return;
    }
    Engine::Object* owner = view.GetObject();
    if (owner == nullptr) {
        return;
    }
    Engine::Object* root = Extensions::FindInChildren(view, "Root");
    if (root == nullptr) {
        root = Engine::CreateUIObject("Root", owner);
    }
    contentRoot = root;
    // A "Root" child that already existed is moved and rescaled too; a root that was assigned
    // beforehand never gets here.
    if (auto* rect = Engine::RectTransform::Of(root)) {
        rect->SetLocalPosition(glm::vec3(0.0f));
        rect->localScale = glm::vec3(1.0f);
    }
}

void CreateLock(Engine::Component& view, Engine::ObjectHandle& blocker, LockSide side) {
    const LockNames names = NamesOf(side);
    if (!HasRectLayout(view)) {
        // An assigned blocker is kept without a warning.
        if (!blocker) {
            Engine::DeviceLog::Warning(names.warning);
        }
        return;
    }
    if (blocker) {
        return;
    }
    Engine::Object* panel = Extensions::FindInChildren(view, names.child);
    if (panel == nullptr) {
        panel = Engine::CreateUIObject(std::string(names.child), view.GetObject());
        Engine::RectTransform::Of(panel)->localScale = glm::vec3(1.0f);
    }
    // A reused child may lack an image, and ValidateLock can only log an error then.
    if (panel->GetComponent<Engine::Image>() == nullptr) {
        panel->AddComponent<Engine::Image>();
    }
    blocker = panel;
    ValidateLock(view, panel, side);
}

void ValidateLock(Engine::Component& view, Engine::Object* blocker, LockSide side) {
    const LockNames names = NamesOf(side);
    const bool rectLayout = HasRectLayout(view);
    if (!rectLayout && blocker == nullptr) {
        Engine::DeviceLog::Warning(names.warning);
        return;
    }
    if (!rectLayout || blocker == nullptr) {
        return;
    }
    if (auto* image = blocker->GetComponent<Engine::Image>()) {
        Extensions::SetOverlayFillPanel(*image);
    } else {
        Engine::DeviceLog::Write(Engine::LogType::Error, "Blocker " + blocker->Name() + " has no image to fill with.",
                                 {}, blocker->Name());
    }
    if (side == LockSide::Background) {
        blocker->SetAsFirstSibling();
    } else {
        blocker->SetAsLastSibling();
    }
    // Switched off last, so the template starts unblocked until WriteBlocker or SetUpBlocker turns
    // the panel on.
    blocker->SetActive(false);
}

} // namespace QuillmereGames::RavenskCore::Detail
