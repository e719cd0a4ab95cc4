/*
 * Turns points between world, camera, viewport and screen space for one camera, and picks which
 * cameras are in use. The way out goes through camera space, is projected to viewport 0..1 and is
 * then scaled into the pixel rect; the way back undoes these steps in reverse, and rays are built
 * from it. Depth in front of the camera travels along as z. The pixel rect is worked out afresh on
 * every call, so a resized screen or a new target texture counts at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace rt {

RT_REGISTER_COMPONENT(Camera)

Camera* Camera::Main() {
    if (!Engine::Exists()) return nullptr;
    const auto cams = AllCameras();
    // The list is already sorted, so among several tagged cameras the one with the lowest depth
    // wins.
    for (Camera* c : cams)
        if (c->GetGameObject().Tag() == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::AllCameras() {
    if (!Engine::Exists()) return {};
    std::vector<Camera*> cams = Renderer::Get().Cameras();
    // Sorts a copy, leaving the renderer's own list alone; stable, so cameras of equal depth keep
    // the order they had there.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->_depth < b->_depth; });
    return cams;
}

void Camera::OnEnable() { Renderer::Get().Register(*this); }
void Camera::OnDisable() { Renderer::Get().Unregister(*this); }

int Camera::TargetWidth() const { return _targetTexture ? _targetTexture->Width() : Screen::Width(); }
int Camera::TargetHeight() const { return _targetTexture ? _targetTexture->Height() : Screen::Height(); }

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    const float x0 = std::clamp(_rect.x, 0.0f, 1.0f), y0 = std::clamp(_rect.y, 0.0f, 1.0f);
    // Both edges are clamped, not the width, so a rect hanging over the target is cut off: x -0.25
    // with width 0.5 leaves 0 to 0.25, or 320 of 1280 pixels.
    const float x1 = std::clamp(_rect.x + _rect.width, 0.0f, 1.0f), y1 = std::clamp(_rect.y + _rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

// Rounded, as a float product just under 320 would otherwise be cut to 319.
int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToCamera(Vector3 world) const {
    const Transform& t = GetTransform();
    // Scale is left out: scaling the camera's object does not change its view.
    return t.Rotation().Inverse() * (world - t.Position());
}

Vector3 Camera::CameraToWorld(Vector3 local) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 c = WorldToCamera(world);
    const float aspect = Aspect();
    if (_orthographic) {
        const float size = _orthographicSize != 0 ? _orthographicSize : 1e-6f;
        // With size 5 and aspect 2 the view is 20 units wide, so a point 5 to the right lands at
        // 0.75.
        return {0.5f + c.x / (2 * size * aspect), 0.5f + c.y / (2 * size), c.z};
    }
    const float t = std::tan(_fieldOfView * 0.5f * kDeg2Rad);
    // Keeps the division from hitting zero. A point behind the camera keeps its negative z and
    // comes out mirrored about the centre, so callers must check the returned z.
    const float z = std::fabs(c.z) > 1e-6f ? c.z : 1e-6f;
    return {0.5f + c.x / (2 * z * t * aspect), 0.5f + c.y / (2 * z * t), c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const float aspect = Aspect();
    Vector3 c;
    if (_orthographic) {
        c = {(vp.x - 0.5f) * 2 * _orthographicSize * aspect, (vp.y - 0.5f) * 2 * _orthographicSize, vp.z};
    } else {
        const float t = std::tan(_fieldOfView * 0.5f * kDeg2Rad);
        // The view widens with depth: at 90 degrees t is 1, so the top edge at z 10 lies 10 units
        // up. At z 0 every point falls on the camera itself.
        c = {(vp.x - 0.5f) * 2 * vp.z * t * aspect, (vp.y - 0.5f) * 2 * vp.z * t, vp.z};
    }
    return CameraToWorld(c);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 vp = WorldToViewportPoint(world);
    const Rect r = PixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    // An empty rect divides by 1 instead of zero.
    const float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
    return ViewportToWorldPoint({(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, _nearClipPlane});
    if (_orthographic) return {nearPoint, (GetTransform().Rotation() * Vector3::Forward()).Normalized()};
    // A second point one unit deeper under the same pixel gives the perspective ray its slant.
    const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, _nearClipPlane + 1});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

float Camera::PixelsPerWorldUnit(float distance) const {
    const float h = PixelRect().height;
    // Pixel height over visible world height: 720 pixels at size 5 give 72, whatever the distance.
    // 0 means there is no usable answer.
    if (_orthographic) return _orthographicSize > 0 ? h / (2 * _orthographicSize) : 0;
    const float t = std::tan(_fieldOfView * 0.5f * kDeg2Rad);
    return distance > 1e-4f && t > 0 ? h / (2 * distance * t) : 0;
}

// The target texture is not visited, so it has to be set through SetTargetTexture.
void Camera::Fields(FieldVisitor& v) {
    // "orthographic size" and "field of view" are also the replay curves' property names.
    v("orthographic", _orthographic);
    v("orthographic size", _orthographicSize);
    v("field of view", _fieldOfView);
    v("near clip plane", _nearClipPlane);
    v("far clip plane", _farClipPlane);
    v("background color", _backgroundColor);
    v("clear flags", _clearFlags);
    v("depth", _depth);
    v("culling mask", _cullingMask);
    v("rect", _rect);
}

}  // namespace rt
