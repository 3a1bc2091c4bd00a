#pragma once
// The module's rewarded video (Lumara::RewardedVideo()): the video a player chooses to watch for a
// reward, over the registered service's rewarded object. A show carries a success and a failure
// action; exactly one of them runs when the network reports the end of that show (success on a
// close with the reward earned, failure on a close without it or a failed show), none when there is
// no network object to show on. The actions are class-wide and belong to the latest Show: a Show
// before the last one ended replaces them. They are taken out before the due one runs, so an action
// that starts the next show keeps the actions it installs.
//
// Unlike the other formats it ignores the no-ads state: owning the no-ads item leaves rewarded
// videos on. A showing banner is hidden while the video plays and shown again at its close (not
// after a failed show). A close or failed show reloads when AutoLoadRewardedVideoAfterClose is on;
// failed loads retry as every format's do. Every paid impression adds one to the store's
// "RewardedImpressionCount".
//
//     Lumara::RewardedVideo()->Show([] { GrantCoins(); }, {}, "shop-freecoin");

#include <string>
#include <string_view>

#include "Ads/AdFormat.h"
#include "Ads/IAdFullScreen.h"
#include "Foundation/Modules/Delegate.h"

namespace QuillmereGames::LumaraModule {

class RewardedVideoAd : public AdFormat<IAdFullScreen> {
public:
    using Action = Utilities::Delegate<void()>;

    static constexpr std::string_view DisabledLine = "Rewarded Video is disabled";
    static constexpr std::string_view AlreadyLoadedLine = "Rewarded Video is already loaded";
    static constexpr std::string_view AutoLoadAfterCloseLine =
        "AutoLoadRewardedVideoAfterClose is enabled. Loading rewarded video automatically.";

    RewardedVideoAd();

    AdEvent& FailedToShow() override { return failedToShow_; }
    /// After this object's own handling of the close: the actions have run and the banner is back.
    AdClosedEvent& Closed() override { return closed_; }

    /// The module is ready and the network object reports itself enabled; no-ads is not consulted.
    bool Enabled() const override;

    /// Enabled: subscribes to the network object. Otherwise only the Info DisabledLine, and the
    /// object stays inert for the run.
    void Initialize() override;
    /// Installs the actions (either may be empty), replacing those of an open show, then asks the
    /// network object to show, whatever its state; without a network object nothing else happens.
    void Show(Action onSuccessCallback, Action onFailCallback, const std::string& adTag);
    /// A show without actions.
    void Show(const std::string& adTag) override;

    /// The success and failure actions of the open show; empty when none is open.
    static Action& OnWatched();
    static Action& OnAborted();

    /// The banner was showing at the last Shown and was hidden for the video.
    bool WillHideBannerOnShown() const { return willHideBannerOnShown_; }

private:
    void OnNetworkShown(const std::shared_ptr<AdDTO>& data);
    void OnNetworkFailedToShow();
    void OnNetworkClosed(const bool& watched);
    /// With AutoLoadRewardedVideoAfterClose on: the Debug line, then Load.
    void AutoLoadAfterClose();

    AdEvent failedToShow_;
    AdClosedEvent closed_;
    bool willHideBannerOnShown_ = false;
};

} // namespace QuillmereGames::LumaraModule
