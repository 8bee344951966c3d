// The level tools' own seeded random source: xorshift64*, so a seed deals the same level with
// every standard library (std:: distributions differ between libstdc++ and libc++).
#pragma once
#include <cstdint>

namespace puzzle {

class Xorshift {
  public:
    explicit Xorshift(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;
    }

    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }

    // Uniform in [0, bound), without the bias of a plain modulo.
    int Below(int bound) {
        const uint64_t n = static_cast<uint64_t>(bound);
        const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        uint64_t value;
        do
            value = Next();
        while (value >= limit);
        return static_cast<int>(value % n);
    }

    template <typename T> void Shuffle(T* items, int count) {
        for (int i = count - 1; i > 0; --i) {
            const int j = Below(i + 1);
            const T swap = items[i];
            items[i] = items[j];
            items[j] = swap;
        }
    }

  private:
    uint64_t state_;
};

} // namespace puzzle
