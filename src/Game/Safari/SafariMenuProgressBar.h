#pragma once
// The main menu's bounty bar: one piece per safari reward claimed towards the bounty
// ("completedSafariCount"). At ten the money icon pulses until the bounty is claimed, which pays
// 10,000 coins over the coin-flight effect's particles and starts the count again. Main thread
// only.

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class Image;
class ParticleSystem;
} // namespace Engine

namespace Kestrine {

class SafariMenuProgressBar : public Engine::Component {
public:
    static constexpr std::string_view CompletedCountKey = "completedSafariCount";
    static constexpr float BountyReward = 10000.0f;
    /// Claims that fill the bar (the count from which the bounty can be claimed is above 9).
    static constexpr int FullCount = 10;

    std::vector<Engine::Handle<Engine::Image>> barPieces;
    Engine::Handle<Engine::ParticleSystem> _particleImage;
    std::string completedSafariLevelSprite;
    std::string nextSafariLevelSprite;
    Engine::Handle<Engine::Image> moneyIcon;
    float _eachRewardPerCoin = 0.0f;
    float totalReward = 0.0f;
    Engine::Sequence moneyAnimation;
    /// The tenth claim happened while this bar existed.
    bool isCompletedInstant = false;

    static int CompletedCount();

    /// A safari reward was collected: one more piece.
    void SafariLevelCompleted();
    /// The bounty button: pays the bounty when the bar is full.
    void RewardClaimed();
    void ResetProgress();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetImages();
    void LoadBar();
    void StartMoneyAnimation();
    void StopMoneyAnimation();
    void PayCoin();
    void PayRest();
};

} // namespace Kestrine
