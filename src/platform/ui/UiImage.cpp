/*
 * Turns a picture's rectangle into triangles and hands them to the draw list. DrawnRect settles
 * the rectangle, BuildGeometry fills it with local-space vertices according to the image type, and
 * Draw picks a texture for the size on screen, moves the vertices through the world pose and
 * submits them. Local y grows upwards while v is 0 at the sprite's top, so quads give their bottom
 * edge the larger v.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldPose.h"

namespace rt {

RT_REGISTER_COMPONENT(UiImage)

namespace {

using LocalVertex = UiImage::LocalVertex;

// Adds a rectangle of local space with its uv rectangle (u0, v0 at the bottom-left corner).
void AddQuad(std::vector<LocalVertex>& vs, std::vector<int>& is, float x0, float y0, float x1, float y1, float u0,
             float v0, float u1, float v1) {
    // Empty or inverted rectangles add nothing, so nine-slice cells along a zero border drop out
    // here.
    if (x1 <= x0 || y1 <= y0) return;
    // Taken before the pushes: the indices must count from the vertices already in the list.
    const int base = static_cast<int>(vs.size());
    vs.push_back({{x0, y0}, {u0, v0}});
    vs.push_back({{x1, y0}, {u1, v0}});
    vs.push_back({{x1, y1}, {u1, v1}});
    vs.push_back({{x0, y1}, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) is.push_back(base + i);
}

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vector2 SquareEdge(float degrees) {
    const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    // Stretches the unit direction until its larger component reaches 0.5, the distance to a side.
    // At 45 degrees both are about 0.707, so t is 0.707 and the point is the corner (1, 1). The
    // divisor cannot be zero, since sine and cosine never vanish together.
    const float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

// The pie slice of the unit square swept from the origin side by amount x 360 degrees.
std::vector<Vector2> RadialPolygon(float amount, int origin, bool clockwise) {
    static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    // The second modulo brings negative origins into the table: -1 gives -1, then 3, the left
    // side.
    const float start = kStart[((origin % 4) + 4) % 4];
    const float end = start + 360 * amount * (clockwise ? -1 : 1);
    std::vector<Vector2> poly{{0.5f, 0.5f}, SquareEdge(start)};
    // The square's corners lie at 45 + k x 90 degrees; the slice takes in those it passes.
    if (clockwise) {
        // First corner strictly before the start. From the bottom (-90), floor(-1.5) is -2 and c
        // is -135, the lower left corner; at amount 0.5 the end is -270, so -135 and -225 are
        // added. A corner exactly at the end is left to the final push, which avoids a duplicate
        // point.
        float c = 45 + 90 * std::floor((start - 45) / 90);
        if (c >= start) c -= 90;
        for (; c > end; c -= 90) poly.push_back(SquareEdge(c));
    } else {
        // The mirror case: from -90, ceil(-1.5) is -1 and c is -45, the lower right corner.
        float c = 45 + 90 * std::ceil((start - 45) / 90);
        if (c <= start) c += 90;
        for (; c < end; c += 90) poly.push_back(SquareEdge(c));
    }
    poly.push_back(SquareEdge(end));
    return poly;
}

}  // namespace

void UiImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Read before the pointer is moved from on the next line; a null sprite gets an empty name.
    const std::string name = sprite ? sprite->Name() : std::string();
    _sprite.Set(std::move(sprite), name);
}

float UiImage::SpriteScale() const {
    const Sprite* s = _sprite.Get();
    // A sprite at 200 pixels per unit gives 0.5 canvas units per pixel; a missing sprite or a
    // non-positive density falls back to 1.
    return s && s->PixelsPerUnit() > 0 ? 100.0f / s->PixelsPerUnit() : 1.0f;
}

float UiImage::PreferredSize(int axis) const {
    const Sprite* s = _sprite.Get();
    if (!s) return -1;
    return (axis == 0 ? s->PixelSize().x : s->PixelSize().y) * SpriteScale();
}

void UiImage::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rt = Rect();
    // With both anchors at one point they span nothing of the parent, so the size delta alone is
    // the size.
    rt.SetAnchorMax(rt.AnchorMin());
    rt.SetSizeDelta({PreferredSize(0), PreferredSize(1)});
}

rt::Rect UiImage::DrawnRect() const {
    rt::Rect r = Rect().GetRect();
    const Sprite* s = _sprite.Get();
    // Sliced images keep the full rectangle even with preserve aspect on. The size check also
    // keeps the division by height below away from zero.
    if (!_preserveAspect || !s || _type == Type::Sliced || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = s->PixelSize().x / std::max(1e-4f, s->PixelSize().y);
    const Vector2 pivot = Rect().Pivot();
    // Shrinks the side that is too long and shares the spare room by the pivot. A square sprite in
    // a 200 x 100 rectangle gets width 100, and with pivot.x 0.5 moves 50 to the right.
    if (r.width / r.height > spriteRatio) {
        const float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    } else {
        const float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    }
    return r;
}

void UiImage::BuildGeometry(std::vector<LocalVertex>& vs, std::vector<int>& is) const {
    const rt::Rect r = DrawnRect();
    const Sprite* sprite = _sprite.Get();
    if (r.width <= 0 || r.height <= 0) return;

    if (_type == Type::Sliced && sprite) {
        const SpriteBorder b = sprite->Border();
        const Vector2 px = sprite->PixelSize();
        const float k = SpriteScale();
        float l = b.left * k, rr = b.right * k, bo = b.bottom * k, t = b.top * k;
        // Borders wider than the rectangle shrink in proportion instead of overlapping.
        if (l + rr > r.width && l + rr > 0) { const float f = r.width / (l + rr); l *= f; rr *= f; }
        // For example, borders of 30 and 30 in a height of 40 scale by 2/3 to 20 each, leaving the
        // middle row no height.
        if (bo + t > r.height && bo + t > 0) { const float f = r.height / (bo + t); bo *= f; t *= f; }
        const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
        const float ys[4] = {r.y, r.y + bo, r.yMax() - t, r.yMax()};
        // Uses the unscaled border in sprite pixels, so a corner shows the same part of the sprite
        // however far its rectangle shrank: 16 of 64 pixels is always 0.25.
        const float us[4] = {0, b.left / px.x, 1 - b.right / px.x, 1};
        const float vsv[4] = {1, 1 - b.bottom / px.y, b.top / px.y, 0};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1 && !_fillCenter) continue;
                AddQuad(vs, is, xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vsv[y], us[x + 1], vsv[y + 1]);
            }
        return;
    }

    // An amount of 1 or more skips this block and draws the whole quad at the end, as does a
    // sliced image without a sprite.
    if (_type == Type::Filled && _fillAmount < 1) {
        const float f = _fillAmount;
        if (f <= 0) return;
        if (_fillMethod == FillMethod::Horizontal) {
            const bool fromRight = _fillOrigin == 1;
            // The same fractions cut the rectangle and the uv, so the picture is cropped, not
            // squeezed: 0.25 from the right covers 0.75 to 1 in both.
            const float u0 = fromRight ? 1 - f : 0, u1 = fromRight ? 1 : f;
            AddQuad(vs, is, r.x + r.width * u0, r.y, r.x + r.width * u1, r.yMax(), u0, 1, u1, 0);
            return;
        }
        if (_fillMethod == FillMethod::Vertical) {
            const bool fromTop = _fillOrigin == 1;
            const float n0 = fromTop ? 1 - f : 0, n1 = fromTop ? 1 : f;
            // n is measured from the bottom and v from the top, hence 1 - n: 0.25 from the top has
            // n from 0.75 to 1 and v from 0.25 to 0.
            AddQuad(vs, is, r.x, r.y + r.height * n0, r.xMax(), r.y + r.height * n1, 0, 1 - n0, 1, 1 - n1);
            return;
        }
        const std::vector<Vector2> poly = RadialPolygon(f, _fillOrigin, _fillClockwise);
        const int base = static_cast<int>(vs.size());
        for (const Vector2& n : poly) vs.push_back({{r.x + n.x * r.width, r.y + n.y * r.height}, {n.x, 1 - n.y}});
        // A fan around the centre, which is the polygon's first point; n points make n - 2
        // triangles.
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
            is.push_back(base);
            is.push_back(base + i);
            is.push_back(base + i + 1);
        }
        return;
    }

    AddQuad(vs, is, r.x, r.y, r.xMax(), r.yMax(), 0, 1, 1, 0);
}

void UiImage::Draw(UiDrawContext& ctx) {
    const Color color = DrawColor(ctx.alpha);
    if (color.a <= 0) return;
    std::vector<LocalVertex> local;
    std::vector<int> indices;
    BuildGeometry(local, indices);
    if (indices.empty()) return;

    const WorldPose pose = WorldPose::Of(GetTransform());
    const Vector3 scale = pose.scale;
    // Without a sprite the white texture lets the vertex colour show unchanged.
    const Texture* texture = Texture::White().get();
    if (Sprite* sprite = _sprite.Get()) {
        // Raster vector art at the size it lands on screen (sliced: the size its corners land at).
        const rt::Rect r = DrawnRect();
        const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
        const float k = SpriteScale();
        // Sliced art is sized from the whole sprite, not the stretched rectangle, because its
        // corners do not stretch with it. The scale's absolute value covers mirrored images, and
        // the minimum of 1 keeps a tiny one from asking for an empty raster.
        const Vector2 px = _type == Type::Sliced ? sprite->PixelSize() * k : Vector2{r.width, r.height};
        texture = sprite->TextureFor(std::max(1.0f, px.x * sx), std::max(1.0f, px.y * sy), &ctx.stats);
    }
    std::vector<Vertex> vertices;
    vertices.reserve(local.size());
    for (const LocalVertex& v : local)
        vertices.push_back({pose.Apply2(v.position), color, v.uv});
    ctx.list.AddTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), ctx.key);
}

void UiImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", _sprite);
    v("imageType", _type);
    v("fillMethod", _fillMethod);
    v("fillAmount", _fillAmount);
    v("fillOrigin", _fillOrigin);
    v("fillClockwise", _fillClockwise);
    v("preserveAspect", _preserveAspect);
    v("fillCenter", _fillCenter);
}

}  // namespace rt
