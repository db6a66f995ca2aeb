#pragma once
// Seedable pseudo-random numbers: int ranges exclude their maximum, float ranges include
// both ends, and points inside or on the unit circle and sphere.
//
// The generator is xorshift128+ seeded through splitmix64, and every conversion to float
// uses only integer operations and one correctly rounded division, so a seed gives the same
// sequence natively and on the web. Static functions use one process-wide default instance;
// construct a Random to get an independent stream.
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace Engine {

class Random {
public:
    struct State {
        std::uint64_t s0 = 0, s1 = 0;
        bool operator==(const State&) const = default;
    };

    explicit Random(std::uint64_t seed);

    // --- the process-wide default instance (seeded from the OS at first use) ---
    static Random& Default();
    // Integer in [min, max); min when max <= min.
    static int Range(int min, int max) { return Default().NextRange(min, max); }
    // Float in [min, max], both ends included (either order of the bounds). Pass both bounds
    // as float: Range(0, 1.5f) is ambiguous between the two overloads.
    static float Range(float min, float max) { return Default().NextRange(min, max); }
    // Float in [0, 1], both ends included.
    static float Value() { return Default().NextValue(); }
    static Vector2 InsideUnitCircle() { return Default().NextInsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Default().NextInsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Default().NextOnUnitSphere(); }
    static void InitState(std::uint64_t seed) { Default().Seed(seed); }
    static State GetState() { return Default().CurrentState(); }
    static void SetState(const State& state) { Default().RestoreState(state); }
    // Reseeds the default instance with kTestSeed (test fixture only).
    static void ResetForTests();
    static constexpr std::uint64_t kTestSeed = 0x4B6F7672656E;

    // --- this instance ---
    void Seed(std::uint64_t seed);
    State CurrentState() const { return _state; }
    void RestoreState(const State& state);
    std::uint64_t NextUInt64();
    int NextRange(int min, int max);
    float NextRange(float min, float max);
    float NextValue();
    Vector2 NextInsideUnitCircle();
    Vector3 NextInsideUnitSphere();
    Vector3 NextOnUnitSphere();

    // Maps the top 24 bits of `bits` onto [0, 1]: all zeros give 0, all ones give exactly 1.
    static float ToUnitFloat(std::uint64_t bits);

private:
    State _state;
};

}  // namespace Engine
