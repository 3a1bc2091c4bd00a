#pragma once
// A sound record ("AudioDatas/" + type + "/" + name; the record's name is the sound's).

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Json/AssetReference.h"
#include "Game/Audio/AudioType.h"

namespace Kestrine {

struct AudioData {
    /// The clip.
    Engine::ResourcePath audio;
    AudioType audioType = AudioType::General;
    bool destroyWhenEnd = true;
    bool isLoop = false;
    std::int32_t priority = 128;
    float volume = 1.0f;
    float pitch = 1.0f;
    float stereoPan = 0.0f;
    float spatialBlend = 0.0f;
    float reverbZoneMix = 1.0f;

    bool operator==(const AudioData&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("audio", self.audio);
        visit("audioType", self.audioType);
        visit("destroyWhenEnd", self.destroyWhenEnd);
        visit("isLoop", self.isLoop);
        visit("priority", self.priority);
        visit("volume", self.volume);
        visit("pitch", self.pitch);
        visit("stereoPan", self.stereoPan);
        visit("spatialBlend", self.spatialBlend);
        visit("reverbZoneMix", self.reverbZoneMix);
    }
};

/// The record form: one member per field, strict (Engine::ReadRecord); throws Engine::RecordError.
void from_json(const nlohmann::json& json, AudioData& record);
void to_json(nlohmann::json& json, const AudioData& record);

} // namespace Kestrine
