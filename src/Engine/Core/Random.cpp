#include "Engine/Core/Random.h"

#include <cmath>

namespace Engine {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

RandomSource& Global() {
    static RandomSource source(Random::DefaultSeed);
    return source;
}

} // namespace

void RandomSource::Reseed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t RandomSource::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomSource::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Rejection keeps the draw unbiased; the threshold is reached with probability below 1/2 per
    // try, and the bounded loop falls back to a plain modulo in the astronomically rare worst case.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = NextUInt();
    for (int tries = 0; draw >= limit && tries < 64; ++tries) {
        draw = NextUInt();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float RandomSource::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both ends reachable.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float RandomSource::Range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return std::isfinite(min) ? min : 0.0f;
    }
    return min + (max - min) * Value();
}

double RandomSource::NextDouble() {
    const std::uint64_t high = NextUInt() >> 5u;
    const std::uint64_t low = NextUInt() >> 6u;
    return static_cast<double>(high * 67108864ULL + low) / 9007199254740992.0;
}

glm::vec2 RandomSource::InsideUnitCircle() {
    // An angle and the square root of a uniform radius: two draws, none rejected, so the sequence
    // stays aligned whatever the values.
    const double angle = NextDouble() * 6.283185307179586;
    const double radius = std::sqrt(NextDouble());
    return glm::vec2(static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)));
}

void Random::SetSeed(std::uint64_t seed) {
    Global().Reseed(seed);
}
std::uint64_t Random::Seed() {
    return Global().Seed();
}
int Random::Range(int min, int max) {
    return Global().Range(min, max);
}
float Random::Range(float min, float max) {
    return Global().Range(min, max);
}
float Random::Value() {
    return Global().Value();
}
glm::vec2 Random::InsideUnitCircle() {
    return Global().InsideUnitCircle();
}
RandomSource& Random::Source() {
    return Global();
}

} // namespace Engine
