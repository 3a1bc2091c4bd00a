/*
 * Drives one promotion card from activation to its impression and click. The card observes the
 * module's state; once that is Initialized and promotions may be shown, it picks one, fills the
 * title and hands it to the picture or the video view. A picture appears at once, while a video
 * appears when its view reports ready, after a download if needed. Reset undoes a load and ends
 * the observation, and it runs on deactivation and before each new load.
 */
#include "Engagement/Heraldine/Views/CrossPromoCard.h"

#include "Engagement/Heraldine/Heraldine.h"
#include "Engagement/Heraldine/Views/CrossPromoImageView.h"
#include "Engagement/Heraldine/Views/CrossPromoVideoView.h"
#include "Foundation/Logging/LogManager.h"

namespace QuillmereGames::HeraldineModule {

namespace {

using StateCallback = Utilities::Subject<InitializationResult>::SubscriptionCallback;

} // namespace

void CrossPromoCard::Awake() {
    if (auto* part = video.Get()) {
        readySubscription_ = part->VideoReady.Subscribe([this] { OnVideoReady(); }, GetLifetime());
        errorSubscription_ =
            part->VideoError.Subscribe([this](const std::string& message) { OnVideoError(message); }, GetLifetime());
    }
    if (auto* target = button.Get()) {
        clickSubscription_ = target->onClick.Subscribe([this] { OnClick(); }, GetLifetime());
    }
}

void CrossPromoCard::OnEnable() {
    if (loaded) {
        return;
    }
    if (loadManually) {
        ShowContent(false);
        return;
    }
    Observe();
}

void CrossPromoCard::OnDisable() {
    Reset();
}

void CrossPromoCard::OnDestroy() {
    StopObserving();
    if (auto* part = video.Get()) {
        part->VideoReady.Unsubscribe(readySubscription_);
        part->VideoError.Unsubscribe(errorSubscription_);
    }
    if (auto* target = button.Get()) {
        target->onClick.Unsubscribe(clickSubscription_);
    }
}

void CrossPromoCard::Load() {
    if (!loadManually && loaded) {
        return;
    }
    Reset();
    Observe();
}

void CrossPromoCard::Reset() {
    // showVideo holds the mode this load used, whereas playVideo may have been changed since. It
    // chooses the part to release, so it has to be read before it is cleared below.
    if (showVideo) {
        if (auto* part = video.Get()) {
            part->Stop();
        }
    } else if (auto* part = image.Get()) {
        part->Unload();
    }
    loaded = false;
    showVideo = false;
    // Stopping the routine keeps a download that ends later from starting a video on a card that
    // has been reset.
    if (downloadAndPlayVideoRoutine.IsRunning()) {
        StopRoutine(downloadAndPlayVideoRoutine);
    }
    downloadAndPlayVideoRoutine = {};
    StopObserving();
}

void CrossPromoCard::Observe() {
    observing_ = true;
    Heraldine::Instance().State().Subscribe(
        StateCallback(this, &CrossPromoCard::OnHeraldineInitializationStateChanged));
}

void CrossPromoCard::StopObserving() {
    // Deactivation, Load and destruction can each get here, so the flag lets one Observe be
    // matched by one Unsubscribe.
    if (!observing_) {
        return;
    }
    observing_ = false;
    // This callback is a new object built from the same card and method as the one in Observe;
    // both places must name the same pair.
    Heraldine::Instance().State().Unsubscribe(
        StateCallback(this, &CrossPromoCard::OnHeraldineInitializationStateChanged));
}

void CrossPromoCard::OnHeraldineInitializationStateChanged(bool, const InitializationResult& state) {
    if (state != InitializationResult::Initialized || !Heraldine::CanShowCrossPromo()) {
        ShowContent(false);
        return;
    }
    LoadPromo();
}

void CrossPromoCard::LoadPromo() {
    // The pinned choice wins over the map, and the map over chance. With promoMap "menu" the card
    // takes the pinned promotion if showPinnedPromo is on, else the one mapped to "menu"; with a
    // blank promoMap and no pin it takes a random one.
    crossPromo = showPinnedPromo          ? Heraldine::GetPinnedPromo()
                 : Utilities::IsBlank(promoMap) ? Heraldine::GetRandomPromo()
                                                : Heraldine::GetMappedPromo(promoMap);
    if (!crossPromo) {
        return;
    }
    // Cleared for each pick, so a new promotion sends its own impression even if the one before it
    // was already counted.
    sentImpression = false;
    loaded = true;
    showVideo = playVideo;
    if (auto* label = titleText.Get()) {
        // Plain text: a title from the catalogue never reaches a rich-text renderer.
        label->text = crossPromo->title;
    }
    if (playVideo) {
        auto* part = video.Get();
        // False means that the video has to be downloaded first. The content is not shown on this
        // path: OnVideoReady does that once the player has prepared the video.
        if (part != nullptr && !part->LoadVideo(*crossPromo)) {
            if (downloadAndPlayVideoRoutine.IsRunning()) {
                StopRoutine(downloadAndPlayVideoRoutine);
            }
            downloadAndPlayVideoRoutine = StartRoutine(DownloadAndPlayVideo());
        }
        return;
    }
    auto* part = image.Get();
    if (part != nullptr && part->LoadImage(*crossPromo, resolution)) {
        SendImpressionOnce();
        ShowContent(true);
    }
}

Engine::Routine CrossPromoCard::DownloadAndPlayVideo() {
    // The routine works on a copy because crossPromo can be replaced while it waits for the
    // download.
    const CrossPromo promo = *crossPromo;
    if (auto download = Heraldine::DownloadVideo(promo)) {
        co_await download;
    } else {
        co_await Engine::NextFrame{};
    }
    // The download's own completion handler records the file; it has run by the next frame.
    co_await Engine::NextFrame{};
    // The view is looked up again after the waits, since it may have been destroyed in the
    // meantime.
    if (auto* part = video.Get()) {
        (void)part->LoadVideo(promo);
    }
}

void CrossPromoCard::SendImpressionOnce() {
    // The video view can report ready more than once in a load, and this check lets the first
    // report alone count.
    if (sentImpression || !crossPromo) {
        return;
    }
    Heraldine::SendImpression(*crossPromo);
    sentImpression = true;
}

void CrossPromoCard::ShowContent(bool shown) {
    if (auto* body = content.Get()) {
        body->SetActive(shown);
    }
}

void CrossPromoCard::OnVideoReady() {
    SendImpressionOnce();
    ShowContent(true);
}

void CrossPromoCard::OnVideoError(const std::string& message) {
    Logging::LogManager::GetLogger(Name())->Error(message);
}

void CrossPromoCard::OnClick() {
    if (crossPromo) {
        Heraldine::Click(*crossPromo);
    }
}

} // namespace QuillmereGames::HeraldineModule
