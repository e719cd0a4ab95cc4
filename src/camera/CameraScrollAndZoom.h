/*
 * Holds the settings and per-frame state of the level editor's camera control. Fields hands the
 * tunable values to a visitor, the setters change some of them at run time, and Update is the
 * entry the component runs on. Outside code can also ask for or change the zoom directly through
 * GetZoom, SetZoom and Zoom. The setters only store their value and do not move or zoom the camera
 * themselves.
 */
#pragma once
// The level editor's camera: drag to scroll (after a threshold, so taps stay taps), wheel, two keys
// or a pinch to zoom towards the pointer, the view kept inside an area, an optional glide.
#include "camera/CameraScrollZoneCollider.h"
#include "camera/CameraScrollZoneUI.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/input/KeyCode.h"

namespace rt {

class Camera;

// Explicit numbers keep the value of each choice fixed even if the list is reordered.
enum class CameraZoomType : int { Orthographic = 0, PositionZ = 1, FieldOfView = 2 };

class CameraScrollAndZoom : public Component {
    RT_COMPONENT(CameraScrollAndZoom)
public:
    // Each field is paired with its name as a string, so renaming a member does not change the
    // name the visitor sees. The members from _touches down are left out on purpose of being
    // state, not settings.
    void Fields(FieldVisitor& v) override {
        v("_scrollZ", _scrollZ);
        v("_scrollThreshold", _scrollThreshold);
        v("_scrollArea", _scrollArea);
        v("_inertia", _inertia);
        v("_inertiaRate", _inertiaRate);
        v("_zoomType", _zoomType);
        v("_isZoomToCursor", _isZoomToCursor);
        v("_isZoomByMouseWheel", _isZoomByMouseWheel);
        v("_zoomInKey", _zoomInKey);
        v("_zoomOutKey", _zoomOutKey);
        v("_minZoom", _minZoom);
        v("_maxZoom", _maxZoom);
        v("_mouseWheelZoomSpeed", _mouseWheelZoomSpeed);
        v("_keysZoomSpeed", _keysZoomSpeed);
        v("_touchesZoomSpeed", _touchesZoomSpeed);
        v("_isLinearZoomSpeed", _isLinearZoomSpeed);
        v("_scrollZoneCollider", _scrollZoneCollider);
        v("_scrollZoneUI", _scrollZoneUI);
        v("_camera", _camera);
    }
    void Update() override;

    void Zoom(float amount);
    float GetZoom();
    void SetZoom(float zoom);
    bool PointerInZone() const;
    // The return type needs its rt:: prefix because this method's name hides the class Camera
    // inside the class.
    rt::Camera* Camera();

    Rect ScrollArea() const { return _scrollArea; }
    void SetScrollArea(Rect r) { _scrollArea = r; }
    float MinZoom() const { return _minZoom; }
    // Neither this setter nor SetMaxZoom compares the two limits, so a caller that changes them
    // must keep the minimum at or below the maximum.
    void SetMinZoom(float v) { _minZoom = v; }
    float MaxZoom() const { return _maxZoom; }
    void SetMaxZoom(float v) { _maxZoom = v; }
    float ScrollThreshold() const { return _scrollThreshold; }
    void SetScrollThreshold(float v) { _scrollThreshold = v; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    bool IsLinearZoomSpeed() const { return _isLinearZoomSpeed; }
    void SetIsLinearZoomSpeed(bool v) { _isLinearZoomSpeed = v; }
    bool IsZoomToCursor() const { return _isZoomToCursor; }
    void SetIsZoomToCursor(bool v) { _isZoomToCursor = v; }
    CameraZoomType ZoomType() const { return _zoomType; }
    void SetZoomType(CameraZoomType t) { _zoomType = t; }
    void SetScrollZoneCollider(CameraScrollZoneCollider* z) { _scrollZoneCollider = z; }
    void SetScrollZoneUI(CameraScrollZoneUI* z) { _scrollZoneUI = z; }
    // Scrolling this frame (a drag past the threshold, or a zoom to the pointer).
    bool IsMoving() const { return _isMoving; }

private:
    Vector2 WorldPoint(Vector2 screen);
    void MoveClamped(Vector2 shift);
    Routine Glide();

    float _scrollZ = 0;
    float _scrollThreshold = 10;
    Rect _scrollArea{-50, -50, 100, 100};
    bool _inertia = false;
    float _inertiaRate = 1;
    CameraZoomType _zoomType = CameraZoomType::Orthographic;
    bool _isZoomToCursor = true;
    bool _isZoomByMouseWheel = true;
    // With None as the default, neither zoom key is assigned until Fields supplies one.
    KeyCode _zoomInKey = KeyCode::None;
    KeyCode _zoomOutKey = KeyCode::None;
    float _minZoom = 1;
    float _maxZoom = 100;
    float _mouseWheelZoomSpeed = 1;
    float _keysZoomSpeed = 10;
    float _touchesZoomSpeed = 1;
    bool _isLinearZoomSpeed = false;
    // Either zone can come from Fields or from its setter, and both start out empty.
    Ref<CameraScrollZoneCollider> _scrollZoneCollider;
    Ref<CameraScrollZoneUI> _scrollZoneUI;
    Ref<rt::Camera> _camera;

    // From here on the members are working state that Fields does not visit, so a new setting
    // belongs above this point and needs its own line in Fields.
    int _touches = 0;
    Vector2 _cursorPosition, _lastCursorPosition;
    Vector2 _startCursorPosition2D;
    bool _breakThreshold = false;
    Vector2 _cursorPosition2D, _lastCursorPosition2D;
    float _lastPinch = 0;
    bool _isMoving = false;
    bool _isScrollStart = false;
    Vector2 _scrollShift;
    float _zoomShift = 0;
    bool _isStartInZone = true;
    RoutineHandle _glide;
};

}  // namespace rt
