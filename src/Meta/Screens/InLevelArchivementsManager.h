#pragma once
// Stand-in for the in-level achievements display until the meta game is built: while enabled it
// hears every animal's in-level achievement, records the call (see StandInCalls) and adds the
// reward to the current level manager's inLevelRewardCoin; the badge itself is not shown. The
// gameplay screen carries one. Its issue replaces it in place. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"

namespace Kestrine {

class InLevelArchivementsManager : public Engine::Component {
public:
    static constexpr std::string_view ClassName = "InLevelArchivementsManager";

    void CollectArchivement(const std::string& archivementName, const std::int32_t& rewardCoin);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Kestrine
