// The one seedable random source (xoshiro128**): same numbers on every toolchain for a seed.
#pragma once
#include <cstdint>

namespace eng {

class RandomSource {
  public:
    explicit RandomSource(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // A float in [0, 1], both ends included.
    float Value();
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [min, max].
    float Range(float min, float max);

  private:
    uint32_t s_[4];
};

// The engine's random source, for game code.
class Random {
  public:
    static float Value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float min, float max);
    static void InitState(uint64_t seed);
};

} // namespace eng
