#pragma once
// One card of the safari screen: a safari level's name, place and reward, its play button, and
// its claim button while the level is finished and not yet claimed. A claim counts once per
// preparation. Main thread only.

#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Button;
class Image;
class Label;
} // namespace Engine

namespace Kestrine {

struct SafariLevelDataSO;

class SafariLevelDataHolder : public Engine::Component {
public:
    static constexpr std::string_view CoinIconTag = "<sprite name=\"CoinIcon\">";
    static constexpr std::string_view TutorialHuntKey = "safariTutorialHunt";
    static constexpr std::string_view RewardInstant = "yes_instant";
    static constexpr std::string_view RewardLater = "yes_later";

    std::shared_ptr<SafariLevelDataSO> currentData;
    Engine::Handle<Engine::Image> bgImage;
    Engine::ObjectHandle claimParent;
    Engine::Handle<Engine::Label> nameText;
    Engine::Handle<Engine::Label> rewardText;
    Engine::Handle<Engine::Label> rewardClaimText;
    Engine::Handle<Engine::Label> envNameText;
    Engine::Handle<Engine::Button> playButton;
    Engine::Handle<Engine::Button> claimButton;
    Engine::Handle<Engine::Image> hardTagImage;
    bool isHardLevel = false;
    /// Claimed since the last preparation.
    bool isCollected = false;

    void Prepare(std::shared_ptr<SafariLevelDataSO> targetLevelData);
    /// Starts the card's safari level.
    void PlayLevel();
    /// Claims the card's reward through the open safari screen; once per preparation.
    void Claim();
};

} // namespace Kestrine
