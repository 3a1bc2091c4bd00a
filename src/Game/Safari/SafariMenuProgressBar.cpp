/*
 * Shows the saved count of claimed safari rewards as a row of pieces and pays out the bounty when
 * the count reaches FullCount. The count lives in preferences, so enabling the bar redraws it from
 * there: SetImages puts every piece in its resting state, then LoadBar animates the next one.
 * RewardClaimed starts the coin effect and resets the count at once, while totalReward holds what
 * is still owed. The effect's particle callbacks pay that sum off piece by piece.
 */
#include "Game/Safari/SafariMenuProgressBar.h"

#include "Analytics/MyAnalyticController.h"
#include "Engine/Core/Object.h"
#include "Engine/Effects/ParticleSystem.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Game/Audio/AudioBrain.h"
#include "Meta/Money/MoneyBrain.h"

namespace Kestrine {

namespace {

// A pop overshoots to 1.5 and settles at 1, taking 0.45 seconds in all.
constexpr glm::vec3 PopScale{1.5f};
constexpr double PopUpTime = 0.3;
constexpr double PopDownTime = 0.15;
// One pulse lasts 1.1 seconds: 0.3 up, 0.5 down and 0.3 at rest.
constexpr glm::vec3 PulseScale{1.25f};
constexpr double PulseUpTime = 0.3;
constexpr double PulseDownTime = 0.5;
constexpr double PulseRest = 0.3;

void PlayUiSound(const char* name) {
    if (AudioBrain* audio = AudioBrain::Instance()) {
        audio->PlaySound(name, AudioType::UI, 0.0f, true);
    }
}

void SetCount(int count) {
    Engine::Preferences::SetInt(SafariMenuProgressBar::CompletedCountKey, count);
}

} // namespace

int SafariMenuProgressBar::CompletedCount() {
    return Engine::Preferences::GetInt(CompletedCountKey, 0);
}

void SafariMenuProgressBar::OnEnable() {
    SetImages();
    LoadBar();
}

void SafariMenuProgressBar::OnDestroy() {
    // The count was already reset when the claim was made, so coins still in flight exist in
    // totalReward alone and would be lost with the bar. They are paid here in one sum.
    if (auto* effect = _particleImage.Get(); effect != nullptr && effect->IsPlaying()) {
        PayRest();
    }
    StopMoneyAnimation();
    for (const auto& piece : barPieces) {
        if (auto* image = piece.Get()) {
            Engine::Tweens::Kill(image->GetTransform());
        }
    }
}

// With a count of 3, pieces 0 to 2 show the completed sprite, piece 3 the next sprite, and the
// others are scaled to zero without a sprite.
void SafariMenuProgressBar::SetImages() {
    const int count = CompletedCount();
    for (std::size_t i = 0; i < barPieces.size(); ++i) {
        auto* image = barPieces[i].Get();
        if (image == nullptr) {
            continue;
        }
        const int index = static_cast<int>(i);
        // A pop still running would go on overwriting the scale set below.
        Engine::Tweens::Kill(image->GetTransform());
        image->sprite.clear();
        image->GetTransform()->SetLocalScale(count < index ? glm::vec3(0.0f) : glm::vec3(1.0f));
        if (index < count) {
            image->sprite = completedSafariLevelSprite;
        } else if (index == count) {
            image->sprite = nextSafariLevelSprite;
        }
    }
    if (count >= FullCount) {
        StartMoneyAnimation();
    }
}

void SafariMenuProgressBar::LoadBar() {
    const int count = CompletedCount();
    // A full bar has no next piece to pop; the other two tests keep the index inside barPieces,
    // whatever the saved count is.
    if (count >= FullCount || count < 0 || static_cast<std::size_t>(count) >= barPieces.size()) {
        return;
    }
    auto* image = barPieces[static_cast<std::size_t>(count)].Get();
    if (image == nullptr) {
        return;
    }
    auto* transform = image->GetTransform();
    // Must come after SetImages, which kills the tweens on this transform and would cut the pop
    // short.
    transform->SetLocalScale(glm::vec3(0.0f));
    // The target is what lets Tweens::Kill find this sequence by its transform, and the link ends
    // it together with the image.
    Engine::Tweens::NewSequence()
        .AppendCallback([] { PlayUiSound("ProgressHit"); })
        .Append(Engine::TransformTweens::Scale(transform, PopScale, PopUpTime))
        .Append(Engine::TransformTweens::Scale(transform, glm::vec3(1.0f), PopDownTime))
        .SetTarget(transform)
        .SetLink(image->GetLifetime());
}

void SafariMenuProgressBar::SafariLevelCompleted() {
    const int count = CompletedCount() + 1;
    SetCount(count);
    if (count >= FullCount) {
        isCompletedInstant = true;
        // SetImages below asks for the pulse again at a full count; the IsActive test in
        // StartMoneyAnimation turns that second call into a no-op.
        StartMoneyAnimation();
    }
    SetImages();
    LoadBar();
}

void SafariMenuProgressBar::StartMoneyAnimation() {
    auto* icon = moneyIcon.Get();
    if (icon == nullptr || moneyAnimation.IsActive()) {
        return;
    }
    auto* transform = icon->GetTransform();
    moneyAnimation = Engine::Tweens::NewSequence();
    moneyAnimation
        .Append(Engine::TransformTweens::Scale(transform, PulseScale, PulseUpTime).SetEase(Engine::Ease::OutSine))
        .Append(
            Engine::TransformTweens::Scale(transform, glm::vec3(1.0f), PulseDownTime).SetEase(Engine::Ease::OutCubic))
        .AppendInterval(PulseRest)
        .SetLoops(-1)
        .SetLink(icon->GetLifetime());
}

void SafariMenuProgressBar::StopMoneyAnimation() {
    moneyAnimation.Kill();
    moneyAnimation = Engine::Sequence();
}

void SafariMenuProgressBar::RewardClaimed() {
    if (CompletedCount() < FullCount) {
        return;
    }
    auto* effect = _particleImage.Get();
    // Zero marks the share as not yet worked out; PayCoin computes it when the first particle
    // arrives.
    _eachRewardPerCoin = 0.0f;
    totalReward = BountyReward;
    if (effect != nullptr) {
        // Handlers left from an earlier claim would pay each coin twice.
        effect->onParticle.Clear();
        effect->onLastParticle.Clear();
        effect->onParticle.Subscribe([this](int) { PayCoin(); }, GetLifetime());
        effect->onLastParticle.Subscribe([this] { PayRest(); }, GetLifetime());
        effect->Play();
    } else {
        PayRest();
    }
    MyAnalyticController::OnSafariLevelBountyColleted(isCompletedInstant ? "yes_instant" : "yes_later");
    ResetProgress();
}

void SafariMenuProgressBar::PayCoin() {
    const auto* effect = _particleImage.Get();
    if (_eachRewardPerCoin == 0.0f && effect != nullptr && effect->particleCount > 0) {
        // With 20 particles each coin is worth 10000 / 20 = 500. The share is kept, since
        // totalReward shrinks with every coin and dividing again would give less each time.
        _eachRewardPerCoin = totalReward / static_cast<float>(effect->particleCount);
    }
    MoneyBrain::ChangeMoney(_eachRewardPerCoin);
    PlayUiSound("CoinTick");
    totalReward -= _eachRewardPerCoin;
}

// Pays whatever the single coins left over, rounding included, or the whole bounty when there is
// no effect. Both sums are then zeroed, so a further call adds nothing.
void SafariMenuProgressBar::PayRest() {
    MoneyBrain::ChangeMoney(totalReward);
    totalReward = 0.0f;
    _eachRewardPerCoin = 0.0f;
    if (auto* effect = _particleImage.Get()) {
        effect->Stop();
    }
}

void SafariMenuProgressBar::ResetProgress() {
    StopMoneyAnimation();
    if (auto* icon = moneyIcon.Get()) {
        // Killing the pulse leaves the icon at whatever scale it had reached.
        icon->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    }
    // The count has to be zero before SetImages runs, or a full bar would start the pulse again.
    SetCount(0);
    SetImages();
    LoadBar();
}

} // namespace Kestrine
