/*
 * Chooses a playable video for a promotion and runs it through the player into a texture owned by
 * the view. LoadVideo settles the path, and PrepareAndPlay either plays at once or starts a
 * preparation that ends in OnPrepared, where the texture is fitted and playback begins. The play
 * flag carries the wish to play across that wait. Player errors are passed on to the view's own
 * listeners.
 */
#include "Engagement/Heraldine/Views/CrossPromoVideoView.h"

#include "Engagement/Heraldine/Heraldine.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::HeraldineModule {

void CrossPromoVideoView::Awake() {
    if (auto* player = videoPlayer.Get()) {
        // videoPlayer is a public field that may be pointed at another player later, so the one
        // subscribed to is kept for OnDestroy to unsubscribe from.
        subscribedPlayer_ = videoPlayer;
        preparedSubscription_ =
            player->prepareCompleted.Subscribe([this](Engine::VideoPlayer* source) { OnPrepared(source); }, GetLifetime());
        errorSubscription_ = player->errorReceived.Subscribe(
            [this](Engine::VideoPlayer* source, const std::string& message) { OnError(source, message); }, GetLifetime());
    }
}

void CrossPromoVideoView::OnDestroy() {
    if (auto* player = subscribedPlayer_.Get()) {
        player->prepareCompleted.Unsubscribe(preparedSubscription_);
        player->errorReceived.Unsubscribe(errorSubscription_);
    }
    if (videoTexture != nullptr) {
        videoTexture->Destroy();
        videoTexture.reset();
    }
}

bool CrossPromoVideoView::LoadVideo(const CrossPromo& promo) {
    if (Heraldine::IsVideoAvailable(promo)) {
        videoPath = Heraldine::GetVideoPath(promo);
        PrepareAndPlay();
        return true;
    }
    const auto config = Heraldine::Config();
    const bool useLocal = config != nullptr && config->UseLocalVideoWhileDownloading;
    if (!useLocal || Utilities::IsBlank(promo.localVideoPath)) {
        // Not downloaded and nothing packaged to play meanwhile: the caller downloads it first.
        return false;
    }
    videoPath = Heraldine::GetLocalVideoPath(promo);
    PrepareAndPlay();
    return true;
}

void CrossPromoVideoView::PrepareAndPlay() {
    auto* player = videoPlayer.Get();
    if (player == nullptr) {
        return;
    }
    play = true;
    player->isLooping = true;
    // With an unchanged path the address is not set again, and a player that is still prepared
    // goes straight to Play.
    if (player->Url() != videoPath) {
        player->SetUrl(videoPath);
    }
    if (player->IsPrepared()) {
        player->Play();
    } else {
        player->Prepare();
    }
}

void CrossPromoVideoView::OnPrepared(Engine::VideoPlayer* player) {
    // Listeners run before the texture is fitted, so in this call VideoTexture can still be null
    // or have the previous video's size.
    VideoReady.Raise();
    if (player == nullptr) {
        return;
    }
    // A 1280x720 video after another of that size keeps the texture; a 720x1280 one destroys it
    // and gets a new one.
    if (videoTexture == nullptr || videoTexture->Width() != player->Width() ||
        videoTexture->Height() != player->Height()) {
        if (videoTexture != nullptr) {
            videoTexture->Destroy();
        }
        videoTexture = std::make_shared<Engine::RenderTexture>(player->Width(), player->Height(), 0);
    }
    if (auto* shown = image.Get()) {
        shown->texture = videoTexture;
    }
    // The target is set before Play, so that the frames go to the texture the element shows.
    player->SetTargetTexture(videoTexture);
    if (play) {
        player->Play();
    }
}

void CrossPromoVideoView::OnError(Engine::VideoPlayer*, const std::string& message) {
    VideoError.Raise(message);
}

void CrossPromoVideoView::Stop() {
    auto* player = videoPlayer.Get();
    if (player == nullptr) {
        return;
    }
    if (!player->IsPrepared()) {
        // Preparation is still running and is not cancelled here; clearing the flag makes
        // OnPrepared skip Play when it finishes.
        play = false;
        return;
    }
    if (player->IsPlaying()) {
        player->Stop();
    }
}

Engine::Routine CrossPromoVideoView::DownloadAndPlayVideo(CrossPromo promo) {
    if (auto download = Heraldine::DownloadVideo(promo)) {
        co_await download;
    }
    if (!play) {
        videoPath = Heraldine::GetVideoPath(promo);
        PrepareAndPlay();
    }
}

} // namespace QuillmereGames::HeraldineModule
