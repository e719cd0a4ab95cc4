#pragma once
// One pass of drawing: textured, tinted triangles collected in any order, sorted by key, then
// batched so that neighbours with the same texture and clip become one device call.
//
// Positions are in target pixels with the origin at the BOTTOM-left and y up, the same space as
// Camera::WorldToScreenPoint and pointer positions. The flip to the device happens in Flush().
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/Texture.h"

namespace rt {

struct Vertex {
    Vector2 position;  // target pixels, y up
    Color color{1, 1, 1, 1};
    Vector2 uv;        // 0..1, v = 0 at the texture's top row
};

// Order of drawing: lower layer first, then lower order, then farther (larger depth) first; items
// with equal keys are grouped by texture (so they batch), then kept in the order of submission.
struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0;
};

struct RenderStats {
    int drawCalls = 0;   // device geometry calls
    int quads = 0;       // quads submitted (triangles / 2 for triangle lists)
    int triangles = 0;
    int cameras = 0;
    int textureUploads = 0;  // rasterised sprites and glyph pages made this frame
    void Add(const RenderStats& o) {
        drawCalls += o.drawCalls; quads += o.quads; triangles += o.triangles; cameras += o.cameras;
        textureUploads += o.textureUploads;
    }
};

class DrawList {
public:
    // Corners in order bottom-left, bottom-right, top-right, top-left; uv is the texture rect
    // (x, y = top-left in 0..1, width, height) mapped onto them, its top edge on the top corners.
    void AddQuad(const Texture* texture, const Vector2 corners[4], const Rect& uv, Color color, SortKey key);
    // Axis-aligned rectangle in target pixels (x, y = bottom-left).
    void AddRect(const Texture* texture, const Rect& screenRect, const Rect& uv, Color color, SortKey key);
    // Any triangles: `indices` count a multiple of 3 into `vertices`.
    void AddTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, SortKey key);

    // Clip rectangle (target pixels, y up, x/y = bottom-left) for what is added until PopClip;
    // nested clips intersect.
    void PushClip(const Rect& screenRect);
    void PopClip();

    int ItemCount() const { return static_cast<int>(_items.size()); }
    bool Empty() const { return _items.empty(); }
    void Clear();

    // Sorts, batches and sends everything to the device's current target of the given pixel
    // height (for the y flip), then clears. Adds what it did to stats.
    void Flush(int targetHeight, RenderStats& stats);

private:
    struct Item {
        const Texture* texture;
        SortKey key;
        uint32_t sequence;
        int clip;           // index into _clips, -1 none
        uint32_t firstVertex;
        uint32_t vertexCount;
        uint32_t firstIndex;
        uint32_t indexCount;
    };
    std::vector<Item> _items;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Rect> _clips;
    std::vector<int> _clipStack;
    // Scratch of Flush, kept to avoid reallocating every frame.
    std::vector<uint32_t> _order;
    std::vector<float> _xy;
    std::vector<raster::Rgba8> _rgba;
    std::vector<float> _uvs;
    std::vector<int> _batchIndices;
};

}  // namespace rt
