#pragma once
// Random numbers. Integers are drawn from [a, b) (b never returned), floats from [a, b]
// (both ends possible). The global generator is seeded once (--seed, tests); Rng objects
// serve where a fresh generator of its own is wanted. The algorithms are our own so that
// a seed gives the same numbers on every platform and standard library.
#include <cstdint>

namespace engine {

class Rng {
  public:
    explicit Rng(std::uint64_t seed = 0x5eed);
    void seed(std::uint64_t seed);
    std::uint64_t next_u64();
    // Uniform integer in [a, b); returns a when b <= a.
    int range(int a, int b);
    // Uniform float in [a, b], both ends reachable.
    float range(float a, float b);
    // Uniform float in [0, 1].
    float value();
    // Uniform integer in [0, n), rejecting the draws that would bias the low values; 0 when
    // n is 0.
    std::uint64_t below(std::uint64_t n);

    // A float draw picks one of float_steps + 1 evenly spaced points from a to b; step 0 is
    // exactly a and step float_steps exactly b.
    static constexpr std::uint32_t float_steps = 1u << 24;
    static float at_step(float a, float b, std::uint32_t step);

  private:
    std::uint64_t state_[4];
};

namespace random {
void seed(std::uint64_t seed);
int range(int a, int b);
float range(float a, float b);
float value();
Rng& global();
}  // namespace random

}  // namespace engine
