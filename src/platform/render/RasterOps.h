#pragma once
// The drawing operations SoftwareRaster's batch walk hands its quads and triangles to.
#include "platform/render/RasterPixel.h"
#include "platform/render/SoftwareRaster.h"

namespace rt::raster::detail {

struct Point {
    int x = 0;
    int y = 0;
};

// Intersection as SDL_IntersectRect computes it: an empty operand gives an empty result.
IntRect Intersect(const IntRect& a, const IntRect& b);
inline bool Empty(const IntRect& r) { return r.w <= 0 || r.h <= 0; }

// `src` of the texture stretched to `dst` with SDL's bilinear sampling (texels clamped to
// `src`), mirrored after stretching when asked, blended over the target inside `clip`.
void StretchBlit(Surface& target, const IntRect& clip, const Surface& texture, const IntRect& src, const IntRect& dst,
                 bool flipX, bool flipY, const Tint& tint);

// A rectangle of one colour blended over the target inside `clip`.
void BlendFill(Surface& target, const IntRect& clip, const IntRect& rect, Rgba8 color);

// One triangle with nearest sampling: texel corners `s`, target corners `d` in half pixels
// (SDL's fixed point), vertex colours `c`.
void BlitTriangle(Surface& target, const IntRect& clip, const Surface& texture, Point s[3], const Point d[3],
                  const Rgba8 c[3]);

}  // namespace rt::raster::detail
