#pragma once
// The curve the curve views start with: keys (0, 0) and (1, 1) with flat tangents, which gives
// 3x^2 - 2x^3 between them (0.15625 at 0.25, 0.5 at 0.5).

#include "Engine/Animation/AnimationCurve.h"

namespace QuillmereGames::RavenskCore::Detail {

inline Engine::AnimationCurve DefaultViewCurve() {
    return Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

} // namespace QuillmereGames::RavenskCore::Detail
