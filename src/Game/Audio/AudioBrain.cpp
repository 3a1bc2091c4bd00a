/*
 * Keeps one list entry per play request, and the other operations work on that list. PlaySound
 * loads the record, appends a prepared entry and makes sure the sweep routine runs; volume, mute
 * and focus changes then walk the list and write to the sources. Entries leave through
 * RemoveAudio, called by StopAudio, by the end of its fade and by the sweep. Removals shift the
 * entries, so a stored index or reference goes stale and delayed work finds its entry again by
 * source.
 */
#include "Game/Audio/AudioBrain.h"

#include <algorithm>

#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Json/EnumNames.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Interface/GameSettings.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/TerrainDataSO.h"
#include "Game/Levels/TerrainLoader.h"

namespace Kestrine {

namespace {

/// Fades one request's source towards `end`; the tween dies with the manager.
Engine::Tween Fade(PlayingAudioData& entry, float end, float duration, const Engine::Lifetime& owner) {
    // The tween keeps the source's handle and not the entry, because the list may move its entries
    // while the fade runs. Once the source is gone the setter does nothing.
    Engine::Handle<Engine::AudioSource> source = entry.AudioSource;
    return Engine::Tweens::To(
               [source] {
                   const Engine::AudioSource* target = source.Get();
                   return target != nullptr ? target->volume : 0.0f;
               },
               [source](float volume) {
                   if (Engine::AudioSource* target = source.Get()) {
                       target->volume = volume;
                   }
               },
               end, duration)
        .SetLink(owner);
}

} // namespace

void AudioBrain::Awake() {
    // The volume event is given a lambda, so its id must be kept to unsubscribe; the other two are
    // matched by object and method.
    volumeSubscription_ =
        GameSettings::OnVolumeChanged().Subscribe([this](float volume) { OnVolumeChanged(volume); }, GetLifetime());
    TerrainLoader::OnTerrainLoaded.Subscribe({this, &AudioBrain::OnTerrainLoaded});
    LevelsBrain::OnLevelFinished.Subscribe({this, &AudioBrain::OnLevelFinished});
}

void AudioBrain::OnDestroy() {
    GameSettings::OnVolumeChanged().Unsubscribe(volumeSubscription_);
    TerrainLoader::OnTerrainLoaded.Unsubscribe({this, &AudioBrain::OnTerrainLoaded});
    LevelsBrain::OnLevelFinished.Unsubscribe({this, &AudioBrain::OnLevelFinished});
    for (auto& entry : _playingAudios) {
        entry._fadeTweener.Kill();
    }
    SingletonBehaviour::OnDestroy();
}

void AudioBrain::PlaySound(const std::string& soundName, AudioType type, float fadeDuration, bool isFadeIn) {
    const std::string path = std::string(RecordFolder) + std::string(Engine::NameOf(type)) + "/" + soundName;
    auto data = Engine::Assets::Load<AudioData>(path);
    if (!data) {
        Engine::DeviceLog::Error("[AudioBrain] " + soundName + std::string(MissingSuffix));
        return;
    }
    PlayingAudioData entry;
    entry.Prepare(data, soundName, GetObject());
    entry.Play();
    // The list holds a copy, so from here on the fade must be set on the list's entry and not on
    // the local one.
    _playingAudios.push_back(entry);
    if (fadeDuration > 0.0f) {
        PlayingAudioData& added = _playingAudios.back();
        const float full = added.FullVolume();
        // Prepare left the source at full volume, so a fade-in first drops it to 0. With a record
        // volume of 0.5 and a setting of 0.8 it then climbs from 0 to 0.4; without isFadeIn it
        // sinks from 0.4 to 0.
        if (isFadeIn) {
            added.SetVolume(0.0f);
        }
        added._fadeTweener.Kill();
        added._fadeTweener = Fade(added, isFadeIn ? full : 0.0f, fadeDuration, GetLifetime());
    }
    // The sweep loops without end, so the first sound starts it and later ones find it running.
    if (!_destroyTickRoutine.IsRunning()) {
        _destroyTickRoutine = StartRoutine(DestroyTick());
    }
}

// Acts on the oldest entry with this name; overlapping copies of the same sound play on.
void AudioBrain::StopAudio(const std::string& soundName, float fadeDuration, bool isFadeOut) {
    const std::size_t index = Find(soundName);
    if (index == _playingAudios.size()) {
        Engine::DeviceLog::Warning(NotPlayingLine);
        return;
    }
    if (fadeDuration <= 0.0f) {
        RemoveAudio(index, true);
        return;
    }
    PlayingAudioData& entry = _playingAudios[index];
    const float full = entry.FullVolume();
    if (isFadeOut) {
        entry.SetVolume(full);
    }
    // The earlier fade has to end here, or two tweens would write the same source's volume.
    entry._fadeTweener.Kill();
    // The entry may move in the list before the fade ends: it is found again by its source.
    Engine::Handle<Engine::AudioSource> source = entry.AudioSource;
    entry._fadeTweener = Fade(entry, isFadeOut ? 0.0f : full, fadeDuration, GetLifetime()).OnComplete([this, source] {
        const auto found = std::find_if(_playingAudios.begin(), _playingAudios.end(),
                                        [&source](const PlayingAudioData& e) { return e.AudioSource == source; });
        if (found != _playingAudios.end()) {
            // Forced, because a source faded to 0 still counts as playing.
            RemoveAudio(static_cast<std::size_t>(found - _playingAudios.begin()), true);
        }
    });
}

void AudioBrain::ToggleMute() {
    for (auto& entry : _playingAudios) {
        if (Engine::AudioSource* source = entry.AudioSource.Get()) {
            source->mute = !source->mute;
        }
    }
}

// Sets the flag instead of flipping it, so a repeated focus event changes nothing further.
void AudioBrain::OnApplicationFocus(bool focused) {
    for (auto& entry : _playingAudios) {
        if (Engine::AudioSource* source = entry.AudioSource.Get(); source != nullptr && source->IsPlaying()) {
            source->mute = !focused;
        }
    }
}

Engine::Routine AudioBrain::DestroyTick() {
    while (true) {
        // Over a copy: a removal must not disturb the walk.
        const std::vector<PlayingAudioData> snapshot = _playingAudios;
        for (const auto& entry : snapshot) {
            const auto found =
                std::find_if(_playingAudios.begin(), _playingAudios.end(),
                             [&entry](const PlayingAudioData& e) { return e.AudioSource == entry.AudioSource; });
            if (found != _playingAudios.end()) {
                // The index comes from the live list, since earlier removals in this pass have
                // shifted it against the snapshot. Unforced, so a sound still playing is kept.
                RemoveAudio(static_cast<std::size_t>(found - _playingAudios.begin()), false);
            }
        }
        co_await Engine::WaitSeconds{SweepSeconds};
    }
}

bool AudioBrain::RemoveAudio(std::size_t index, bool forced) {
    // The index must be below the list's size. This reference dies with the erase at the end, so
    // the fade and the object are dealt with first.
    PlayingAudioData& entry = _playingAudios[index];
    Engine::AudioSource* source = entry.AudioSource.Get();
    const bool playing = source != nullptr && source->IsPlaying();
    // A missing source counts as stopped. Unforced, a playing sound stays, and so does a stopped
    // one whose canDestroyWhenEnd is false; forced, either goes.
    if (playing ? !forced : !(forced || entry.canDestroyWhenEnd)) {
        return false;
    }
    entry._fadeTweener.Kill();
    if (source != nullptr) {
        Engine::Object::Destroy(source->GetObject());
    }
    _playingAudios.erase(_playingAudios.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::size_t AudioBrain::Find(const std::string& soundName) const {
    const auto found = std::find_if(_playingAudios.begin(), _playingAudios.end(),
                                    [&soundName](const PlayingAudioData& e) { return e.Name() == soundName; });
    return static_cast<std::size_t>(found - _playingAudios.begin());
}

void AudioBrain::OnVolumeChanged(float volume) {
    for (auto& entry : _playingAudios) {
        if (entry.AudioSource.Get() != nullptr && entry.AudioData) {
            // The same product as FullVolume, with the event's value as the setting: a record at
            // 0.5 and a new volume of 0.6 give 0.3.
            entry.SetVolume(entry.AudioData->volume * volume);
        }
    }
}

std::string AudioBrain::AmbienceName() {
    const auto& terrain = TerrainLoader::CurrentTerrain;
    if (!terrain) {
        return {};
    }
    const std::string& path = terrain->audioData.path;
    const auto slash = path.rfind('/');
    // Keeps what follows the last slash, so "AudioDatas/Environment/Wind" gives "Wind"; a path
    // without a slash is already the name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void AudioBrain::OnTerrainLoaded() {
    // The folder part of the terrain's path was dropped, so the record is looked up under
    // Environment whatever folder the path named.
    PlaySound(AmbienceName(), AudioType::Environment, AmbienceFadeInSeconds, true);
}

void AudioBrain::OnLevelFinished() {
    // The name is worked out again from the current terrain, so it finds the entry only while that
    // terrain still names the same sound.
    StopAudio(AmbienceName(), AmbienceFadeOutSeconds, false);
}

} // namespace Kestrine
