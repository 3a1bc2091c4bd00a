#pragma once
// The steps of the bullet camera's flight, in the order the bullet goes through them.

#include <cstdint>

namespace Kestrine {

enum class BulletLifeCycle : std::int32_t {
    Waiting = 0,
    ShootAnimStart = 1,
    /// Kept for the numbering; the flight never enters it.
    ParticleTrigger = 2,
    SlowMoSpeedIncrease = 3,
    xRayTrigger = 4,
    xRaySizeIncrease = 5,
    HitAnimal = 6,
    Ending = 7,
};

} // namespace Kestrine
