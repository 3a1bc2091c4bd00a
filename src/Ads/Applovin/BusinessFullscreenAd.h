#pragma once
// What the interstitial and rewarded facades of the AppLovin adapter share: one current inner ad,
// chosen at construction and kept, that receives every call and whose events the facade raises as
// its own (Shown with the facade's Data read then, not the record the inner ad passed). The facade
// listens to its inner ad from construction on. BlockLoad and UnblockLoad act on the facade's own
// flags only: a load asked for while blocked is remembered once and carried out on unblocking.
// Every log line is at debug level, through the service's logger. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Ads/AdEventSource.h"
#include "Ads/Applovin/IApplovinAd.h"
#include "Ads/IAdFullScreen.h"
#include "Engine/Core/Lifetime.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

/// The log lines of one facade; an empty line is not written, "{0}" stands for CurrentText().
struct BusinessFullscreenTexts {
    std::string_view initializeLine;
    std::string_view loadBlockedLine;
    std::string_view loadLine;
    std::string_view showLine;
    std::string_view blockLine;
    std::string_view unblockLine;
    std::string_view requestedLine;
    std::string_view failedToLoadLine;
    std::string_view loadedLine;
    /// Show passes its tag on; otherwise the inner ad is shown with an empty tag.
    bool passTag = true;
};

class BusinessFullscreenAd : public AdEventSource<IAdFullScreen>, public Abstraction::IApplovinAd {
public:
    ~BusinessFullscreenAd() override = default;
    BusinessFullscreenAd(const BusinessFullscreenAd&) = delete;
    BusinessFullscreenAd& operator=(const BusinessFullscreenAd&) = delete;

    // IAdFullScreen
    AdEvent& FailedToShow() override { return failedToShow_; }
    AdClosedEvent& Closed() override { return closed_; }

    // IAd: the current inner ad's values at the moment of the call.
    bool Enabled() const override { return _current->Enabled(); }
    bool IsLoaded() const override { return _current->IsLoaded(); }
    bool IsLoading() const override { return _current->IsLoading(); }
    bool IsShowing() const override { return _current->IsShowing(); }
    std::shared_ptr<AdDTO> Data() const override { return _current->Data(); }
    std::shared_ptr<AdRevenueDTO> RevenueData() const override { return _current->RevenueData(); }
    std::shared_ptr<AdErrorDTO> ErrorData() const override { return _current->ErrorData(); }
    void Initialize() override;
    void Load() override;
    void Show(const std::string& adTag) override;

    // IApplovinAd
    void BlockLoad() override;
    void UnblockLoad() override;

    /// The inner ad that receives the calls.
    const std::shared_ptr<IAdFullScreen>& Current() const { return _current; }

    /// Subscriptions end with the object.
    Engine::Lifetime GetLifetime() const { return lifetime_.Token(); }

protected:
    explicit BusinessFullscreenAd(const BusinessFullscreenTexts& texts);

    /// Makes `current` the inner ad and listens to its ten events.
    void SetCurrent(std::shared_ptr<IAdFullScreen> current);
    /// What "{0}" stands for in the lines.
    virtual std::string CurrentText() const { return {}; }

private:
    void Write(std::string_view line) const;

    void OnFailedToLoad();
    void OnLoaded();
    void OnLoadedStatusChanged();
    void OnShown(const std::shared_ptr<AdDTO>& data);
    void OnClicked();
    void OnFailedToShow();
    void OnClosed(const bool& rewarded);
    void OnAdDataObtained(const std::shared_ptr<AdDTO>& data);
    void OnRevenueDataObtained(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdRevenueDTO>& revenue);
    void OnErrorDataObtained(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdErrorDTO>& error);

    const BusinessFullscreenTexts& texts_;
    AdEvent failedToShow_;
    AdClosedEvent closed_;
    bool _blockLoad = false;
    bool _loadRequested = false;
    std::shared_ptr<IAdFullScreen> _current;
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
