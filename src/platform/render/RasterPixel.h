#pragma once
// Per-pixel arithmetic of the software rasteriser (SoftwareRaster internals): SDL's blend
// formulas reproduced to the bit, with SSE2 on x86-64 and a scalar form elsewhere.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define RT_RASTER_SSE2 1
#endif

namespace rt::raster::detail {

// x / 255 rounded down, exact for 0..65535 without a division.
inline uint32_t Div255(uint32_t x) { return (x * 32897u) >> 23; }

// Colour and alpha modulation of one draw; 255 everywhere is none.
struct Tint {
    uint32_t r = 255;
    uint32_t g = 255;
    uint32_t b = 255;
    uint32_t a = 255;
    bool Any() const { return (r & g & b & a) != 255; }
};

// Source over destination with modulation (SDL's generic blitter and triangle filler):
// modulate, premultiply, add the rest of the destination, each step rounding down.
inline uint32_t BlendTinted(uint32_t s, uint32_t d, const Tint& t) {
    const uint32_t a = Div255((s >> 24) * t.a);
    const uint32_t r = Div255(Div255(((s >> 16) & 255) * t.r) * a);
    const uint32_t g = Div255(Div255(((s >> 8) & 255) * t.g) * a);
    const uint32_t b = Div255(Div255((s & 255) * t.b) * a);
    const uint32_t ia = 255 - a;
    return (a + Div255((d >> 24) * ia)) << 24 | (r + Div255(((d >> 16) & 255) * ia)) << 16 |
           (g + Div255(((d >> 8) & 255) * ia)) << 8 | (b + Div255((d & 255) * ia));
}

// Source over destination without modulation (SDL's per-pixel alpha blitter): opaque pixels
// copy, clear ones leave the destination, the rest weigh by alpha / 256.
inline uint32_t BlendPlain(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t ia = 255 - a;
    auto mix = [&](int shift) {
        return ((((s >> shift) & 255) * a) >> 8) + ((((d >> shift) & 255) * ia) >> 8);
    };
    return (((255 * a) >> 8) + (((d >> 24) * ia) >> 8)) << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
}

#if RT_RASTER_SSE2
// Pixels as 16-bit lanes B, G, R, A: one in the low half of a register, or two.
inline __m128i Lanes(uint32_t p) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128()); }
inline __m128i Lanes2(const uint32_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
inline uint32_t Word(__m128i v) { return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v))); }
inline void Store2(uint32_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v)); }
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }
inline __m128i TintLanes(const Tint& t) {
    const auto r = static_cast<short>(t.r), g = static_cast<short>(t.g), b = static_cast<short>(t.b), a = static_cast<short>(t.a);
    return _mm_setr_epi16(b, g, r, a, b, g, r, a);
}
inline __m128i AlphaLanes() { return _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1); }
// Each pixel's alpha in all four of its lanes.
inline __m128i BroadcastAlpha(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
// `a` in the colour lanes, 255 in the alpha lanes.
inline __m128i ColourWeights(__m128i a) {
    return _mm_or_si128(_mm_andnot_si128(AlphaLanes(), a), _mm_and_si128(AlphaLanes(), _mm_set1_epi16(255)));
}

// BlendTinted on lanes; `tint` from TintLanes.
inline __m128i BlendTinted(__m128i s, __m128i d, __m128i tint) {
    s = Div255(_mm_mullo_epi16(s, tint));
    const __m128i a = BroadcastAlpha(s);
    s = Div255(_mm_mullo_epi16(s, ColourWeights(a)));  // the alpha lane times 255 / 255: unchanged
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(s, Div255(_mm_mullo_epi16(d, ia)));
}

// BlendPlain on lanes, the opaque and clear ends included.
inline __m128i BlendPlain(__m128i s, __m128i d) {
    const __m128i a = BroadcastAlpha(s);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The alpha lane holds a, so a weight of 255 there gives SDL's (255 * a) >> 8.
    __m128i out = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, ColourWeights(a)), 8),
                                _mm_srli_epi16(_mm_mullo_epi16(d, ia), 8));
    const __m128i opaque = _mm_cmpeq_epi16(a, _mm_set1_epi16(255));
    const __m128i clear = _mm_cmpeq_epi16(a, _mm_setzero_si128());
    out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
}
#endif

}  // namespace rt::raster::detail
