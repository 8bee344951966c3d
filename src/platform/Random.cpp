// xoshiro128** seeded through splitmix64.
#include "Random.h"

#include "Engine.h"

namespace eng {
namespace {
// Advances x in place, so successive calls on one variable give successive words of a sequence.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

void RandomSource::Seed(uint64_t seed) {
    // The first call moves seed on before the second reads it, so a and b differ in origin.
    // Swapping them would change every seeded sequence.
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    // An all-zero state would stay zero through every shift and xor, and NextU32 would return 0
    // forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomSource::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float RandomSource::Value() {
    // Keeps the top 24 bits, which a float holds exactly. The largest, 16777215, divided by itself
    // gives exactly 1.
    return float(NextU32() >> 8) / float((1u << 24) - 1);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    uint32_t span = uint32_t(int64_t(maxExclusive) - minInclusive);
    // Lemire's multiply-shift keeps the draw unbiased enough for a game and exact for small spans.
    uint64_t m = uint64_t(NextU32()) * span;
    // The high half scales the draw: with span 6, a draw of 0x80000000 gives 3.
    return minInclusive + int(m >> 32);
}

float RandomSource::Range(float min, float max) {
    return min + (max - min) * Value();
}

float Random::Value() {
    return Engine::Current().random().Value();
}
int Random::Range(int a, int b) {
    return Engine::Current().random().Range(a, b);
}
float Random::Range(float a, float b) {
    return Engine::Current().random().Range(a, b);
}
void Random::InitState(uint64_t seed) {
    Engine::Current().random().Seed(seed);
}

} // namespace eng
