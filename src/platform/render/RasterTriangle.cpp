// Triangles as SDL fills them: edge functions on half-pixel fixed point sampled at pixel centres,
// the top-left rule, texel coordinates interpolated from the barycentric weights and rounded
// down, then the generic blend. Per row the covered span is solved for instead of testing
// every pixel of the bounding box, and texel coordinates advance by exact integer steps.
#include <algorithm>

#include "platform/render/RasterOps.h"

namespace rt::raster::detail {
namespace {

int64_t Cross(const Point& a, const Point& b, int64_t cx, int64_t cy) {
    return static_cast<int64_t>(b.x - a.x) * (cy - a.y) - static_cast<int64_t>(b.y - a.y) * (cx - a.x);
}

bool IsTopLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// n / d rounded down for one d > 0: a multiply by its reciprocal, corrected to the exact value.
struct Divider {
    explicit Divider(int64_t den) : d(den), inverse(1.0 / static_cast<double>(den)) {}
    int64_t operator()(int64_t n) const {
        int64_t q = static_cast<int64_t>(static_cast<double>(n) * inverse);
        while (q * d > n) --q;
        while ((q + 1) * d <= n) ++q;
        return q;
    }
    int64_t d;
    double inverse;
};

// n / d rounded down while n grows by a constant step, without dividing again.
struct Stepper {
    int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
    void Start(int64_t n, int64_t step, const Divider& div) {
        d = div.d;
        q = div(n);
        r = n - q * d;
        dq = div(step);
        dr = step - dq * d;
    }
    void Next() {
        q += dq;
        r += dr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

bool Same(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

void BlitTriangle(Surface& target, const IntRect& clip, const Surface& texture, Point s[3], const Point d[3],
                  const Rgba8 c[3]) {
    int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    const bool uniform = Same(c[0], c[1]) && Same(c[1], c[2]);

    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    IntRect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};

    // The interpolation reaches its largest texel coordinates, which lie one past the last texel.
    {
        const int sMaxX = std::max({s[0].x, s[1].x, s[2].x}), sMinX = std::min({s[0].x, s[1].x, s[2].x});
        const int sMaxY = std::max({s[0].y, s[1].y, s[2].y}), sMinY = std::min({s[0].y, s[1].y, s[2].y});
        for (int i = 0; i < 3; ++i) {
            if (sMaxX > sMinX && s[i].x == sMaxX) --s[i].x;
            if (sMaxY > sMinY && s[i].y == sMaxY) --s[i].y;
        }
    }
    box = Intersect(Intersect(box, {0, 0, target.width, target.height}), clip);
    if (Empty(box)) return;

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int64_t sign = clockwise ? 1 : -1;
    // Per pixel step in x (stepX) and y (stepY) of each edge function.
    const int64_t stepX[3] = {sign * (d[1].y - d[2].y) * 2, sign * (d[2].y - d[0].y) * 2, sign * (d[0].y - d[1].y) * 2};
    const int64_t stepY[3] = {sign * (d[2].x - d[1].x) * 2, sign * (d[0].x - d[2].x) * 2, sign * (d[1].x - d[0].x) * 2};
    const int64_t px = static_cast<int64_t>(box.x) * 2 + 1, py = static_cast<int64_t>(box.y) * 2 + 1;
    int64_t rowW[3] = {sign * Cross(d[1], d[2], px, py), sign * Cross(d[2], d[0], px, py), sign * Cross(d[0], d[1], px, py)};
    const int64_t bias[3] = {IsTopLeft(d[1], d[2], clockwise) ? 0 : -1, IsTopLeft(d[2], d[0], clockwise) ? 0 : -1,
                             IsTopLeft(d[0], d[1], clockwise) ? 0 : -1};

    const int64_t su0 = s[0].x - s[2].x, su1 = s[1].x - s[2].x, sv0 = s[0].y - s[2].y, sv1 = s[1].y - s[2].y;
    const int64_t uStep = stepX[0] * su0 + stepX[1] * su1, vStep = stepX[0] * sv0 + stepX[1] * sv1;
    Tint tint{c[0].r, c[0].g, c[0].b, c[0].a};
#if RT_RASTER_SSE2
    __m128i tintLanes = TintLanes(tint);
#endif
    const int lastX = texture.width - 1, lastY = texture.height - 1;

    // Where each edge bounds a row's span: x >= -floor(t / S) for S > 0, x <= floor(t / -S) for
    // S < 0, t being the edge function plus its bias at the row's first pixel.
    Stepper bound[3];
    int64_t flat[3];  // S == 0: the edge function itself, which must not go negative
    for (int e = 0; e < 3; ++e) {
        flat[e] = rowW[e] + bias[e];
        if (stepX[e] != 0) bound[e].Start(rowW[e] + bias[e], stepY[e], Divider(std::abs(stepX[e])));
    }
    const Divider byArea(area);
    for (int y = 0; y < box.h; ++y) {
        int64_t x0 = 0, x1 = box.w - 1;
        for (int e = 0; e < 3; ++e) {
            if (stepX[e] > 0)
                x0 = std::max(x0, -bound[e].q);
            else if (stepX[e] < 0)
                x1 = std::min(x1, bound[e].q);
            else if (flat[e] < 0)
                x1 = -1;
        }
        if (x0 <= x1) {
            const int64_t w0 = rowW[0] + x0 * stepX[0], w1 = rowW[1] + x0 * stepX[1];
            Stepper u, v;
            u.Start(w0 * su0 + w1 * su1 + static_cast<int64_t>(s[2].x) * area, uStep, byArea);
            v.Start(w0 * sv0 + w1 * sv1 + static_cast<int64_t>(s[2].y) * area, vStep, byArea);
            uint32_t* out = target.Row(box.y + y) + box.x;
            for (int64_t x = x0; x <= x1; ++x, u.Next(), v.Next()) {
                const int tx = static_cast<int>(std::clamp<int64_t>(u.q, 0, lastX));
                const int ty = static_cast<int>(std::clamp<int64_t>(v.q, 0, lastY));
                const uint32_t texel = texture.Row(ty)[tx];
                if ((texel >> 24) == 0) continue;  // keeps the destination under any tint
                if (!uniform) {
                    const int64_t a = rowW[0] + x * stepX[0], b = rowW[1] + x * stepX[1], g = rowW[2] + x * stepX[2];
                    auto mix = [&](uint8_t Rgba8::*channel) {
                        return static_cast<uint32_t>((a * (c[0].*channel) + b * (c[1].*channel) + g * (c[2].*channel)) / area);
                    };
                    tint = {mix(&Rgba8::r), mix(&Rgba8::g), mix(&Rgba8::b), mix(&Rgba8::a)};
#if RT_RASTER_SSE2
                    tintLanes = TintLanes(tint);
#endif
                }
#if RT_RASTER_SSE2
                out[x] = Word(BlendTinted(Lanes(texel), Lanes(out[x]), tintLanes));
#else
                out[x] = BlendTinted(texel, out[x], tint);
#endif
            }
        }
        for (int e = 0; e < 3; ++e) {
            rowW[e] += stepY[e];
            flat[e] += stepY[e];
            if (stepX[e] != 0) bound[e].Next();
        }
    }
}

}  // namespace rt::raster::detail
