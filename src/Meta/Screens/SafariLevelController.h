#pragma once
// Stand-in for the meta game's safari screen (see StandInScreen): its free-pass count and the
// coin payment of a claimed card. CollectReward is recorded and pays the card's reward at once
// (the coin flight is the screen's own), marks the record claimed and counts the claim on the
// bounty bar when one is given.

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "Engine/Core/Handle.h"
#include "Meta/Screens/StandInScreen.h"

namespace Kestrine {

class SafariLevelDataHolder;
class SafariMenuProgressBar;

class SafariLevelController : public StandInScreen<SafariLevelController> {
public:
    static constexpr std::string_view ClassName = "SafariLevelController";
    static constexpr std::string_view FreePassCountKey = "freePassCount";
    static constexpr std::string_view TutorialClaimKey = "safariTutorialClaim";

    /// The main menu's bounty bar; may be empty.
    Engine::Handle<SafariMenuProgressBar> progressBar;

    /// The preference "freePassCount", default 0.
    static std::int32_t freePassCount();
    static void freePassCount(std::int32_t count);

    void CollectReward(SafariLevelDataHolder& dataHolder, glm::vec3 coinStartPoint);
};

} // namespace Kestrine
