#pragma once
// A camera: what part of the world lands where on the screen (or on its target texture).
// Looks along its transform's forward axis (+z); orthographic by default.
//
// Screen points are pixels of the camera's target with the origin at the bottom-left and y up;
// a screen point's z is the distance in front of the camera. Viewport points run 0..1.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace rt {

enum class CameraClearFlags : int { SolidColor = 2, Depth = 3, Nothing = 4 };

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
    RT_COMPONENT(Camera)
public:
    // The camera tagged "MainCamera", else the first enabled one in depth order; null when none.
    static Camera* Main();
    // Enabled cameras of active objects, in drawing order (depth, then creation).
    static std::vector<Camera*> AllCameras();

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool on) { _orthographic = on; }
    // Half the view's height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _nearClipPlane; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetClipPlanes(float nearPlane, float farPlane) { _nearClipPlane = nearPlane; _farClipPlane = farPlane; }

    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags f) { _clearFlags = f; }
    // Cameras draw from low depth to high; a higher one draws over the others.
    float Depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }
    // Bit per layer (GameObject::Layer) that this camera draws.
    unsigned CullingMask() const { return static_cast<unsigned>(_cullingMask); }
    void SetCullingMask(unsigned mask) { _cullingMask = static_cast<int>(mask); }

    // Normalised part of the target this camera draws into (x, y = bottom-left).
    Rect ViewportRect() const { return _rect; }
    void SetViewportRect(const Rect& r) { _rect = r; }
    // That part in pixels of the target.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // Width over height of the pixel rect.
    float Aspect() const;

    // Draw into this texture (made with Texture::CreateTarget) instead of the screen; null: screen.
    const std::shared_ptr<Texture>& TargetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<Texture> target) { _targetTexture = std::move(target); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    // World units per target pixel at a distance in front of the camera (sprite and text
    // rasterising use it to pick a sharp size).
    float PixelsPerWorldUnit(float distance) const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera space: x right, y up, z forward (distance).
    Vector3 WorldToCamera(Vector3 world) const;
    Vector3 CameraToWorld(Vector3 local) const;
    int TargetWidth() const;
    int TargetHeight() const;

    bool _orthographic = true;
    float _orthographicSize = 5;
    float _fieldOfView = 60;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    float _depth = 0;
    int _cullingMask = -1;  // int for reflection; all layers
    Rect _rect{0, 0, 1, 1};
    std::shared_ptr<Texture> _targetTexture;
};

}  // namespace rt
