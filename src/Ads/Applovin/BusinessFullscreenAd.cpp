/*
 * Puts a fullscreen ad behind a facade that adds log lines, a load block and event forwarding.
 * SetCurrent must come first with a non-null ad, because the calls below use _current without
 * checking it. Calls go down to that ad and its events come back up through the On... handlers,
 * which raise the facade's own events. The texts given to the constructor decide what is logged
 * and whether the ad tag is passed on.
 */
#include "Ads/Applovin/BusinessFullscreenAd.h"

#include <utility>

#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/ApplovinMediationService.h"
#include "Foundation/Logging/ILog.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

using AdSupport::Raise;

BusinessFullscreenAd::BusinessFullscreenAd(const BusinessFullscreenTexts& texts) : texts_(texts) {}

void BusinessFullscreenAd::SetCurrent(std::shared_ptr<IAdFullScreen> current) {
    // Stored before subscribing, so _current already points to the new ad if a handler runs.
    _current = std::move(current);
    _current->FailedToLoad().Subscribe(AdEvent::Callback(this, &BusinessFullscreenAd::OnFailedToLoad));
    _current->Loaded().Subscribe(AdEvent::Callback(this, &BusinessFullscreenAd::OnLoaded));
    _current->LoadedStatusChanged().Subscribe(AdEvent::Callback(this, &BusinessFullscreenAd::OnLoadedStatusChanged));
    _current->Shown().Subscribe(AdDataEvent::Callback(this, &BusinessFullscreenAd::OnShown));
    _current->Clicked().Subscribe(AdEvent::Callback(this, &BusinessFullscreenAd::OnClicked));
    _current->FailedToShow().Subscribe(AdEvent::Callback(this, &BusinessFullscreenAd::OnFailedToShow));
    _current->Closed().Subscribe(AdClosedEvent::Callback(this, &BusinessFullscreenAd::OnClosed));
    _current->AdDataObtained().Subscribe(AdDataEvent::Callback(this, &BusinessFullscreenAd::OnAdDataObtained));
    _current->RevenueDataObtained().Subscribe(
        AdRevenueEvent::Callback(this, &BusinessFullscreenAd::OnRevenueDataObtained));
    _current->ErrorDataObtained().Subscribe(AdErrorEvent::Callback(this, &BusinessFullscreenAd::OnErrorDataObtained));
}

// An empty text means that nothing is logged for that step. CurrentText is asked for only when the
// line has a {0} placeholder; a line without one is written as it stands.
void BusinessFullscreenAd::Write(std::string_view line) const {
    if (line.empty()) {
        return;
    }
    const auto logger = ApplovinMediationService::Instance().Logger();
    if (line.find("{0}") != std::string_view::npos) {
        logger->DebugFormat(line, CurrentText());
    } else {
        logger->Debug(line);
    }
}

void BusinessFullscreenAd::Initialize() {
    Write(texts_.initializeLine);
    _current->Initialize();
}

// Unlike the banner facade, this does not check whether an ad is loading or loaded; an unblocked
// request goes straight to the current ad.
void BusinessFullscreenAd::Load() {
    if (_blockLoad) {
        Write(texts_.loadBlockedLine);
        // However many requests arrive while blocked, UnblockLoad carries out one load.
        _loadRequested = true;
        return;
    }
    Write(texts_.loadLine);
    _current->Load();
}

void BusinessFullscreenAd::Show(const std::string& adTag) {
    Write(texts_.showLine);
    // With passTag off, the current ad gets an empty tag whatever the caller gave.
    _current->Show(texts_.passTag ? adTag : std::string());
}

void BusinessFullscreenAd::BlockLoad() {
    _blockLoad = true;
    Write(texts_.blockLine);
}

void BusinessFullscreenAd::UnblockLoad() {
    // Cleared before the Load below, which would otherwise be refused and merely recorded again.
    _blockLoad = false;
    Write(texts_.unblockLine);
    if (_loadRequested) {
        Write(texts_.requestedLine);
        // Reset before Load, so a block set during that call can record a new request without it
        // being wiped afterwards.
        _loadRequested = false;
        Load();
    }
}

void BusinessFullscreenAd::OnFailedToLoad() {
    // The line is written before the event is raised, so it precedes anything the listeners log in
    // response.
    Write(texts_.failedToLoadLine);
    Raise(failedToLoad_);
}
void BusinessFullscreenAd::OnLoaded() {
    Write(texts_.loadedLine);
    Raise(loaded_);
}
void BusinessFullscreenAd::OnLoadedStatusChanged() {
    Raise(loadedStatusChanged_);
}
// The module keeps the record it is given: the current ad's, as it stands now.
void BusinessFullscreenAd::OnShown(const std::shared_ptr<AdDTO>&) {
    Raise(shown_, Data());
}
void BusinessFullscreenAd::OnClicked() {
    Raise(clicked_);
}
void BusinessFullscreenAd::OnFailedToShow() {
    Raise(failedToShow_);
}
// The reward flag comes from the current ad and is handed on unchanged.
void BusinessFullscreenAd::OnClosed(const bool& rewarded) {
    Raise(closed_, rewarded);
}
void BusinessFullscreenAd::OnAdDataObtained(const std::shared_ptr<AdDTO>& data) {
    Raise(adDataObtained_, data);
}
void BusinessFullscreenAd::OnRevenueDataObtained(const std::shared_ptr<AdDTO>& data,
                                                 const std::shared_ptr<AdRevenueDTO>& revenue) {
    Raise(revenueDataObtained_, data, revenue);
}
void BusinessFullscreenAd::OnErrorDataObtained(const std::shared_ptr<AdDTO>& data,
                                               const std::shared_ptr<AdErrorDTO>& error) {
    Raise(errorDataObtained_, data, error);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
