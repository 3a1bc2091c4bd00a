/*
 * Each method stores the completion callback before running the optional start callback, so the
 * start callback already finds it in place.
 */
#include "Foundation/Levels/LevelBase.h"

#include <utility>

namespace QuillmereGames {

void LevelBase::Load(Callback onLoaded, Callback onLoading) {
    Loaded = std::move(onLoaded);
    if (onLoading) {
        onLoading();
    }
}

void LevelBase::Unload(Callback unLoaded, Callback unLoading) {
    UnLoaded = std::move(unLoaded);
    if (unLoading) {
        unLoading();
    }
}

} // namespace QuillmereGames
