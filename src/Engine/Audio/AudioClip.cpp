#include "Engine/Audio/AudioClip.h"

#include <cmath>

namespace Engine {

AudioClip::AudioClip(std::string name, float length)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0.0f ? length : 0.0f) {}

} // namespace Engine
