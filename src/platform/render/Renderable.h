#pragma once
// Base of everything a camera draws in the world (sprites, world text, particles, world-space
// canvases). Enabled renderables of active objects are listed with the renderer; each camera
// that sees the object's layer asks it to submit its triangles.
#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

namespace rt {

class Camera;

// What a renderable needs to put itself on screen for one camera.
struct DrawContext {
    DrawList& list;
    const Camera& camera;
    RenderStats& stats;
    // World point to target pixels (y up) and its distance in front of the camera.
    Vector2 ToScreen(Vector3 world, float* depth = nullptr) const;
    // Target pixels per world unit at a world point (for rasterising at the drawn size).
    float PixelsPerUnitAt(Vector3 world) const;
};

class Renderable : public Component {
public:
    // Sorting: layer first, then order within it (higher draws on top).
    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    virtual void Submit(DrawContext& context) = 0;
    // Once per frame after the per-frame hooks (particle simulation).
    virtual void AdvanceFrame() {}

    // Subclasses that override these call the base.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    SortKey KeyAt(const DrawContext& context, Vector3 world) const;
    int _sortingLayer = 0;
    int _sortingOrder = 0;

private:
    bool _listed = false;
};

}  // namespace rt
