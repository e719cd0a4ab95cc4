// Rectangle copies: SDL's bilinear stretch (16.16 positions, 7-bit weights, the SSE2 rounding)
// fused with the blend, so no intermediate picture is made per quad as SDL does.
#include <algorithm>
#include <vector>

#include "platform/render/RasterOps.h"

namespace rt::raster::detail {
namespace {

constexpr int kOne = 128;  // weights have 7 bits

// Where one target pixel samples: the first of the two texels it reads (from the source
// rectangle's origin) and the weight 0..128 of the second.
struct Tap {
    int index;
    int weight;
};

// SDL's sample positions: pixel centres mapped back, the first and last ones clamped to the
// edge texels of the source rectangle.
void Taps(int srcCount, int dstCount, std::vector<Tap>& taps) {
    taps.resize(static_cast<size_t>(dstCount));
    if (srcCount == 1) {
        std::fill(taps.begin(), taps.end(), Tap{0, 0});
        return;
    }
    const int step = static_cast<int>((static_cast<uint32_t>(srcCount) << 16) / static_cast<uint32_t>(dstCount));
    int64_t position = static_cast<int>((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    for (Tap& t : taps) {
        if (position < 0) {
            t = {0, 0};
        } else {
            const int index = static_cast<int>(static_cast<uint32_t>(position) >> 16);
            t = index > srcCount - 2 ? Tap{srcCount - 2, kOne} : Tap{index, static_cast<int>((position >> 9) & 127)};
        }
        position += step;
    }
}

struct Scratch {
    std::vector<Tap> columns;
    std::vector<Tap> rows;
    std::vector<int> texel;   // per visible column: texel index in the row
    std::vector<int> pairWeight;  // per visible column: the two texels' weights
};

Scratch& S() {
    static Scratch s;
    return s;
}

#if RT_RASTER_SSE2
// The stretched colour of one target pixel as 32-bit lanes: rows first, in 16 bits (255 * 128
// fits), then both texels weighed in one multiply-add, as SDL's SSE2 path rounds.
inline __m128i Bilinear(__m128i top, __m128i bottom, __m128i rowW0, __m128i rowW1, int pairWeight) {
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(top, rowW0), _mm_mullo_epi16(bottom, rowW1));
    const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
    return _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(pairWeight)), 14);
}
#endif

// One row of the stretched picture over target pixels `out[0..count)`; `pairWeight` holds
// each column's two texel weights as 16-bit halves (second texel high).
template <bool Tinted>
void BlendRow(uint32_t* out, int count, const uint32_t* row0, const uint32_t* row1, int rowWeight, const int* texel,
              const int* pairWeight, const Tint& tint) {
#if RT_RASTER_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i rowW1 = _mm_set1_epi16(static_cast<short>(rowWeight));
    const __m128i rowW0 = _mm_set1_epi16(static_cast<short>(kOne - rowWeight));
    const __m128i tintLanes = TintLanes(tint);
    auto blend = [&](__m128i s, __m128i d) { return Tinted ? BlendTinted(s, d, tintLanes) : BlendPlain(s, d); };
    int i = 0;
    for (; i + 1 < count; i += 2) {
        const __m128i topA = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + texel[i]));
        const __m128i topB = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + texel[i + 1]));
        const __m128i bottomA = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + texel[i]));
        const __m128i bottomB = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + texel[i + 1]));
        // All eight texels clear: both pixels stay as they are under any tint.
        const __m128i any = _mm_or_si128(_mm_unpacklo_epi64(topA, topB), _mm_unpacklo_epi64(bottomA, bottomB));
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) & 0x8888) == 0x8888) continue;
        const __m128i a = Bilinear(_mm_unpacklo_epi8(topA, zero), _mm_unpacklo_epi8(bottomA, zero), rowW0, rowW1, pairWeight[i]);
        const __m128i b =
            Bilinear(_mm_unpacklo_epi8(topB, zero), _mm_unpacklo_epi8(bottomB, zero), rowW0, rowW1, pairWeight[i + 1]);
        Store2(out + i, blend(_mm_packs_epi32(a, b), Lanes2(out + i)));
    }
    if (i < count) {
        const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + texel[i])), zero);
        const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + texel[i])), zero);
        const __m128i s = _mm_packs_epi32(Bilinear(top, bottom, rowW0, rowW1, pairWeight[i]), zero);
        out[i] = Word(blend(s, Lanes(out[i])));
    }
#else
    const uint32_t h1 = static_cast<uint32_t>(rowWeight), h0 = kOne - h1;
    for (int i = 0; i < count; ++i) {
        const uint32_t* a = row0 + texel[i];
        const uint32_t* b = row1 + texel[i];
        const uint32_t f0 = static_cast<uint32_t>(pairWeight[i]) & 0xFFFF, f1 = static_cast<uint32_t>(pairWeight[i]) >> 16;
        uint32_t s = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            auto c = [shift](uint32_t p) { return (p >> shift) & 255; };
            const uint32_t left = h0 * c(a[0]) + h1 * c(b[0]);
            const uint32_t right = h0 * c(a[1]) + h1 * c(b[1]);
            s |= ((f0 * left + f1 * right) >> 14) << shift;
        }
        out[i] = Tinted ? BlendTinted(s, out[i], tint) : BlendPlain(s, out[i]);
    }
#endif
}

}  // namespace

IntRect Intersect(const IntRect& a, const IntRect& b) {
    if (Empty(a) || Empty(b)) return {a.x, a.y, 0, 0};
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void StretchBlit(Surface& target, const IntRect& clip, const Surface& texture, const IntRect& src, const IntRect& dst,
                 bool flipX, bool flipY, const Tint& tint) {
    const IntRect visible = Intersect(dst, clip);
    if (Empty(visible) || Empty(src)) return;
    Scratch& s = S();
    Taps(src.w, dst.w, s.columns);
    Taps(src.h, dst.h, s.rows);
    s.texel.resize(static_cast<size_t>(visible.w));
    s.pairWeight.resize(static_cast<size_t>(visible.w));
    for (int i = 0; i < visible.w; ++i) {
        const int column = visible.x - dst.x + i;
        const Tap& t = s.columns[static_cast<size_t>(flipX ? dst.w - 1 - column : column)];
        s.texel[static_cast<size_t>(i)] = src.x + t.index;
        s.pairWeight[static_cast<size_t>(i)] = (t.weight << 16) | (kOne - t.weight);
    }
    const bool tinted = tint.Any();
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        const int row = y - dst.y;
        const Tap& t = s.rows[static_cast<size_t>(flipY ? dst.h - 1 - row : row)];
        const uint32_t* row0 = texture.Row(src.y + t.index);
        // A zero weight must not touch the next row: it may lie outside the texture.
        const uint32_t* row1 = t.weight > 0 ? row0 + texture.width : row0;
        uint32_t* out = target.Row(y) + visible.x;
        if (tinted)
            BlendRow<true>(out, visible.w, row0, row1, t.weight, s.texel.data(), s.pairWeight.data(), tint);
        else
            BlendRow<false>(out, visible.w, row0, row1, t.weight, s.texel.data(), s.pairWeight.data(), tint);
    }
}

void BlendFill(Surface& target, const IntRect& clip, const IntRect& rect, Rgba8 color) {
    const IntRect visible = Intersect(rect, clip);
    if (Empty(visible)) return;
    const uint32_t s = static_cast<uint32_t>(color.a) << 24 | static_cast<uint32_t>(color.r) << 16 |
                       static_cast<uint32_t>(color.g) << 8 | color.b;
    const Tint none;
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        uint32_t* out = target.Row(y) + visible.x;
        for (int i = 0; i < visible.w; ++i) out[i] = BlendTinted(s, out[i], none);
    }
}

}  // namespace rt::raster::detail
