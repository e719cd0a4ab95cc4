/*
 * Turns a sprite, or a grid without one, into screen-space quads on the draw list. Submit chooses
 * the path: grid lines, repeated tiles or a single picture. Each path starts from LocalRect,
 * carries its points to the world through a Frame and then to the screen through the context. Quad
 * corners run bottom-left, bottom-right, top-right, top-left, and the quads of one draw share a
 * single sort key.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace rt {

RT_REGISTER_COMPONENT(SpriteRenderer)

namespace {

// A tiled draw that needs more tiles than this is skipped as a whole, not cut short.
constexpr int kMaxTiles = 4096;
constexpr int kMaxGridLines = 2000;

// A local-to-world map of the object's plane (its x and y axes), taken once per draw.
struct Frame {
    // ax and ay are the world vectors of one local unit, so they carry the object's rotation and
    // scale.
    Vector3 origin, ax, ay;
    Vector3 At(float x, float y) const { return origin + ax * x + ay * y; }
};

// Transforms the origin and the two unit points, then subtracts the origin to leave pure
// directions without the translation.
Frame FrameOf(const Transform& t) {
    const Vector3 o = t.TransformPoint({0, 0, 0});
    return {o, t.TransformPoint({1, 0, 0}) - o, t.TransformPoint({0, 1, 0}) - o};
}

// Compares the bounding box of the corners with the view, so a rotated quad near a corner may be
// kept although it shows nothing. Touching the edge counts as on screen.
bool OffScreen(const Vector2 c[4], const Rect& view) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return x1 < view.x || x0 > view.xMax() || y1 < view.y || y0 > view.yMax();
}

}  // namespace

// Places the pivot at the local origin: a 2 x 1 sprite with a centred pivot gives x = -1, y =
// -0.5. Without a sprite the pivot is the centre and the size is _size.
Rect SpriteRenderer::LocalRect() const {
    const Sprite* s = _sprite.Get();
    const Vector2 pivot = s ? s->Pivot() : Vector2{0.5f, 0.5f};
    const Vector2 size = (_drawMode == SpriteDrawMode::Tiled || _material == SpriteMaterial::Grid || !s) ? _size : s->WorldSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Goes through all four corners because rotation or a negative scale can make any of them the
// extreme one.
Bounds SpriteRenderer::GetBounds() const {
    const Rect r = LocalRect();
    const Frame f = FrameOf(GetTransform());
    const Vector3 c[4] = {f.At(r.x, r.y), f.At(r.xMax(), r.y), f.At(r.xMax(), r.yMax()), f.At(r.x, r.yMax())};
    Vector3 mn = c[0], mx = c[0];
    for (const Vector3& p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    return Bounds::FromMinMax(mn, mx);
}

void SpriteRenderer::Submit(DrawContext& context) {
    if (_color.a <= 0) return;
    // Tested before the sprite lookup, since the grid draws without a picture.
    if (_material == SpriteMaterial::Grid) {
        SubmitGrid(context);
        return;
    }
    Sprite* sprite = _sprite.Get();
    if (!sprite) return;
    if (_drawMode == SpriteDrawMode::Tiled) SubmitTiled(context, *sprite);
    else SubmitSimple(context, *sprite);
}

void SpriteRenderer::SubmitSimple(DrawContext& context, Sprite& sprite) {
    const Rect r = LocalRect();
    const Frame f = FrameOf(GetTransform());
    float depth = 0;
    const Vector2 c[4] = {context.ToScreen(f.At(r.x, r.y), &depth), context.ToScreen(f.At(r.xMax(), r.y)),
                          context.ToScreen(f.At(r.xMax(), r.yMax())), context.ToScreen(f.At(r.x, r.yMax()))};
    if (OffScreen(c, context.camera.PixelRect())) return;
    // Edge lengths measured on screen, so the texture size follows zoom and scale but not
    // rotation.
    const float pw = Vector2::Distance(c[0], c[1]), ph = Vector2::Distance(c[0], c[3]);
    const Texture* tex = sprite.TextureFor(pw, ph, &context.stats);
    Rect uv{0, 0, 1, 1};
    // A flip starts at the far edge with a negative extent, so u runs from 1 to 0 while the
    // corners stay put.
    if (_flipX) uv = {1, uv.y, -1, uv.height};
    if (_flipY) uv = {uv.x, 1, uv.width, -1};
    context.list.AddQuad(tex, c, uv, _color, {_sortingLayer, _sortingOrder, depth});
}

void SpriteRenderer::SubmitTiled(DrawContext& context, Sprite& sprite) {
    const Rect r = LocalRect();
    const Vector2 tile = sprite.WorldSize();
    if (tile.x <= 0 || tile.y <= 0 || r.width <= 0 || r.height <= 0) return;
    // The small subtraction absorbs float error: a ratio of 3.00001 gives 3 tiles instead of a
    // fourth, invisible sliver.
    const int nx = static_cast<int>(std::ceil(r.width / tile.x - 1e-4f));
    const int ny = static_cast<int>(std::ceil(r.height / tile.y - 1e-4f));
    if (static_cast<long>(nx) * ny > kMaxTiles) return;
    const Frame f = FrameOf(GetTransform());
    float depth = 0;
    // The depth of the object's origin serves every tile, so the tiles sort as one object.
    context.ToScreen(f.origin, &depth);
    const SortKey key{_sortingLayer, _sortingOrder, depth};
    // One texture for every tile, at the size one tile is drawn.
    const Vector2 o = context.ToScreen(f.At(0, 0));
    // Measured over a full tile from the local origin, so trimmed edge tiles do not affect the
    // texture size.
    const float pw = Vector2::Distance(o, context.ToScreen(f.At(tile.x, 0)));
    const float ph = Vector2::Distance(o, context.ToScreen(f.At(0, tile.y)));
    const Texture* tex = sprite.TextureFor(pw, ph, &context.stats);
    const Rect view = context.camera.PixelRect();
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const float x0 = r.x + i * tile.x, y0 = r.y + j * tile.y;
            const float x1 = std::min(r.xMax(), x0 + tile.x), y1 = std::min(r.yMax(), y0 + tile.y);
            // The last row and column show the part of the tile that fits.
            const float fu = (x1 - x0) / tile.x, fv = (y1 - y0) / tile.y;
            const Vector2 c[4] = {context.ToScreen(f.At(x0, y0)), context.ToScreen(f.At(x1, y0)),
                                  context.ToScreen(f.At(x1, y1)), context.ToScreen(f.At(x0, y1))};
            if (OffScreen(c, view)) continue;
            Rect uv{0, 1 - fv, fu, fv};
            if (_flipX) uv = {fu, uv.y, -fu, uv.height};
            if (_flipY) uv = {uv.x, 1, uv.width, -fv};
            context.list.AddQuad(tex, c, uv, _color, key);
        }
}

void SpriteRenderer::SubmitGrid(DrawContext& context) {
    const Rect r = LocalRect();
    // The sign is dropped and the count rounded: a tiling of -9.6 gives 10 cells.
    const int nx = static_cast<int>(std::lround(std::fabs(_tiling.x)));
    const int ny = static_cast<int>(std::lround(std::fabs(_tiling.y)));
    // n cells need n + 1 lines, hence the 2 added for both directions.
    if (nx <= 0 || ny <= 0 || nx + ny + 2 > kMaxGridLines) return;
    const Frame f = FrameOf(GetTransform());
    float depth = 0;
    context.ToScreen(f.origin, &depth);
    const SortKey key{_sortingLayer, _sortingOrder, depth};
    const Texture* white = Texture::White().get();
    const float half = _gridLineWidth * 0.5f;
    // Widens the line after projection, so its width stays in target pixels at any zoom. n is
    // perpendicular to the line: with width 1.5 a horizontal line reaches 0.75 pixels up and down.
    auto line = [&](Vector3 a, Vector3 b) {
        const Vector2 p = context.ToScreen(a), q = context.ToScreen(b);
        const Vector2 d = (q - p).Normalized();
        const Vector2 n{-d.y * half, d.x * half};
        const Vector2 c[4] = {p - n, q - n, q + n, p + n};
        context.list.AddQuad(white, c, {0, 0, 1, 1}, _color, key);
    };
    // Includes nx itself to draw the closing edge. Each position comes from the index, so no
    // rounding error builds up across the grid.
    for (int i = 0; i <= nx; ++i) {
        const float x = r.x + r.width * i / nx;
        line(f.At(x, r.y), f.At(x, r.yMax()));
    }
    for (int j = 0; j <= ny; ++j) {
        const float y = r.y + r.height * j / ny;
        line(f.At(r.x, y), f.At(r.xMax(), y));
    }
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    // "m_Color" is also the property name that replay curves record.
    v("m_Sprite", _sprite);
    v("m_Color", _color);
    v("m_FlipX", _flipX);
    v("m_FlipY", _flipY);
    v("m_SortingLayer", _sortingLayer);
    v("m_SortingOrder", _sortingOrder);
    v("m_DrawMode", _drawMode);
    v("m_Size", _size);
    v("m_Material", _material);
    v("m_Tiling", _tiling);
    v("m_GridLineWidth", _gridLineWidth);
}

}  // namespace rt
