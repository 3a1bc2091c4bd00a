#pragma once
// A card that shows one promotion of the cross-promotion module: its title and either a picture or
// a looping video, with a button that opens the promotion. An automatic card loads whenever the
// module's state becomes Initialized while it is active (so a module that first timed out fills it
// when it finishes); a manual card (loadManually) shows nothing until Load, and every Load picks
// again. A shown promotion requests its impression once per load, whichever of picture and video
// shows first. Deactivation forgets the load and destroys a decoded download. Main thread only.

#include <optional>
#include <string>

#include "Engagement/Heraldine/CrossPromo.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Foundation/Modules/InitializationResult.h"

namespace QuillmereGames::HeraldineModule {

class CrossPromoImageView;
class CrossPromoVideoView;

class CrossPromoCard final : public Engine::Component {
public:
    Engine::ObjectHandle content;
    Engine::Handle<CrossPromoImageView> image;
    Engine::Handle<CrossPromoVideoView> video;
    Engine::Handle<Engine::Label> titleText;
    Engine::Handle<Engine::Button> button;
    Resolution resolution = Resolution::HighResolution;
    bool loadManually = false;
    bool showPinnedPromo = false;
    bool playVideo = false;
    std::string promoMap;

    bool LoadManually() const { return loadManually; }
    Resolution GetResolution() const { return resolution; }
    void SetResolution(Resolution value) { resolution = value; }
    bool ShowPinnedPromo() const { return showPinnedPromo; }
    void ShowPinnedPromo(bool value) { showPinnedPromo = value; }
    const std::string& PromoMap() const { return promoMap; }
    void PromoMap(std::string value) { promoMap = std::move(value); }
    bool PlayVideo() const { return playVideo; }
    void PlayVideo(bool value) { playVideo = value; }

    /// Resets the card and loads it again once the module is ready (at once when it is). On an
    /// automatic card that has not loaded yet it does the same, rather than wait for the next
    /// activation; on one that has loaded it does nothing.
    void Load();

    /// The promotion shown; none before a load.
    const std::optional<CrossPromo>& Promo() const { return crossPromo; }
    bool Loaded() const { return loaded; }
    bool ShowsVideo() const { return showVideo; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Reset();
    void Observe();
    void StopObserving();
    void OnHeraldineInitializationStateChanged(bool init, const InitializationResult& state);
    void LoadPromo();
    void SendImpressionOnce();
    void ShowContent(bool shown);
    void OnVideoReady();
    void OnVideoError(const std::string& message);
    void OnClick();
    Engine::Routine DownloadAndPlayVideo();

    std::optional<CrossPromo> crossPromo;
    bool loaded = false;
    bool showVideo = false;
    bool sentImpression = false;
    bool observing_ = false;
    Engine::RoutineHandle downloadAndPlayVideoRoutine;
    std::uint64_t readySubscription_ = 0;
    std::uint64_t errorSubscription_ = 0;
    std::uint64_t clickSubscription_ = 0;
};

} // namespace QuillmereGames::HeraldineModule
