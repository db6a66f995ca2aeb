#include "engine/util/Random.h"

#include <cmath>
#include <random>

#include "engine/core/ProcessResets.h"

namespace Engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t OsSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Signed value in [-1, 1] from 24 random bits.
float SignedUnit(Random& rng) { return rng.NextValue() * 2.0f - 1.0f; }

// Draws in a fixed order: the order of evaluating constructor arguments differs by compiler.
Vector3 SignedCube(Random& rng) {
    const float x = SignedUnit(rng);
    const float y = SignedUnit(rng);
    const float z = SignedUnit(rng);
    return {x, y, z};
}

const ProcessResets::Registration kReset(&Random::ResetForTests);

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

Random& Random::Default() {
    static Random instance(OsSeed());
    return instance;
}

void Random::ResetForTests() { Default().Seed(kTestSeed); }

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    _state.s0 = SplitMix64(x);
    _state.s1 = SplitMix64(x);
    if (_state.s0 == 0 && _state.s1 == 0) _state.s1 = 1;  // the all-zero state never leaves zero
}

void Random::RestoreState(const State& state) {
    _state = state;
    if (_state.s0 == 0 && _state.s1 == 0) _state.s1 = 1;
}

std::uint64_t Random::NextUInt64() {
    std::uint64_t s1 = _state.s0;
    const std::uint64_t s0 = _state.s1;
    const std::uint64_t result = s0 + s1;
    _state.s0 = s0;
    s1 ^= s1 << 23;
    _state.s1 = s1 ^ s0 ^ (s1 >> 18) ^ (s0 >> 5);
    return result;
}

int Random::NextRange(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely: drop the top partial block of 2^64.
    const std::uint64_t limit = (~std::uint64_t{0}) - ((~std::uint64_t{0}) % span + 1) % span;
    std::uint64_t draw = NextUInt64();
    while (draw > limit) draw = NextUInt64();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::ToUnitFloat(std::uint64_t bits) { return static_cast<float>(bits >> 40) / 16777215.0f; }

float Random::NextValue() { return ToUnitFloat(NextUInt64()); }

float Random::NextRange(float min, float max) {
    const double t = NextValue();
    const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    const float result = static_cast<float>(value);
    // Rounding to float never leaves the closed interval, but keep the promise explicit.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return result < lo ? lo : (result > hi ? hi : result);
}

Vector2 Random::NextInsideUnitCircle() {
    // Rejection sampling: only exact arithmetic, so identical on every platform.
    for (;;) {
        const float x = SignedUnit(*this);
        const float y = SignedUnit(*this);
        const Vector2 p(x, y);
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vector3 Random::NextInsideUnitSphere() {
    for (;;) {
        const Vector3 p = SignedCube(*this);
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vector3 Random::NextOnUnitSphere() {
    for (;;) {
        const Vector3 p = SignedCube(*this);
        const float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Skip points too near the centre to give a well-defined direction.
        if (lengthSquared <= 1.0f && lengthSquared > 1e-6f) {
            const float length = std::sqrt(lengthSquared);  // correctly rounded everywhere
            return Vector3(p.x / length, p.y / length, p.z / length);
        }
    }
}

}  // namespace Engine
