#pragma once
// The game's sound player: every sound is played by name from its record ("AudioDatas/" + type +
// "/" + name), each request on a source of its own under the manager, so that copies of a sound
// overlap. Finished one-shot sounds are collected by a sweep every 0.2 s of game time; looping ones
// stay until StopAudio. Sounds follow the player's volume, fade in and out as tweens, fall silent
// while the application has no focus and at a pausing popup's request (ToggleMute), and the
// current terrain's ambience fades in when the terrain has loaded and goes when the level ends.
// Unknown sounds and stopping a sound that is not playing are logged, never thrown. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Routine.h"
#include "Foundation/Modules/SingletonBehaviour.h"
#include "Game/Audio/AudioType.h"
#include "Game/Audio/PlayingAudioData.h"

namespace Kestrine {

class AudioBrain : public QuillmereGames::Utilities::SingletonBehaviour<AudioBrain> {
public:
    static constexpr std::string_view ClassName = "AudioBrain";
    static constexpr std::string_view RecordFolder = "AudioDatas/";
    static constexpr double SweepSeconds = 0.2;
    static constexpr float AmbienceFadeInSeconds = 2.0f;
    static constexpr float AmbienceFadeOutSeconds = 0.3f;
    /// After the sound's name.
    static constexpr std::string_view MissingSuffix = "doesn't exist.";
    static constexpr std::string_view NotPlayingLine = "[AudioBrain] Target audio is not playing anyway";

    void PlaySound(const std::string& soundName, AudioType type, float fadeDuration, bool isFadeIn);
    void StopAudio(const std::string& soundName, float fadeDuration, bool isFadeOut);
    /// Flips the mute flag of every playing sound.
    void ToggleMute();

    /// The requests not removed yet, in request order.
    const std::vector<PlayingAudioData>& PlayingAudios() const { return _playingAudios; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    Engine::Routine DestroyTick();
    /// Removes the entry at `index` when allowed: a source still playing only when forced, a stopped
    /// one when forced or when its record lets the sweep collect it. True when removed.
    bool RemoveAudio(std::size_t index, bool forced);
    /// The index of the first entry whose sound is `soundName`, or the list's size.
    std::size_t Find(const std::string& soundName) const;
    void OnVolumeChanged(float volume);
    void OnTerrainLoaded();
    void OnLevelFinished();
    /// The current terrain's ambience sound; empty without one.
    static std::string AmbienceName();

    std::vector<PlayingAudioData> _playingAudios;
    Engine::RoutineHandle _destroyTickRoutine;
    Engine::Event<float>::SubscriptionId volumeSubscription_ = 0;
};

} // namespace Kestrine
