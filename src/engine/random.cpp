/*
 * Turns one 64-bit seed into a repeatable stream of numbers. splitmix64 spreads the seed over the
 * state words, next_u64 steps that state, and the bounded draws take their raw bits from it
 * through below. The functions in the random namespace share one generator, so a draw by one
 * caller shifts what later callers get.
 */
#include "engine/random.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Rng::Rng(std::uint64_t seed) {
    this->seed(seed);
}

void Rng::seed(std::uint64_t seed) {
    // splitmix64 advances the local seed by reference, so the words differ; an all-zero state
    // would yield zeros forever.
    for (std::uint64_t& word : state_)
        word = splitmix64(seed);
}

// xoshiro256**
std::uint64_t Rng::next_u64() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

std::uint64_t Rng::below(std::uint64_t n) {
    if (n == 0) return 0;
    // The largest multiple of n that fits: draws at or above it would favour small results.
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    // For n = 10 this is 2^64 - 6, so the top six values are redrawn.
    const std::uint64_t limit = max - max % n;
    std::uint64_t x;
    do {
        x = next_u64();
    } while (x >= limit);
    return x % n;
}

int Rng::range(int a, int b) {
    if (b <= a) return a;
    // Widened first because b - a can overflow int: -2000000000 to 2000000000 spans 4000000000.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(below(span)));
}

float Rng::at_step(float a, float b, std::uint32_t step) {
    if (step == 0) return a;
    if (step >= float_steps) return b;
    const double t = double(step) / float_steps;
    const auto x = static_cast<float>(a + (double(b) - a) * t);
    return std::clamp(x, std::min(a, b), std::max(a, b));
}

float Rng::range(float a, float b) {
    // below excludes its bound, so the + 1 lets step float_steps, and with it b, come up.
    return at_step(a, b, static_cast<std::uint32_t>(below(std::uint64_t(float_steps) + 1)));
}

float Rng::value() {
    return range(0.0f, 1.0f);
}

namespace random {
Rng& global() {
    static Rng generator;
    return generator;
}
void seed(std::uint64_t seed) {
    global().seed(seed);
}
int range(int a, int b) {
    return global().range(a, b);
}
float range(float a, float b) {
    return global().range(a, b);
}
float value() {
    return global().value();
}
}  // namespace random

}  // namespace engine
