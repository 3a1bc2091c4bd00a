/*
 * Connects the shared full-screen ad to the rewarded video's switches, delay and log texts. It
 * differs from the other full-screen formats in naming a reward field, which the base's Show
 * passes on with Closed.
 */
#pragma once
// The simulated rewarded video; its close carries GiveRewardAfterRewardedVideo, read as the show closes.

#include "Ads/Simulated/DummyFullScreenAd.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

class DummyRewardedVideoAd final : public DummyFullScreenAd {
public:
    // The fifth entry is the reward switch. When that switch is off, a successful show still
    // raises Shown and Closed, but Closed carries false; a failed show does not read it.
    static constexpr DummyAdFormat Format{"LoadRewardedVideoDelay",
                                          &DummyAdFormat::Config::LoadRewardedVideoDelay,
                                          &DummyAdFormat::Config::LoadRewardedVideoSuccessfully,
                                          &DummyAdFormat::Config::ShowRewardedVideoSuccessfully,
                                          &DummyAdFormat::Config::GiveRewardAfterRewardedVideo,
                                          "Dummy Rewarded Video Loaded",
                                          "Dummy Rewarded Video Load Failed",
                                          "Dummy Rewarded Video Shown",
                                          "Dummy Rewarded Video Closed",
                                          "Dummy Rewarded Video is failed to be shown",
                                          ""};

    // The base holds Format by reference, so the table needs static storage.
    DummyRewardedVideoAd() : DummyFullScreenAd(Format) {}
};

} // namespace QuillmereGames::LumaraModule::Services::Dummy
