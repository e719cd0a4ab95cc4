// The headless rasteriser against SDL's own software renderer: the same batches drawn both ways
// over the same picture must agree to within 2/255 in every channel of every pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/render/SoftwareRaster.h"

namespace rt::raster {
namespace {

constexpr int kW = 160, kH = 120;

// Position, texture coordinates and colour lie side by side, and SDL reads them in place with
// sizeof(V) as the stride. The colour is read there as an SDL_Color, so Rgba8 must keep the same
// four bytes in the same order.
struct V {
    float x, y, u, v;
    Rgba8 c;
};

struct Case {
    std::string name;
    std::vector<V> vertices;
    std::vector<int> indices;
    bool clip = false;
};

// Soft gradients, hard-edged blocks and every alpha from clear to opaque.
Surface MakeTexture(int w, int h) {
    Surface t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Blocks of 4 x 3 texels are clear wherever their column and row numbers add up to a
            // multiple of 3; the rest take a ramp. At width 37, x = 32 and y = 0 is block 8, so
            // alpha is 32 * 255 / 36 = 226. The width must be above 1, or this divides by zero.
            const uint32_t a = ((x / 4 + y / 3) % 3 == 0) ? 0 : (x * 255 / (w - 1) + y * 37) % 256;
            const uint32_t r = (x * 7) & 255, g = (y * 11) & 255, b = ((x + y) % 8 < 4) ? 230 : 20;
            // Packed with alpha in the top byte, as SDL's ARGB8888 has it, so the same pixels can
            // go to both renderers unconverted.
            t.Row(y)[x] = a << 24 | r << 16 | g << 8 | b;
        }
    return t;
}

// Alpha runs from 128 to 255 and the colours change from pixel to pixel, so a wrong blend of the
// target's alpha or a shifted pixel shows up in the comparison.
Surface MakeBackground() {
    Surface s(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            s.Row(y)[x] = static_cast<uint32_t>(128 + (x + y) % 128) << 24 | static_cast<uint32_t>(x * 3 % 256) << 16 |
                          static_cast<uint32_t>(y * 5 % 256) << 8 | 90;
    return s;
}

// Corners top-left, top-right, bottom-right, bottom-left; triangles as our draw lists split them.
void AddQuad(Case& c, const float (&xy)[4][2], float u0, float v0, float u1, float v1, Rgba8 col,
             std::vector<int> order = {0, 1, 2, 0, 2, 3}) {
    // Indices count from the start of the whole case, so a second quad in the default order gets
    // 4, 5, 6, 4, 6, 7.
    const int base = static_cast<int>(c.vertices.size());
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) c.vertices.push_back({xy[i][0], xy[i][1], uv[i][0], uv[i][1], col});
    for (int k : order) c.indices.push_back(base + k);
}

// Only the position needs a positive size. Texture coordinates may run backwards, which mirrors
// the picture.
void AddRect(Case& c, float x, float y, float w, float h, float u0, float v0, float u1, float v1, Rgba8 col) {
    AddQuad(c, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, u0, v0, u1, v1, col);
}

std::vector<Case> Cases() {
    const Rgba8 white{}, tint{200, 120, 255, 255}, faded{255, 255, 255, 140}, both{90, 230, 160, 180};
    std::vector<Case> cases;
    // The builder fills an empty case in place; it may add several quads, which are then drawn in
    // one call.
    auto add = [&](std::string name, bool clip, auto build) {
        Case c;
        c.name = std::move(name);
        c.clip = clip;
        build(c);
        cases.push_back(std::move(c));
    };
    add("shrunk, tinted", false, [&](Case& c) { AddRect(c, 10.4f, 7.7f, 30.6f, 21.2f, 0, 0, 1, 1, tint); });
    add("grown, plain", false, [&](Case& c) { AddRect(c, 50, 20, 90.5f, 70.3f, 0, 0, 1, 1, white); });
    // On a 37 x 29 texture these coordinates span 12 x 10 texels, the size of the rectangle in
    // pixels, so one texel falls on each pixel.
    add("same size, atlas cell", false, [&](Case& c) { AddRect(c, 20, 60, 12, 10, 8 / 37.f, 5 / 29.f, 20 / 37.f, 15 / 29.f, both); });
    add("over the target's edges", false, [&](Case& c) {
        // Starts left of and above the target, so the first pixels drawn are partway into the
        // texture; the next rectangle runs over the opposite edges.
        AddRect(c, -13.3f, -9.6f, 40, 35, 0, 0, 1, 1, faded);
        AddRect(c, 140.2f, 100.5f, 33, 31, 0, 0, 1, 1, tint);
    });
    add("across the clip", true, [&](Case& c) { AddRect(c, 15.5f, 12.25f, 70, 55, 0, 0, 1, 1, both); });
    add("mirrored", false, [&](Case& c) {
        AddRect(c, 5, 5, 45, 40, 1, 0, 0, 1, tint);
        AddRect(c, 60, 50, 47, 33, 0, 1, 1, 0, white);
    });
    add("turned, clipped", true, [&](Case& c) {
        AddQuad(c, {{60.3f, 10.8f}, {101.7f, 30.2f}, {82.1f, 71.9f}, {40.6f, 52.4f}}, 0, 0, 1, 1, tint);
        AddQuad(c, {{10, 80}, {40, 70}, {50, 100}, {20, 110}}, 0.1f, 0.2f, 0.9f, 0.7f, faded);
    });
    add("many quads, mixed order", false, [&](Case& c) {
        for (int i = 0; i < 12; ++i) {
            const float x = 4.0f + i * 12.7f, y = 8.0f + (i % 4) * 25.3f;
            const Rgba8 col{static_cast<uint8_t>(100 + i * 12), 255, static_cast<uint8_t>(255 - i * 9), static_cast<uint8_t>(i % 3 ? 255 : 170)};
            const float xy[4][2] = {{x, y}, {x + 18.5f, y}, {x + 18.5f, y + 20.2f}, {x, y + 20.2f}};
            // Odd quads are wound the other way and split along the other diagonal, so the result
            // may not depend on winding or on which corner comes first.
            AddQuad(c, xy, 0, 0, 1, 1, col, i % 2 ? std::vector<int>{3, 2, 1, 3, 1, 0} : std::vector<int>{0, 1, 2, 2, 3, 0});
        }
    });
    add("vertex colours blend across a triangle", false, [&](Case& c) {
        // Alpha differs at the corners as well, so it has to be interpolated along with the
        // colours.
        c.vertices = {{10, 10, 0, 0, {255, 0, 0, 255}}, {150, 30, 1, 0, {0, 255, 0, 200}}, {70, 115, 0.5f, 1, {0, 0, 255, 90}}};
        c.indices = {0, 1, 2};
    });
    // 0.01 of 37 texels is 0.37 of a texel stretched over 40 pixels, which tests very small steps
    // in u.
    add("less than a texel wide", false, [&](Case& c) { AddRect(c, 30, 30, 40, 20, 0.5f, 0, 0.51f, 1, faded); });
    return cases;
}

Surface DrawWithSdl(const Case& c, const Surface& background, const Surface& texture, const IntRect& clip) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    // Copied row by row, since the surface's pitch may be larger than the kW * 4 bytes of a row.
    for (int y = 0; y < kH; ++y) std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, background.Row(y), kW * 4);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture.width, texture.height);
    SDL_UpdateTexture(t, nullptr, texture.pixels.data(), texture.width * 4);
    // DrawGeometry takes no blend or filter setting, so SDL is set to the alpha blending and
    // linear filtering it is compared with.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (c.clip) {
        const SDL_Rect sr{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(r, &sr);
    }
    SDL_RenderGeometryRaw(r, t, &c.vertices[0].x, sizeof(V), reinterpret_cast<const SDL_Color*>(&c.vertices[0].c), sizeof(V),
                          &c.vertices[0].u, sizeof(V), static_cast<int>(c.vertices.size()), c.indices.data(),
                          static_cast<int>(c.indices.size()), sizeof(int));
    // SDL queues draw commands. Without the flush the surface could still hold the bare background
    // when it is read.
    SDL_RenderFlush(r);
    Surface out(kW, kH);
    for (int y = 0; y < kH; ++y) std::memcpy(out.Row(y), static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, kW * 4);
    // The surface goes last because the renderer draws into its pixels.
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return out;
}

Surface DrawOurs(const Case& c, const Surface& background, const Surface& texture, const IntRect& clip) {
    // Works on a copy, so each case starts from the same picture.
    Surface out = background;
    std::vector<float> xy, uv;
    std::vector<Rgba8> colors;
    for (const V& v : c.vertices) {
        // DrawGeometry takes no strides, so the vertices are split into tightly packed arrays.
        xy.insert(xy.end(), {v.x, v.y});
        uv.insert(uv.end(), {v.u, v.v});
        colors.push_back(v.c);
    }
    // A null clip means the whole target is drawn on.
    EXPECT_TRUE(DrawGeometry(out, c.clip ? &clip : nullptr, texture, xy.data(), colors.data(), uv.data(),
                             static_cast<int>(c.vertices.size()), c.indices.data(), static_cast<int>(c.indices.size())));
    return out;
}

TEST(SoftwareRaster, DrawsWhatSdlsSoftwareRendererDraws) {
    const Surface texture = MakeTexture(37, 29);
    const Surface background = MakeBackground();
    // Covers x 25 to 88 and y 18 to 75. The rectangle of the clipped case runs from (15.5, 12.25)
    // to (85.5, 67.25), so it is cut on the left and at the top.
    const IntRect clip{25, 18, 63, 57};
    for (const Case& c : Cases()) {
        const Surface sdl = DrawWithSdl(c, background, texture, clip);
        const Surface ours = DrawOurs(c, background, texture, clip);
        int off = 0, changed = 0, worst = 0;
        for (size_t i = 0; i < static_cast<size_t>(kW) * kH; ++i) {
            int d = 0;
            for (int shift = 0; shift < 32; shift += 8)
                d = std::max(d, std::abs(static_cast<int>((sdl.pixels[i] >> shift) & 255) - static_cast<int>((ours.pixels[i] >> shift) & 255)));
            worst = std::max(worst, d);
            off += d > 2 ? 1 : 0;
            changed += sdl.pixels[i] != background.pixels[i] ? 1 : 0;
        }
        // Two renderers that both draw nothing would agree perfectly, so SDL's picture must differ
        // from the background.
        EXPECT_GT(changed, 0) << c.name << ": the case draws something";
        EXPECT_EQ(off, 0) << c.name << ": pixels more than 2/255 apart (worst " << worst << ")";
    }
}

TEST(SoftwareRaster, RefusesUvOutsideTheTextureAndLeavesThePicture) {
    const Surface texture = MakeTexture(8, 8);
    Surface target = MakeBackground();
    const Surface before = target;
    const float xy[] = {0, 0, 50, 0, 50, 50};
    // One coordinate past 1 is enough for a refusal. The positions lie inside the target, so they
    // are not the cause.
    const float uv[] = {0, 0, 1.5f, 0, 1, 1};
    const Rgba8 colors[3];
    const int indices[] = {0, 1, 2};
    EXPECT_FALSE(DrawGeometry(target, nullptr, texture, xy, colors, uv, 3, indices, 3));
    // The refusal has to come before the first pixel is written; a half-drawn triangle would fail
    // here.
    EXPECT_TRUE(target.pixels == before.pixels);
}

}  // namespace
}  // namespace rt::raster
