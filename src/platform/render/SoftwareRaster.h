#pragma once
// Headless drawing of our own: plain ARGB8888 pixel buffers and a rasteriser for batches of
// tinted, textured triangles. It puts down the pixels SDL's software renderer drew for the same
// calls (upright quads as bilinear-stretched rectangle copies, other triangles filled with
// nearest sampling, SDL's blend arithmetic to the bit), at a fraction of the cost: SDL sends
// every tinted copy through its slow generic blitter.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt::raster {

// Pixels as 0xAARRGGBB words (straight alpha), rows top to bottom.
struct Surface {
    Surface(int w, int h);
    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    int width = 0;
    int height = 0;
    // One spare word after the last row: the bilinear filter reads texels in pairs.
    std::vector<uint32_t> pixels;
};

struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// A vertex colour, laid out as SDL_Color.
struct Rgba8 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

// Overwrites `rect` (clipped to the surface; null: all of it) with one colour, no blending.
void Fill(Surface& target, const IntRect* rect, uint32_t argb);

// One batch as SDL_RenderGeometryRaw takes it: triangles by `indices` into the vertex arrays,
// positions in target pixels (y down), uv 0..1 over `texture`, blended over `target` inside
// `clip` (null: the whole target). False, drawing nothing, when a uv lies outside 0..1 or the
// index count is no multiple of 3 (SDL refuses such a batch).
bool DrawGeometry(Surface& target, const IntRect* clip, const Surface& texture, const float* xy, const Rgba8* colors,
                  const float* uv, int vertexCount, const int* indices, int indexCount);

// RGBA bytes (rows top to bottom) out of and into a surface. Reading fills the corner that the
// surface and the width x height picture share and leaves the rest of `rgba` as it was.
void ReadRgba(const Surface& surface, uint8_t* rgba, int width, int height);
void WriteRgba(Surface& surface, int x, int y, int w, int h, const uint8_t* rgba);

}  // namespace rt::raster
