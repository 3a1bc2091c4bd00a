#pragma once
// A sound player on an object. Nothing is heard: a play lasts the length of the clip it started over |pitch| seconds
// of real time (a sound does not pause with the game), or until stopped when it loops; a pitch of
// 0 holds the sound where it is. Every Play and Stop is written, with the settings of that moment,
// to a process-wide record that tests and the command read. Disabling the source silences it.
// Main thread only.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "Engine/Core/Component.h"

namespace Engine {

class AudioClip;

/// One call on a source, as the record keeps it.
struct AudioCall {
    enum class Kind { Play, Stop };
    Kind kind = Kind::Play;
    /// Real seconds since start when the call was made.
    double realTime = 0.0;
    std::string object;
    /// The clip's name; empty without clip.
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
};

class AudioSource final : public Component {
public:
    /// The record keeps the latest calls, this many at most.
    static constexpr std::size_t RecordCapacity = 4096;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    int priority = 128;
    float panStereo = 0.0f;
    float spatialBlend = 0.0f;
    float reverbZoneMix = 1.0f;
    bool mute = false;

    /// Starts the clip from its beginning (a playing sound starts over). On a disabled source or
    /// an inactive object nothing plays and a warning is logged.
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Seconds into the clip (wrapped for a looping clip); 0 when not playing.
    float Time() const;

    static const std::deque<AudioCall>& Record();
    static void ClearRecord();

protected:
    void OnDisable() override;

private:
    double Elapsed() const;
    void Note(AudioCall::Kind kind) const;

    bool playing_ = false;
    std::shared_ptr<const AudioClip> playingClip_; // the clip of the running play
    double startedAt_ = 0.0;
    float playPitch_ = 1.0f; // the pitch of the running play
};

} // namespace Engine
