#pragma once
// The video part of a cross-promotion card: plays a promotion's video in a loop on the engine's
// video player, into a render texture of the video's size that the view owns (a video of another
// size gets a new one, the same size reuses it) and shows in its raw-image element. It plays the
// downloaded video, else, while that is not downloaded and UseLocalVideoWhileDownloading is on,
// the packaged one. Main thread only.

#include <memory>
#include <string>

#include "Engagement/Heraldine/CrossPromo.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/UI/RawImage.h"
#include "Engine/Video/VideoPlayer.h"

namespace QuillmereGames::HeraldineModule {

class CrossPromoVideoView final : public Engine::Component {
public:
    Engine::Event<> VideoReady;
    Engine::Event<const std::string&> VideoError;

    Engine::Handle<Engine::RawImage> image;
    Engine::Handle<Engine::VideoPlayer> videoPlayer;

    /// True when the view handles the video (it prepares and plays it); false when the promotion's
    /// video must be downloaded first (Heraldine::DownloadVideo), after which the caller asks again.
    bool LoadVideo(const CrossPromo& promo);
    void Stop();

    const std::string& VideoPath() const { return videoPath; }
    const std::shared_ptr<Engine::RenderTexture>& VideoTexture() const { return videoTexture; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PrepareAndPlay();
    void OnPrepared(Engine::VideoPlayer* player);
    void OnError(Engine::VideoPlayer* player, const std::string& message);
    /// Nothing in this game starts it: cards download and ask again themselves.
    Engine::Routine DownloadAndPlayVideo(CrossPromo promo);

    bool play = false;
    std::string videoPath;
    std::shared_ptr<Engine::RenderTexture> videoTexture;
    Engine::Handle<Engine::VideoPlayer> subscribedPlayer_;
    std::uint64_t preparedSubscription_ = 0;
    std::uint64_t errorSubscription_ = 0;
};

} // namespace QuillmereGames::HeraldineModule
