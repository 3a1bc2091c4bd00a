/*
 * Simulates playback from the clock alone: Play stores the clip, start time and pitch, and
 * IsPlaying and Time work out the position from them when asked. No update runs, so playing_ stays
 * set after a clip has run out.
 */
#include "Engine/Audio/AudioSource.h"

#include <cmath>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

namespace {

std::deque<AudioCall>& TheRecord() {
    static std::deque<AudioCall> record;
    return record;
}

const bool registered = [] {
    ProcessState::Register("Engine::AudioSource", [] { TheRecord().clear(); });
    return true;
}();

// The sign is dropped, so -2 lasts as long as 2; NaN and infinity become 0, which holds the sound.
float PlayPitch(float pitch) {
    return std::isfinite(pitch) ? std::abs(pitch) : 0.0f;
}

} // namespace

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        DeviceLog::Warning("Can not play a disabled audio source on \"" + Name() + "\"");
        return;
    }
    Note(AudioCall::Kind::Play);
    // playing_ is true only with a clip, which lets IsPlaying and Time dereference playingClip_
    // unchecked.
    playing_ = clip != nullptr;
    playingClip_ = clip;
    startedAt_ = Time::UnscaledTime();
    playPitch_ = PlayPitch(pitch);
}

void AudioSource::Stop() {
    Note(AudioCall::Kind::Stop);
    playing_ = false;
    playingClip_.reset();
}

double AudioSource::Elapsed() const {
    // Name lookup before "::" ignores functions, so this is the engine's Time, not the Time()
    // method.
    return Time::UnscaledTime() - startedAt_;
}

bool AudioSource::IsPlaying() const {
    if (!playing_) {
        return false;
    }
    if (loop || playPitch_ == 0.0f) {
        return true;
    }
    // A 2 second clip at pitch 0.5 still plays after 3 seconds (1.5 < 2) and ends at 4.
    return Elapsed() * playPitch_ < playingClip_->Length();
}

float AudioSource::Time() const {
    if (!IsPlaying()) {
        return 0.0f;
    }
    const double position = Elapsed() * playPitch_;
    const double length = playingClip_->Length();
    return static_cast<float>(loop && length > 0.0 ? std::fmod(position, length) : position);
}

void AudioSource::OnDisable() {
    playing_ = false;
}

void AudioSource::Note(AudioCall::Kind kind) const {
    auto& record = TheRecord();
    if (record.size() >= RecordCapacity) {
        record.pop_front();
    }
    record.push_back(
        AudioCall{kind, Time::UnscaledTime(), Name(), clip ? clip->Name() : std::string(), volume, pitch, loop, mute});
}

const std::deque<AudioCall>& AudioSource::Record() {
    return TheRecord();
}

void AudioSource::ClearRecord() {
    TheRecord().clear();
}

} // namespace Engine
