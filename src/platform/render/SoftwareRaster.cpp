/*
 * Draws batches of textured triangles into plain pixel buffers, and fills or copies such buffers.
 * DrawGeometry checks the batch, then walks the triangles with one held back: if the next one
 * completes an upright one-colour rectangle with it, the pair is drawn as a copy, otherwise the
 * held one is filled alone. Batch carries the shared inputs and leaves the pixel writing to the
 * detail functions. The casts to whole pixels decide which pixels change, so the order of tests,
 * truncation and rounding must stay.
 */
#include "platform/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/RasterOps.h"

namespace rt::raster {

using detail::Empty;
using detail::Intersect;
using detail::Point;
using detail::Tint;

// The fields are declared width, height, pixels and are initialised in that order, so the product
// uses the clamped sizes; a negative size gives an empty surface with just the spare word.
Surface::Surface(int w, int h)
    : width(std::max(0, w)), height(std::max(0, h)), pixels(static_cast<size_t>(width) * height + 1, 0u) {}

void Fill(Surface& target, const IntRect* rect, uint32_t argb) {
    const IntRect all{0, 0, target.width, target.height};
    const IntRect r = rect ? Intersect(*rect, all) : all;
    if (Empty(r)) return;
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(target.Row(y) + r.x, r.w, argb);
}

void ReadRgba(const Surface& surface, uint8_t* rgba, int width, int height) {
    const int w = std::min(width, surface.width), h = std::min(height, surface.height);
    for (int y = 0; y < h; ++y) {
        const uint32_t* in = surface.Row(y);
        // Rows of the output are spaced by the full picture width, not by the shared width w, so a
        // narrower surface still lands in the right columns. A word 0x80FF4020 comes out as the
        // bytes FF 40 20 80.
        uint8_t* out = rgba + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < w; ++x, out += 4) {
            const uint32_t p = in[x];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out[3] = static_cast<uint8_t>(p >> 24);
        }
    }
}

// Nothing is clipped here: the rectangle must lie inside the surface, and the input rows must be
// packed at w * 4 bytes.
void WriteRgba(Surface& surface, int x, int y, int w, int h, const uint8_t* rgba) {
    for (int row = 0; row < h; ++row) {
        uint32_t* out = surface.Row(y + row) + x;
        const uint8_t* in = rgba + static_cast<size_t>(row) * w * 4;
        for (int i = 0; i < w; ++i, in += 4)
            out[i] = static_cast<uint32_t>(in[3]) << 24 | static_cast<uint32_t>(in[0]) << 16 |
                     static_cast<uint32_t>(in[1]) << 8 | in[2];
    }
}

namespace {

// One batch being drawn; the quad and triangle decisions follow SDL_RenderGeometryRaw's
// software path step by step, since they decide which pixels change.
struct Batch {
    // References and bare pointers into the caller's data, so a Batch must not outlive the
    // DrawGeometry call; clip is already cut to the target.
    Surface& target;
    IntRect clip;
    const Surface& texture;
    const float* xy;
    const Rgba8* colors;
    const float* uv;

    const float* Xy(int k) const { return xy + 2 * k; }
    const float* Uv(int k) const { return uv + 2 * k; }
    // Packs the four channels into one word for comparing colours. Byte order differs between
    // machines, but equality does not depend on it.
    uint32_t ColorWord(int k) const {
        uint32_t w;
        std::memcpy(&w, &colors[k], sizeof w);
        return w;
    }

    void Triangle(const int k[3]) const {
        Point s[3], d[3];
        Rgba8 c[3];
        for (int i = 0; i < 3; ++i) {
            s[i] = {static_cast<int>(Uv(k[i])[0] * texture.width), static_cast<int>(Uv(k[i])[1] * texture.height)};
            // Corners truncate to whole pixels, then go to half-pixel fixed point.
            d[i] = {static_cast<int>(Xy(k[i])[0]) * 2, static_cast<int>(Xy(k[i])[1]) * 2};
            c[i] = colors[k[i]];
        }
        detail::BlitTriangle(target, clip, texture, s, d, c);
    }

    // Two triangles over an upright rectangle of one colour: a copy from corner a (top-left) to
    // b (bottom-right), tinted by the colour of `tintVertex`.
    void Rectangle(int a, int b, int tintVertex) const {
        const Rgba8 c = colors[tintVertex];
        const float texW = static_cast<float>(texture.width), texH = static_cast<float>(texture.height);
        IntRect s;
        s.x = static_cast<int>(Uv(a)[0] * texW);
        s.y = static_cast<int>(Uv(a)[1] * texH);
        // The size is measured from the already truncated start, then truncated itself: on a
        // texture 10 wide, u from 0.25 to 0.75 gives x = 2 and w = int(7.5 - 2) = 5. It is
        // negative when the picture is mirrored.
        s.w = static_cast<int>(Uv(b)[0] * texW - static_cast<float>(s.x));
        s.h = static_cast<int>(Uv(b)[1] * texH - static_cast<float>(s.y));
        const float dx = Xy(a)[0], dy = Xy(a)[1], dw = Xy(b)[0] - dx, dh = Xy(b)[1] - dy;
        if (s.w == 0 || s.h == 0) {
            // No texel wide: SDL fills the rectangle with the vertex colour, at least a pixel.
            if (dw != 0 && dh != 0)
                detail::BlendFill(target, clip,
                                  {static_cast<int>(dx), static_cast<int>(dy), std::max(static_cast<int>(dw), 1),
                                   std::max(static_cast<int>(dh), 1)},
                                  c);
            return;
        }
        const Tint tint{c.r, c.g, c.b, c.a};
        const bool flipX = s.w < 0, flipY = s.h < 0;
        // A mirrored span is turned into a positive one and the flip remembered: u from 1 to 0
        // over 8 texels gives x = 8, w = -8, which becomes x = 0, w = 8.
        if (flipX) {
            s.w = -s.w;
            s.x -= s.w;
        }
        if (flipY) {
            s.h = -s.h;
            s.y -= s.h;
        }
        s = Intersect(s, {0, 0, texture.width, texture.height});
        if (Empty(s)) return;
        const bool flipped = flipX || flipY;
        // Only the unmirrored copy skips rectangles that miss the target altogether.
        if (!flipped && (dw <= 0 || dh <= 0 || dx + dw <= 0 || dy + dh <= 0 || dx >= static_cast<float>(target.width) ||
                         dy >= static_cast<float>(target.height)))
            return;
        const IntRect d{static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dw), static_cast<int>(dh)};
        // Equal sizes need no scaling, so this case skips the rounding of ClippedStretch even when
        // the rectangle crosses the target's edge.
        if (!flipped && s.w == d.w && s.h == d.h) {
            detail::StretchBlit(target, clip, texture, s, d, false, false, tint);
            return;
        }
        // A width of 0.6 passes the tests above but truncates to 0, so nothing is drawn; the
        // at-least-one-pixel rule holds only for the fill without texels.
        if (Empty(d)) return;
        if (flipped || d.x < 0 || d.y < 0 || d.x + d.w > target.width || d.y + d.h > target.height) {
            // Stretched whole, then clipped: the samples keep their places.
            detail::StretchBlit(target, clip, texture, s, d, flipX, flipY, tint);
            return;
        }
        ClippedStretch(s, d, tint);
    }

    // SDL clips a stretched copy inside the target before scaling: both rectangles are cut in
    // floating point and rounded, which moves the samples a little.
    void ClippedStretch(const IntRect& s, const IntRect& d, const Tint& tint) const {
        const double scaleW = static_cast<double>(d.w) / s.w, scaleH = static_cast<double>(d.h) / s.h;
        // Target edges are measured from the clip's corner, so the limits are 0 and the clip size.
        // Example on one axis: clip at 10 and 100 wide, target 0..40, source 0..20, scale 2. The
        // start becomes -10, so the source start moves to 5 and the target start to the clip's
        // edge, leaving 15 texels over 30 pixels.
        double dx0 = d.x - clip.x, dy0 = d.y - clip.y, dx1 = dx0 + d.w, dy1 = dy0 + d.h;
        double sx0 = s.x, sy0 = s.y, sx1 = sx0 + s.w, sy1 = sy0 + s.h;
        // One axis: cut the target span to 0..limit and the source span by as much, scaled.
        auto cut = [](double& d0, double& d1, double& s0, double& s1, double scale, double limit) {
            if (d0 < 0) {
                s0 -= d0 / scale;
                d0 = 0;
            }
            if (d1 > limit) {
                s1 -= (d1 - limit) / scale;
                d1 = limit;
            }
        };
        cut(dx0, dx1, sx0, sx1, scaleW, clip.w);
        cut(dy0, dy1, sy0, sy1, scaleH, clip.h);
        auto round = [](double v) { return static_cast<int>(std::round(v)); };
        // Rounding start and length separately can reach a texel or pixel too far, hence the
        // second cut against texture and clip; a thin sliver can also round to nothing.
        const IntRect fs = Intersect({round(sx0), round(sy0), round(sx1 - sx0), round(sy1 - sy0)},
                                     {0, 0, texture.width, texture.height});
        const IntRect fd = Intersect({round(dx0 + clip.x), round(dy0 + clip.y), round(dx1 - dx0), round(dy1 - dy0)}, clip);
        if (Empty(fs) || Empty(fd)) return;
        detail::StretchBlit(target, clip, texture, fs, fd, false, false, tint);
    }

    // Whether triangles `prev` and `k` make an upright rectangle of one colour; its top-left
    // and bottom-right corners go to a and b. The corner search is SDL's, quirks included.
    bool IsRectangle(const int prev[3], const int k[3], int& a, int& b) const {
        // Vertices are matched by index, not by position: a quad built from six separate vertices
        // shares none and is drawn as two triangles.
        int shared = 0;
        for (int j = 0; j < 3; ++j) shared += (prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2]) ? 1 : 0;
        if (shared != 2) return false;
        const float x0 = Xy(k[0])[0], y0 = Xy(k[0])[1], x1 = Xy(k[1])[0], y1 = Xy(k[1])[1], x2 = Xy(k[2])[0],
                    y2 = Xy(k[2])[1];
        if (x0 <= x1 && y0 <= y1)
            a = (x0 <= x2 && y0 <= y2) ? k[0] : k[2];
        else
            a = (x1 <= x2 && y1 <= y2) ? k[1] : k[2];
        if (x0 >= x1 && y0 >= y1)
            b = (x0 >= x2 && y0 >= y2) ? k[0] : k[2];
        else
            b = (x1 >= x2 && y1 >= y2) ? k[1] : k[2];
        // Finds the vertex of a triangle that is neither a nor b. With corners 0 to 3 clockwise
        // from the top-left, prev = 0,1,2 and k = 0,2,3 give a = 0, b = 2, c = 3 and c2 = 1.
        auto other = [a, b](const int t[3]) {
            for (int j = 0; j < 2; ++j)
                if (t[j] != a && t[j] != b) return t[j];
            return t[2];
        };
        const int c = other(k), c2 = other(prev);
        const float ax = Xy(a)[0], ay = Xy(a)[1], bx = Xy(b)[0], by = Xy(b)[1];
        // The remaining two vertices must sit on the other two corners, compared exactly, so even
        // a slight rotation sends the pair to Triangle.
        auto corner = [&](int v) {
            const float x = Xy(v)[0], y = Xy(v)[1];
            return (ax == x && by == y) || (ay == y && bx == x);
        };
        if (!corner(c) || !corner(c2)) return false;
        const uint32_t col = ColorWord(a);
        return col == ColorWord(b) && col == ColorWord(c) && col == ColorWord(c2);
    }
};

}  // namespace

bool DrawGeometry(Surface& target, const IntRect* clip, const Surface& texture, const float* xy, const Rgba8* colors,
                  const float* uv, int vertexCount, const int* indices, int indexCount) {
    if (indexCount % 3 != 0) return false;
    // Too few vertices or an empty texture counts as success with nothing drawn, unlike the
    // refusals around it.
    if (vertexCount < 3 || texture.width <= 0 || texture.height <= 0) return true;
    // The whole vertex array is checked before the first pixel changes, including vertices that no
    // index uses.
    for (int i = 0; i < vertexCount; ++i)
        if (uv[2 * i] < 0 || uv[2 * i + 1] < 0 || uv[2 * i] > 1 || uv[2 * i + 1] > 1) return false;
    const IntRect all{0, 0, target.width, target.height};
    const Batch batch{target, clip ? Intersect(*clip, all) : all, texture, xy, colors, uv};
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i < indexCount; i += 3) {
        const int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
            continue;
        }
        int a = -1, b = -1;
        if (batch.IsRectangle(prev, k, a, b)) {
            // IsRectangle found the same colour on all four corners, so k[0] serves as well as any
            // other for the tint.
            batch.Rectangle(a, b, k[0]);
            prev[0] = -1;
        } else {
            // The new triangle is kept, since it may pair with its successor: if the second and
            // third form a rectangle, the first is drawn alone here and the other two as one copy.
            // Drawing order is preserved.
            batch.Triangle(prev);
            std::copy(k, k + 3, prev);
        }
    }
    // An odd triangle at the end has had no successor to trigger its drawing.
    if (prev[0] != -1) batch.Triangle(prev);
    return true;
}

}  // namespace rt::raster
