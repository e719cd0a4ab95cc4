/*
 * Produces the game's repeatable random numbers: a seed is spread over four state words, and each
 * draw advances them once. Every value and range comes from Next(), so adding or removing one draw
 * shifts all later results.
 */
#include "platform/core/Random.h"

namespace rt {
namespace {
uint32_t SplitMix32(uint32_t& x) {
    // x moves on by reference, so each call from Seed() yields a different word.
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
    uint32_t x = seed;
    for (uint32_t& s : _s) s = SplitMix32(x);
}

uint32_t RandomGenerator::Next() {
    const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

float RandomGenerator::Value() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening first keeps the subtraction from overflowing for extreme bounds.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) +
                            static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}

RandomGenerator& Random::Generator() {
    // Created on first use, with seed 0 until InitState() is called.
    static RandomGenerator generator(0);
    return generator;
}

}  // namespace rt
