/*
 * Keeps the three player settings behind static getters and setters that share one process-wide
 * State. Reads of sensitivity and volume go through Cached and their writes through Write, while
 * vibration goes straight to the preference store. Each setter stores first and then raises its
 * event, so a listener that reads the setting back gets the new value.
 */
#include "Game/Interface/GameSettings.h"

#include "Engine/Core/ProcessState.h"
#include "Engine/Storage/Preferences.h"

namespace Kestrine {

namespace {

struct State {
    float sensitivity = 0.0f;
    float soundVolume = 0.0f;
    Engine::Event<float> sensitivityChanged;
    Engine::Event<float> volumeChanged;
    Engine::Event<bool> canVibrateChanged;
};

State& Shared() {
    // Allocated once and not deleted, so the events stay usable while other statics are destroyed
    // at exit.
    static State& state = *new State;
    // The reset callback calls Shared() itself, so it must run only after this initializer has
    // finished.
    static const bool registered = [] {
        Engine::ProcessState::Register("Game.GameSettings", [] {
            auto& fresh = Shared();
            fresh.sensitivity = 0.0f;
            fresh.soundVolume = 0.0f;
            fresh.sensitivityChanged.Clear();
            fresh.volumeChanged.Clear();
            fresh.canVibrateChanged.Clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

float Cached(float& cache, std::string_view key) {
    if (cache == 0.0f) {
        // The 1.0 is the fallback for a key with no stored value.
        cache = Engine::Preferences::GetFloat(key, 1.0f);
    }
    return cache;
}

void Write(float& cache, std::string_view key, float value, Engine::Event<float>& changed) {
    cache = value;
    Engine::Preferences::SetFloat(key, value);
    changed.Raise(value);
}

} // namespace

float GameSettings::Sensitivity() {
    return Cached(Shared().sensitivity, SensitivityKey);
}

void GameSettings::Sensitivity(float value) {
    Write(Shared().sensitivity, SensitivityKey, value, Shared().sensitivityChanged);
}

float GameSettings::Volume() {
    return Cached(Shared().soundVolume, VolumeKey);
}

void GameSettings::Volume(float value) {
    Write(Shared().soundVolume, VolumeKey, value, Shared().volumeChanged);
}

bool GameSettings::CanVibrate() {
    return Engine::Preferences::GetInt(CanVibrateKey, 1) == 1;
}

void GameSettings::CanVibrate(bool value) {
    Engine::Preferences::SetInt(CanVibrateKey, value ? 1 : 0);
    Shared().canVibrateChanged.Raise(value);
}

Engine::Event<float>& GameSettings::OnSensitivityChanged() {
    return Shared().sensitivityChanged;
}

Engine::Event<float>& GameSettings::OnVolumeChanged() {
    return Shared().volumeChanged;
}

Engine::Event<bool>& GameSettings::OnCanVibrateChanged() {
    return Shared().canVibrateChanged;
}

} // namespace Kestrine
