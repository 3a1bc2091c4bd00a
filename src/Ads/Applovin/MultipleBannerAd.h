#pragma once
// Several single-unit banners shown as one. Every member loads side by side; the selected one is
// the one Show shows and whose state and records the object reports. After Initialize a routine on
// the shared routine host re-selects in real time: the loaded member with the highest revenue wins,
// and one that stayed the choice for bannerForceSwitchInterval seconds since it was last shown gives
// way to the loaded member shown least recently. A switch shows the new banner only when the old one
// was on screen. The members' events are re-raised unchanged (their clicks are not: nothing listens
// to banner clicks), and BlockLoad has no effect, as nothing blocks the banner. Time since a show is
// measured on the runtime's real-time clock, so a change of the device clock cannot skew it. Main
// thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Ads/AdEventSource.h"
#include "Ads/Applovin/IApplovinAd.h"
#include "Ads/IAdPartialScreen.h"
#include "Engine/Core/Lifetime.h"
#include "Engine/Core/Routine.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

class UnitBannerAd;

class MultipleBannerAd final : public AdEventSource<IAdPartialScreen>, public Abstraction::IApplovinAd {
public:
    static constexpr std::string_view ClassName = "MultipleBannerAd";

    /// One member per distinct trimmed id, in order, from UnitBannerAd::New. The selected banner is
    /// the first of `existingBanners` that is showing now, else the first member. Nothing is loaded
    /// or subscribed.
    MultipleBannerAd(const std::vector<std::string>& adUnitIds,
                     const std::vector<std::shared_ptr<UnitBannerAd>>& existingBanners);
    ~MultipleBannerAd() override;
    MultipleBannerAd(const MultipleBannerAd&) = delete;
    MultipleBannerAd& operator=(const MultipleBannerAd&) = delete;

    // IAd
    bool Enabled() const override;
    bool IsLoaded() const override;
    bool IsLoading() const override;
    bool IsShowing() const override;
    std::shared_ptr<AdDTO> Data() const override;
    std::shared_ptr<AdRevenueDTO> RevenueData() const override;
    std::shared_ptr<AdErrorDTO> ErrorData() const override;
    /// Initialises and subscribes every member, then starts the selection routine. Called once.
    void Initialize() override;
    /// Asks every member to load.
    void Load() override;
    /// Shows the selected banner with the tag (kept for later switches) and restarts its clock.
    void Show(const std::string& adTag) override;

    // IAdPartialScreen
    AdEvent& Hidden() override { return hidden_; }
    AdEvent& Destroyed() override { return destroyed_; }
    bool IsDestroyed() const override;
    /// Hides every member that is showing.
    void Hide() override;
    void Destroy() override;

    // IApplovinAd
    void BlockLoad() override;
    void UnblockLoad() override;

    /// Disposes every member.
    void Dispose();

    /// The members, in order.
    const std::vector<std::shared_ptr<UnitBannerAd>>& Banners() const { return bannerList_; }
    /// The banner Show shows; none when there are no members.
    const std::shared_ptr<UnitBannerAd>& SelectedBanner() const { return selectedBanner_; }
    /// The tag of the last Show; empty before.
    const std::string& CurrentAdTag() const { return currentAdTag_; }

    /// Subscriptions and the routine end with the object.
    Engine::Lifetime GetLifetime() const { return lifetime_.Token(); }

private:
    Engine::Routine SelectBannerRoutine();
    void SelectAdByRevenue();
    void SwitchTo(const std::shared_ptr<UnitBannerAd>& chosen);
    void MarkShown(const UnitBannerAd& banner);
    double SecondsSinceShown(const UnitBannerAd& banner) const;

    void OnFailedToLoad();
    void OnLoaded();
    void OnLoadedStatusChanged();
    void OnShown(const std::shared_ptr<AdDTO>& data);
    void OnHidden();
    void OnDestroyed();
    void OnAdDataObtained(const std::shared_ptr<AdDTO>& data);
    void OnRevenueDataObtained(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdRevenueDTO>& revenue);
    void OnErrorDataObtained(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdErrorDTO>& error);

    std::shared_ptr<UnitBannerAd> selectedBanner_;
    std::vector<std::shared_ptr<UnitBannerAd>> bannerList_;
    bool blockLoad_ = false;
    bool loadRequested_ = false;
    std::string currentAdTag_;
    /// Real seconds since start at each member's last show, by ad unit id.
    std::map<std::string, double> lastShownDate_;

    AdEvent hidden_;
    AdEvent destroyed_;

    Engine::RoutineHandle routine_{};
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
