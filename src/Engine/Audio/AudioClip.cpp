/*
 * Builds clips from JSON records found through Assets, and turns unusable lengths into 0 in the
 * constructor, so a clip's length is finite and never negative.
 */
#include "Engine/Audio/AudioClip.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

AudioClip::AudioClip(std::string name, float length)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0.0f ? length : 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    const auto record = Assets::FindJson(resourcePath);
    if (!record) {
        return nullptr;
    }
    // A record that is not an object takes end() here and is refused below, before length is
    // dereferenced.
    const auto length = record->is_object() ? record->find("length") : record->end();
    if (!record->is_object() || length == record->end() || !length->is_number()) {
        DeviceLog::Error("The audio clip " + std::string(resourcePath) + " has no length");
        return nullptr;
    }
    // "Sounds/Hit" gives "Hit"; a path without a slash is used whole.
    const auto slash = resourcePath.rfind('/');
    const auto name = slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1);
    return Make(std::string(name), length->get<float>());
}

} // namespace Engine
