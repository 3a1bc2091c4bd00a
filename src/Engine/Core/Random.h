#pragma once
// Deterministic random numbers. RandomSource is a seeded generator (PCG32) that gives the same
// sequence for the same seed on every platform; Random is the process-wide source the runtime owns
// (seeded from the app's --seed, reset between tests). Main thread only.

#include <cstdint>

#include <glm/ext/vector_float2.hpp>

namespace Engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { Reseed(seed); }

    void Reseed(std::uint64_t seed);
    std::uint64_t Seed() const { return seed_; }

    std::uint32_t NextUInt();
    /// An integer from min (included) to max (excluded); min itself when max <= min.
    int Range(int min, int max);
    /// A float from min to max, both included; min when either bound is not finite.
    float Range(float min, float max);
    /// A float from 0 to 1, both included.
    float Value();
    /// A double from 0 (included) to 1 (excluded).
    double NextDouble();
    /// A point in the disc of radius 1 around the origin, evenly spread over its area.
    glm::vec2 InsideUnitCircle();

private:
    std::uint64_t seed_ = 0;
    std::uint64_t state_ = 0;
};

class Random {
public:
    static constexpr std::uint64_t DefaultSeed = 0;

    static void SetSeed(std::uint64_t seed);
    static std::uint64_t Seed();
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    static glm::vec2 InsideUnitCircle();
    static RandomSource& Source();
};

} // namespace Engine
