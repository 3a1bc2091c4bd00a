/*
 * Builds tweens that read and write one property of a widget through a pair of small accessors.
 * Each builder returns an empty handle for a null component; otherwise it makes the tween with
 * Tweens and passes it through Bound, which ties it to the component. The accessors hold the raw
 * component pointer, so a new builder must go through Bound as well.
 */
#include "Engine/UI/UiTweens.h"

#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SpriteRenderer.h"

namespace Engine {

namespace {

// The raw pointer in the accessors is safe: the link ends the tween the moment the component is
// asked to go, and the component's memory outlives that frame.
template <class T>
Tween Bound(T* component, Tween tween) {
    // Both calls are needed: the target only names the component for Tweens::Kill, while the link
    // is what ends the tween along with it.
    return tween.SetTarget(component).SetLink(component->GetLifetime());
}

} // namespace

Tween UiTweens::Fade(CanvasGroup* group, float endAlpha, double duration) {
    if (group == nullptr) {
        return {};
    }
    return Bound(group, Tweens::To([group] { return group->alpha; }, [group](float v) { group->alpha = v; }, endAlpha,
                                   duration));
}

Tween UiTweens::Fade(Graphic* graphic, float endAlpha, double duration) {
    if (graphic == nullptr) {
        return {};
    }
    // The accessors carry the whole colour because alpha is stored inside it. ToColor writes the
    // same field, so the two running on one graphic would overwrite each other's alpha.
    return Bound(graphic, Tweens::ToAlpha([graphic] { return graphic->color; },
                                          [graphic](Color c) { graphic->color = c; }, endAlpha, duration));
}

Tween UiTweens::Fade(SpriteRenderer* sprite, float endAlpha, double duration) {
    if (sprite == nullptr) {
        return {};
    }
    return Bound(sprite, Tweens::ToAlpha([sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; },
                                         endAlpha, duration));
}

Tween UiTweens::ToColor(Graphic* graphic, Color end, double duration) {
    if (graphic == nullptr) {
        return {};
    }
    return Bound(graphic, Tweens::To([graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; },
                                     end, duration));
}

Tween UiTweens::FillAmount(Image* image, float end, double duration) {
    if (image == nullptr) {
        return {};
    }
    // Goes through the getter and setter instead of a field, so each step passes through
    // SetFillAmount.
    return Bound(image, Tweens::To([image] { return image->FillAmount(); },
                                   [image](float v) { image->SetFillAmount(v); }, end, duration));
}

Tween UiTweens::Scale(RectTransform* rect, glm::vec3 end, double duration) {
    if (rect == nullptr) {
        return {};
    }
    // All three axes are driven; the header's float overload fills them with one number, so 2
    // becomes (2, 2, 2).
    return Bound(rect, Tweens::To([rect] { return rect->localScale; }, [rect](glm::vec3 v) { rect->localScale = v; },
                                  end, duration));
}

Tween UiTweens::AnchorPos(RectTransform* rect, glm::vec2 end, double duration) {
    if (rect == nullptr) {
        return {};
    }
    return Bound(rect, Tweens::To([rect] { return rect->anchoredPosition; },
                                  [rect](glm::vec2 v) { rect->anchoredPosition = v; }, end, duration));
}

Tween UiTweens::SizeDelta(RectTransform* rect, glm::vec2 end, double duration) {
    if (rect == nullptr) {
        return {};
    }
    return Bound(rect, Tweens::To([rect] { return rect->sizeDelta; }, [rect](glm::vec2 v) { rect->sizeDelta = v; }, end,
                                  duration));
}

Tween UiTweens::LocalMove(RectTransform* rect, glm::vec3 end, double duration) {
    if (rect == nullptr) {
        return {};
    }
    return Bound(rect, Tweens::To([rect] { return rect->LocalPosition(); },
                                  [rect](glm::vec3 v) { rect->SetLocalPosition(v); }, end, duration));
}

Tween UiTweens::Move(RectTransform* rect, glm::vec3 end, double duration) {
    if (rect == nullptr) {
        return {};
    }
    // The end is given in the space of Position(), not in the local one that LocalMove uses.
    return Bound(rect, Tweens::To([rect] { return rect->Position(); }, [rect](glm::vec3 v) { rect->SetPosition(v); },
                                  end, duration));
}

Tween UiTweens::MoveY(RectTransform* rect, float endY, double duration) {
    if (rect == nullptr) {
        return {};
    }
    return Bound(rect, Tweens::To([rect] { return rect->Position().y; },
                                  [rect](float y) {
                                      // The position is read afresh at each step and only y is
                                      // replaced, so x and z moved by something else during the
                                      // tween are kept. Writing back a position captured at the
                                      // start would undo such moves.
                                      glm::vec3 position = rect->Position();
                                      position.y = y;
                                      rect->SetPosition(position);
                                  },
                                  endY, duration));
}

Tween UiTweens::RotateZ(RectTransform* rect, float endDegrees, double duration) {
    if (rect == nullptr) {
        return {};
    }
    // The angle is tweened as a plain number with no wrap at 360: from 350 to 10 it turns back
    // through 180 instead of going on by 20 degrees.
    return Bound(rect, Tweens::To([rect] { return rect->localRotationZ; },
                                  [rect](float v) { rect->localRotationZ = v; }, endDegrees, duration));
}

} // namespace Engine
