#pragma once
// The adapter's rewarded video on exactly one AppLovin MAX ad unit (UnitFullscreenAd gives the
// rules). Closed tells whether the reward came: when the SDK reports the close before the reward,
// the close waits up to RewardGraceSeconds of real time for it (Closed(true) as soon as it comes,
// else Closed(false) at the end of the wait). The reward flag is cleared by every Show and after
// every close; a reward later than the wait changes nothing already raised.

#include <string>
#include <string_view>

#include "Ads/Applovin/UnitFullscreenAd.h"
#include "Engine/Core/DelayedCall.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos {

class UnitRewardedVideoAd final : public UnitFullscreenAd {
public:
    static constexpr std::string_view ClassName = "UnitRewardedVideoAd";
    static constexpr std::string_view Format = "REWARDED";
    /// Real seconds a close waits for a reward that has not come yet.
    static constexpr double RewardGraceSeconds = 0.5;

    /// Keeps the trimmed id; nothing is sent to the SDK.
    explicit UnitRewardedVideoAd(const std::string& adUnitId);
    ~UnitRewardedVideoAd() override;

    /// "UnitRewardedVideoAd".
    std::string ToString() const { return std::string(ClassName); }
    /// The reward has come since the last Show.
    bool Watched() const { return _watched; }

protected:
    void OnHidden() override;
    void BeforeShow() override;
    void OnRewardReceived(const Platform::AppLovin::Reward& reward) override;

private:
    /// Raises the close that waited for the reward.
    void EndPendingClose(bool watched);

    bool _watched = false;
    /// A close waits for the reward.
    bool closePending_ = false;
    Engine::DelayedCallHandle grace_{};
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin::RewardedVideos
