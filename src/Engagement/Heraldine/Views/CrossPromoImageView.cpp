/*
 * Puts a promotion's picture on the raw-image element and remembers where it came from, which
 * decides whether unloading destroys the texture.
 */
#include "Engagement/Heraldine/Views/CrossPromoImageView.h"

#include "Engagement/Heraldine/Heraldine.h"
#include "Engine/Rendering/Texture2D.h"

namespace QuillmereGames::HeraldineModule {

bool CrossPromoImageView::LoadImage(const CrossPromo& promo, Resolution resolution) {
    PromoImage loaded = Heraldine::LoadRandomImage(promo, resolution);
    if (loaded.texture == nullptr || image.Get() == nullptr) {
        return false;
    }
    image->texture = std::move(loaded.texture);
    // Set together with the texture, after the checks, so a failed load leaves the flag matching
    // the earlier picture.
    _localImage = loaded.isLocal;
    return true;
}

void CrossPromoImageView::Unload() {
    if (image.Get() == nullptr || image->texture == nullptr || _localImage) {
        return;
    }
    image->texture->Destroy();
}

} // namespace QuillmereGames::HeraldineModule
