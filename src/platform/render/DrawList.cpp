/*
 * Collects textured triangles during a pass and turns them into as few device calls as the sorted
 * order allows. Quads and rectangles end up in AddTriangles, which copies their vertices and
 * indices into shared arrays and records an item with its key, clip and ranges. Flush sorts item
 * numbers, merges neighbours with the same texture and clip, flips y and hands over each batch.
 * Items hold plain texture pointers, so a texture must live until Flush has run.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Device.h"

namespace rt {
namespace {

// Float noise from the camera maths (254.99998) would move an edge a whole pixel where the
// software renderer copies rectangles (it truncates); edges meant to be whole stay whole.
float Snap(float v) {
    const float r = std::round(v);
    // Only values within 0.001 of a whole number move: 254.9999 becomes 255, while 254.5 keeps its
    // fraction.
    return std::fabs(v - r) < 1e-3f ? r : v;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Rectangles that do not meet give size zero, not a negative one: 0..10 against 20..30 makes width
// max(0, 10 - 20) = 0, which Flush takes as nothing to draw.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void DrawList::AddQuad(const Texture* texture, const Vector2 corners[4], const Rect& uv, Color color, SortKey key) {
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    const Vertex v[4] = {{corners[0], color, {u0, v1}},
                         {corners[1], color, {u1, v1}},
                         {corners[2], color, {u1, v0}},
                         {corners[3], color, {u0, v0}}};
    // Split along the top-left to bottom-right diagonal, top-left first: SDL's software renderer
    // then recognises an upright quad and copies a rectangle instead of filling two triangles.
    static const int kQuad[6] = {3, 2, 1, 3, 1, 0};
    AddTriangles(texture, v, 4, kQuad, 6, key);
}

void DrawList::AddRect(const Texture* texture, const Rect& r, const Rect& uv, Color color, SortKey key) {
    const Vector2 c[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    AddQuad(texture, c, uv, color, key);
}

void DrawList::AddTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount, SortKey key) {
    if (vertexCount <= 0 || indexCount < 3) return;
    Item item{};
    // Flush reads through this pointer without a check, so a null texture is replaced here.
    item.texture = texture ? texture : Texture::White().get();
    item.key = key;
    item.sequence = static_cast<uint32_t>(_items.size());
    item.clip = _clipStack.empty() ? -1 : _clipStack.back();
    item.firstVertex = static_cast<uint32_t>(_vertices.size());
    item.vertexCount = static_cast<uint32_t>(vertexCount);
    item.firstIndex = static_cast<uint32_t>(_indices.size());
    // A trailing incomplete triangle is dropped: 8 indices are kept as 6.
    item.indexCount = static_cast<uint32_t>(indexCount - indexCount % 3);
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    for (uint32_t i = 0; i < item.indexCount; ++i) {
        const int idx = indices[i];
        // Indices stay relative to the item's own vertices until Flush adds the batch offset. One
        // out of range becomes 0, so it cannot reach another item's vertices.
        _indices.push_back(idx >= 0 && idx < vertexCount ? idx : 0);
    }
    _items.push_back(item);
}

void DrawList::PushClip(const Rect& screenRect) {
    Rect r = screenRect;
    if (!_clipStack.empty()) r = Intersect(_clips[_clipStack.back()], r);
    // PopClip leaves the rectangle in _clips, because items refer to it by index until Flush.
    // Pushing the same rectangle twice gives two indices, and their items do not batch together.
    _clips.push_back(r);
    _clipStack.push_back(static_cast<int>(_clips.size()) - 1);
}

void DrawList::PopClip() {
    if (!_clipStack.empty()) _clipStack.pop_back();
}

void DrawList::Clear() {
    _items.clear();
    _vertices.clear();
    _indices.clear();
    _clips.clear();
    _clipStack.clear();
}

void DrawList::Flush(int targetHeight, RenderStats& stats) {
    if (!device::Ensure() || _items.empty()) {
        Clear();
        return;
    }
    _order.resize(_items.size());
    for (uint32_t i = 0; i < _order.size(); ++i) _order[i] = i;
    std::sort(_order.begin(), _order.end(), [this](uint32_t a, uint32_t b) {
        const Item& x = _items[a];
        const Item& y = _items[b];
        if (x.key.layer != y.key.layer) return x.key.layer < y.key.layer;
        if (x.key.order != y.key.order) return x.key.order < y.key.order;
        if (x.key.depth != y.key.depth) return x.key.depth > y.key.depth;
        // Equal keys have no order of their own: grouping them by texture lets them batch.
        if (x.texture != y.texture) return x.texture->Id() < y.texture->Id();
        // std::sort is not stable, so the sequence number is what keeps submission order among
        // full ties.
        return x.sequence < y.sequence;
    });

    const float h = static_cast<float>(targetHeight);
    size_t i = 0;
    while (i < _order.size()) {
        const Item& first = _items[_order[i]];
        // One batch: a run of items with the same texture and clip.
        size_t j = i;
        _xy.clear();
        _rgba.clear();
        _uvs.clear();
        _batchIndices.clear();
        while (j < _order.size()) {
            const Item& it = _items[_order[j]];
            if (it.texture != first.texture || it.clip != first.clip) break;
            // Two floats make one vertex, so this is the number already in the batch. After one
            // quad it is 4, and the next quad's indices 3, 2, 1 become 7, 6, 5.
            const int base = static_cast<int>(_xy.size() / 2);
            for (uint32_t k = 0; k < it.vertexCount; ++k) {
                const Vertex& v = _vertices[it.firstVertex + k];
                _xy.push_back(Snap(v.position.x));
                _xy.push_back(Snap(h - v.position.y));
                _uvs.push_back(v.uv.x);
                _uvs.push_back(v.uv.y);
                _rgba.push_back({Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)});
            }
            for (uint32_t k = 0; k < it.indexCount; ++k) _batchIndices.push_back(base + _indices[it.firstIndex + k]);
            stats.triangles += static_cast<int>(it.indexCount / 3);
            stats.quads += static_cast<int>(it.indexCount / 6);
            ++j;
        }
        bool visible = true;
        raster::IntRect clip;
        if (first.clip >= 0) {
            const Rect& c = _clips[first.clip];
            // Clip edges round outwards to whole pixels, so 10.4..20.2 becomes 10..21. In y the
            // flip swaps the edges: with h = 720, 100..150 becomes 570..620.
            const int x0 = static_cast<int>(std::floor(c.x)), x1 = static_cast<int>(std::ceil(c.xMax()));
            const int y0 = static_cast<int>(std::floor(h - c.yMax())), y1 = static_cast<int>(std::ceil(h - c.y));
            clip = {x0, y0, x1 - x0, y1 - y0};
            // The unrounded size decides, since rounding outwards would turn an empty clip at x =
            // 10.5 into a column one pixel wide.
            visible = c.width > 0 && c.height > 0;
        }
        if (visible) {
            device::DrawGeometry(*first.texture, _xy.data(), _rgba.data(), _uvs.data(), static_cast<int>(_xy.size() / 2),
                                 _batchIndices.data(), static_cast<int>(_batchIndices.size()), first.clip >= 0 ? &clip : nullptr);
            stats.drawCalls++;
        }
        i = j;
    }
    Clear();
}

}  // namespace rt
