/*
 * Builds the source for one play request and guards later access to it. Prepare has to come first,
 * as it stores the record and creates the source that the other methods reach through a handle.
 * Once that source is gone, playing and setting the volume do nothing and Volume gives 0.
 */
#include "Game/Audio/PlayingAudioData.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Object.h"
#include "Game/Interface/GameSettings.h"

namespace Kestrine {

void PlayingAudioData::Prepare(std::shared_ptr<const Kestrine::AudioData> _data, std::string_view name,
                               Engine::Object* _parent) {
    AudioData = std::move(_data);
    name_ = std::string(name);
    Engine::Object* object = Engine::Object::Create(name_, _parent);
    auto* source = object->AddComponent<Engine::AudioSource>();
    AudioSource = Engine::Handle<Engine::AudioSource>(source);
    // Without a record the object and its source exist but stay unconfigured, and Play leaves them
    // silent.
    if (!AudioData) {
        return;
    }
    source->clip = Engine::AudioClip::Load(AudioData->audio.path);
    source->loop = AudioData->isLoop;
    source->priority = AudioData->priority;
    source->pitch = AudioData->pitch;
    source->panStereo = AudioData->stereoPan;
    source->spatialBlend = AudioData->spatialBlend;
    source->reverbZoneMix = AudioData->reverbZoneMix;
    // FullVolume reads the stored record, so AudioData must be set before this.
    source->volume = FullVolume();
    canDestroyWhenEnd = AudioData->destroyWhenEnd;
}

void PlayingAudioData::Play() {
    if (Engine::AudioSource* source = AudioSource.Get(); source != nullptr && AudioData) {
        source->Play();
    }
}

void PlayingAudioData::SetVolume(float volume) {
    if (Engine::AudioSource* source = AudioSource.Get()) {
        source->volume = volume;
    }
}

float PlayingAudioData::FullVolume() const {
    return AudioData ? AudioData->volume * GameSettings::Volume() : 0.0f;
}

float PlayingAudioData::Volume() const {
    const Engine::AudioSource* source = AudioSource.Get();
    return source != nullptr ? source->volume : 0.0f;
}

} // namespace Kestrine
