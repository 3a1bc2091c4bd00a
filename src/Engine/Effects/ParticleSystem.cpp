#include "Engine/Effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/TickedSet.h"
#include "Engine/Core/Time.h"

namespace Engine {

namespace {

// Frame sums rarely land exactly on a particle's time or the end (thirty 1/60 s frames fall a hair
// short of 0.5 s); a nanosecond of slack makes such times count as reached.
constexpr double kSlack = 1e-9;

void Tick(ParticleSystem& system) {
    if (system.IsPlaying()) {
        system.Advance(system.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

TickedSet<ParticleSystem>& Systems() {
    static TickedSet<ParticleSystem> set(TickPhase::Animation, "ParticleSystem", &Tick);
    return set;
}

double NonNegative(double value) {
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

} // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Play() {
    if (playing_) {
        return;
    }
    ++generation_;
    playing_ = true;
    time_ = 0.0;
    played_ = 0;
}

void ParticleSystem::Stop() {
    ++generation_;
    playing_ = false;
}

void ParticleSystem::Clear() {
    ++generation_;
    emitted_ = 0;
}

void ParticleSystem::Advance(double seconds) {
    if (!playing_ || !IsActiveAndEnabled() || IsPendingDestroy()) {
        return;
    }
    const double length = NonNegative(duration);
    const int count = std::max(particleCount, 0);
    time_ = time_ + NonNegative(seconds) * NonNegative(simulationSpeed);
    if (time_ + kSlack >= length) {
        time_ = length;
    }
    const unsigned generation = generation_;
    // A handler may stop, clear, replay or destroy the effect; the play then ends here.
    auto unchanged = [&] { return generation == generation_ && playing_ && !IsPendingDestroy(); };
    while (played_ < count && (time_ >= length || (played_ + 1) * length / count <= time_ + kSlack)) {
        const int index = played_++;
        ++emitted_;
        onParticle.Raise(index);
        if (!unchanged()) {
            return;
        }
    }
    if (time_ >= length) {
        playing_ = false;
        onLastParticle.Raise();
    }
}

void ParticleSystem::OnEnable() {
    Systems().Add(this);
}

void ParticleSystem::OnDisable() {
    Systems().Remove(this);
}

} // namespace Engine
