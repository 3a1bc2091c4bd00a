#pragma once
// What the multi-unit interstitial and rewarded video share: several unit ads of one format shown
// as one ad object. The first member loads alone until it answers or the first-ad timeout of the
// format runs out; from then on every Load asks all members. Every Show goes to the member whose
// last loaded ad paid most, except that a member that has stayed selected for the force-switch
// interval is forced out. Every member event is forwarded as the object's own.
//
// What callers may rely on:
// - The first-ad phase ends once, on the first member's Loaded, FailedToLoad or the timeout,
//   whichever comes first; the member's event is forwarded before the phase ends.
// - The selection does not look at readiness, and among equal scores the earlier member wins.
// - Shown carries the selected member's Data; with auto-reload after close, the members are asked
//   to load before Closed is raised.
// - Blocking holds back this object's loads only; the members' own block flags are untouched.
// Main thread only.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Ads/AdEventSource.h"
#include "Ads/Applovin/IApplovinAd.h"
#include "Ads/IAdFullScreen.h"
#include "Engine/Core/Lifetime.h"

namespace QuillmereGames::Logging {
class ILog;
}

namespace QuillmereGames::LumaraModule {
class LumaraConfig;
}

namespace QuillmereGames::LumaraModule::Services::Applovin {

class ApplovinMediationServiceConfig;
class UnitFullscreenAd;

/// The texts and settings of one format. An empty debug line is not written.
struct MultiFullscreenFormat {
    /// In front of every line.
    std::string_view prefix;
    std::string_view initializeLine;
    /// Every member is initialised (a member ignores a repeated call), not only the new ones.
    bool initializeEveryMember;
    /// The timeout context of the first-ad phase, and the line when it times out.
    std::string_view firstAdTimeoutContext;
    std::string_view firstAdTimeoutLine;
    /// Seconds of the first-ad phase, and how long a member may stay selected; 0 or less: no limit.
    float (ApplovinMediationServiceConfig::*firstAdTimeout)() const;
    float (ApplovinMediationServiceConfig::*forceSwitchInterval)() const;
    /// The current member of the score is the one last switched to (else the selected one's id).
    bool currentIsLastSwitched;
    /// The debug lines of the first-ad load, Load, Show, BlockLoad and UnblockLoad are written.
    bool writesRequestLines;
    bool LumaraConfig::*autoLoadAfterClose;
    // The selection lines, after the prefix.
    std::string_view switchedLine;
    std::string_view currentFormat;
    std::string_view noCurrentLine;
    std::string_view memberFormat;
};

class MultiFullscreenAd : public AdEventSource<IAdFullScreen>, public Abstraction::IApplovinAd {
public:
    ~MultiFullscreenAd() override;
    MultiFullscreenAd(const MultiFullscreenAd&) = delete;
    MultiFullscreenAd& operator=(const MultiFullscreenAd&) = delete;

    // IAdFullScreen
    AdEvent& FailedToShow() override { return failedToShow_; }
    AdClosedEvent& Closed() override { return closed_; }

    // IAd
    /// Some member has an ad unit id.
    bool Enabled() const override;
    /// True when the flag is true for some member.
    bool IsLoaded() const override;
    bool IsLoading() const override;
    bool IsShowing() const override;
    /// The selected member's records; none without members.
    std::shared_ptr<AdDTO> Data() const override;
    std::shared_ptr<AdRevenueDTO> RevenueData() const override;
    std::shared_ptr<AdErrorDTO> ErrorData() const override;
    /// Once: initialises the members, forwards their events and starts the first-ad phase.
    void Initialize() override;
    /// Asks every member to load, in list order, also during the first-ad phase.
    void Load() override;
    /// Selects a member by revenue and hands it the show with the tag unchanged; nothing without
    /// members. Readiness is not checked.
    void Show(const std::string& adTag) override;

    // IApplovinAd
    void BlockLoad() override;
    void UnblockLoad() override;

    /// Binds the object's subscriptions (the timeout listener among them) to its life.
    Engine::Lifetime GetLifetime() const { return lifetime_.Token(); }

protected:
    MultiFullscreenAd(std::vector<std::unique_ptr<UnitFullscreenAd>> members, const MultiFullscreenFormat& format);

    /// One member of type TMember per id, in the given order, repeats kept.
    template <class TMember>
    static std::vector<std::unique_ptr<UnitFullscreenAd>> MembersOf(const std::vector<std::string>& adUnitIds) {
        std::vector<std::unique_ptr<UnitFullscreenAd>> members;
        members.reserve(adUnitIds.size());
        for (const auto& id : adUnitIds) {
            members.push_back(std::make_unique<TMember>(id));
        }
        return members;
    }

    /// The member Show goes to; the first from construction on, none without members.
    const UnitFullscreenAd* SelectedAd() const { return selectedAd_; }

private:
    /// When a member was last switched to: on the real-time clock for the elapsed time, and as
    /// local time for the debug lines.
    struct SwitchTime {
        double realSeconds = 0.0;
        std::chrono::local_time<std::chrono::system_clock::duration> local{};
    };

    void StartFirstAdPhase();
    void ContinueAfterFirstAd();
    void FirstAdTimeout();
    void SelectAdByRevenue();
    void RequestLine(std::string_view line, const std::string& adUnitId) const;

    void OnFailedToLoad();
    void OnLoaded();
    void OnLoadedStatusChanged();
    void OnShown(const std::shared_ptr<AdDTO>& data);
    void OnFailedToShow();
    void OnClosed(const bool& watched);
    void OnClicked();
    void OnAdDataObtained(const std::shared_ptr<AdDTO>& data);
    void OnRevenueDataObtained(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdRevenueDTO>& revenue);
    void OnErrorDataObtained(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdErrorDTO>& error);
    void ForwardLine(std::string_view handler) const;

    const MultiFullscreenFormat& format_;
    AdEvent failedToShow_;
    AdClosedEvent closed_;

    bool init_ = false;
    bool blockLoad_ = false;
    bool loadRequested_ = false;
    /// The first-ad phase has started and not ended yet.
    bool firstAdPending_ = false;
    /// Ad unit id of the member last switched to; empty until the first selection.
    std::string lastSwitchedAd_;
    UnitFullscreenAd* firstAd_ = nullptr;
    UnitFullscreenAd* selectedAd_ = nullptr;
    std::vector<std::unique_ptr<UnitFullscreenAd>> adList_;
    std::map<std::string, SwitchTime, std::less<>> adSwitchDates_;
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
