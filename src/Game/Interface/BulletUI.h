#pragma once
// The ammunition counter of the in-level interface: at each level start it shows the bullets left
// (hidden on a jeep level) with the bullet animation at its end; each shot plays the animation of
// one bullet going and rewrites the count. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class AnimationClip;
class AnimationPlayer;
class Label;
} // namespace Engine

namespace Kestrine {

class BulletUI : public Engine::Component {
public:
    Engine::Handle<Engine::AnimationPlayer> bulletImageAnimator;
    /// One bullet going.
    std::shared_ptr<const Engine::AnimationClip> decraseAnimation;
    Engine::Handle<Engine::Label> bulletText;
    std::vector<Engine::ObjectHandle> uiObjects;

    /// The current level manager's bullets left; 0 without a level.
    static std::int32_t bulletCount();

    void SetUiActive();
    void DecreaseBullet();
    void BulletCountUpdate(std::int32_t newBulletCount);
    void ChangeBulletText();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ResetBulletAnimation();
};

} // namespace Kestrine
