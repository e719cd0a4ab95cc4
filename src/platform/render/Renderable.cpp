/*
 * Puts a renderable on the renderer's list while it is enabled, and gives drawing code its
 * projection through the context's camera.
 */
#include "platform/render/Renderable.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace rt {

Vector2 DrawContext::ToScreen(Vector3 world, float* depth) const {
    const Vector3 s = camera.WorldToScreenPoint(world);
    if (depth) *depth = s.z;
    return {s.x, s.y};
}

float DrawContext::PixelsPerUnitAt(Vector3 world) const {
    return camera.PixelsPerWorldUnit(camera.WorldToScreenPoint(world).z);
}

void Renderable::OnEnable() {
    if (_listed) return;
    Renderer::Get().Register(*this);
    _listed = true;
}

void Renderable::OnDisable() {
    if (!_listed) return;
    // The renderer is reached through the current engine, so once that is gone only the flag is
    // reset.
    if (Engine::Exists()) Renderer::Get().Unregister(*this);
    _listed = false;
}

void Renderable::OnDestroy() { Renderable::OnDisable(); }

SortKey Renderable::KeyAt(const DrawContext& context, Vector3 world) const {
    return {_sortingLayer, _sortingOrder, context.camera.WorldToScreenPoint(world).z};
}

}  // namespace rt
