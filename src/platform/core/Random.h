#pragma once
// The one seedable random generator of the game.
//
// Fixed for ever, because stored progress (the goal index) points into a sequence built from it:
//   state:   xoshiro128** (four 32-bit words), seeded by running splitmix32 over the seed four times;
//   Next():  the next 32-bit output of xoshiro128**;
//   Value(): (Next() >> 8) / 16777215.0f, so 0 and 1 are both reachable;
//   Range(float a, float b): a + (b - a) * Value(), inclusive at both ends;
//   Range(int a, int b): a + (int)(((uint64)Next() * (uint32)(b - a)) >> 32), b exclusive; a when b <= a.
// Never replace these with std:: distributions: their output differs between library versions.
#include <cstdint>

namespace rt {

class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t Next();
    float Value();
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);

private:
    uint32_t _s[4];
};

// The process-wide generator that game code draws from (`Random::Range(...)`).
class Random {
public:
    static void InitState(uint32_t seed) { Generator().Seed(seed); }
    static float Value() { return Generator().Value(); }
    static float Range(float a, float b) { return Generator().Range(a, b); }
    static int Range(int a, int b) { return Generator().Range(a, b); }
    static RandomGenerator& Generator();
};

}  // namespace rt
