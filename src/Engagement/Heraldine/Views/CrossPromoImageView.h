#pragma once
// The image part of a cross-promotion card: a raw-image element that shows a promotion's picture.
// It destroys a decoded download when it unloads and never the packaged picture, which the asset
// registry shares. Main thread only.

#include "Engagement/Heraldine/CrossPromo.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/RawImage.h"

namespace QuillmereGames::HeraldineModule {

class CrossPromoImageView final : public Engine::Component {
public:
    Engine::Handle<Engine::RawImage> image;

    /// Shows an image of `promo` (Heraldine::LoadRandomImage); false, and the element as it was,
    /// when there is none at all.
    bool LoadImage(const CrossPromo& promo, Resolution resolution);
    /// Destroys the texture shown when it is a decoded download; the element keeps its reference.
    void Unload();

    /// Whether the texture shown is the packaged one.
    bool LocalImage() const { return _localImage; }

private:
    bool _localImage = false;
};

} // namespace QuillmereGames::HeraldineModule
