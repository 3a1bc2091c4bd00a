#pragma once
// One play request of the audio manager: the sound's record, the audio source made for it on a
// child object of its own, whether the sweep may collect it once it has stopped, and its running
// fade. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Handle.h"
#include "Engine/Tween/Tween.h"
#include "Game/Audio/AudioData.h"

namespace Engine {
class AudioSource;
class Object;
} // namespace Engine

namespace Kestrine {

class PlayingAudioData {
public:
    std::shared_ptr<const Kestrine::AudioData> AudioData;
    Engine::Handle<Engine::AudioSource> AudioSource;
    bool canDestroyWhenEnd = true;
    Engine::Tween _fadeTweener;

    /// A new child of `_parent` named `name` (the record's name) with a source set up from the
    /// record, at the record's volume times the player's.
    void Prepare(std::shared_ptr<const Kestrine::AudioData> _data, std::string_view name, Engine::Object* _parent);
    /// Plays when both the source and the record exist.
    void Play();
    void SetVolume(float volume);

    /// The record's name, which StopAudio looks for.
    const std::string& Name() const { return name_; }
    /// The record's volume times the player's volume setting.
    float FullVolume() const;
    /// The source's volume now (0 without a source).
    float Volume() const;

private:
    std::string name_;
};

} // namespace Kestrine
