/*
 * Scrolls a camera by dragging and zooms it by wheel, keys or pinch, within a scroll rectangle and
 * zoom limits. Update depends on its order: it starts a glide from the last movement, applies
 * wheel and key zooms, converts the pointer to world space, handles a pinch, and then shifts the
 * view. The steps share _isMoving, which brings in the previous frame's answer, is cleared, and
 * may be set again by a zoom or a drag. _scrollShift outlives the drag as the glide's starting
 * speed.
 */
#include "camera/CameraScrollAndZoom.h"

#include <algorithm>

#include "camera/CameraScrollZoneCollider.h"
#include "camera/CameraScrollZoneUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace rt {

RT_REGISTER_COMPONENT(CameraScrollAndZoom)

namespace {
// The glide stops once a step is this small (squared world units).
constexpr float GLIDE_STOP = 0.001f;
// A pinch across the whole screen height zooms by this much at sensitivity 1.
constexpr float PINCH_ZOOM = 20;

bool PressedNow() { return Input::GetMouseButton(0) || Input::TouchCount() > 0; }

bool PressBegan() {
    if (Input::GetMouseButtonDown(0)) return true;
    for (const Touch& t : Input::Touches())
        if (t.Phase == TouchPhase::Began) return true;
    return false;
}

// With touches, true only when all of them ended in this frame; lifting one of two fingers is no
// release, and neither is having no touches.
bool Released() {
    if (Input::GetMouseButtonUp(0)) return true;
    if (Input::TouchCount() == 0) return false;
    for (const Touch& t : Input::Touches())
        if (t.Phase != TouchPhase::Ended && t.Phase != TouchPhase::Canceled) return false;
    return true;
}

Vector2 PointerScreen() { return Input::TouchCount() > 0 ? Input::GetTouch(0).Position : Input::MousePosition(); }
}  // namespace

rt::Camera* CameraScrollAndZoom::Camera() {
    if (!_camera.Get()) _camera = GetComponent<rt::Camera>();
    return _camera.Get();
}

bool CameraScrollAndZoom::PointerInZone() const {
    const auto* zc = _scrollZoneCollider.Get();
    const auto* zu = _scrollZoneUI.Get();
    // With no zone assigned, the whole screen counts as inside.
    if (!zc && !zu) return true;
    return (zc && zc->InZone()) || (zu && zu->InZone());
}

Vector2 CameraScrollAndZoom::WorldPoint(Vector2 screen) {
    rt::Camera* cam = Camera();
    if (!cam) return screen;
    // The depth matters for a perspective camera, where the same pixel covers different world
    // points at different distances.
    const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, _scrollZ});
    return {w.x, w.y};
}

void CameraScrollAndZoom::MoveClamped(Vector2 shift) {
    Transform& t = GetTransform();
    Vector3 p = t.Position();
    // std::clamp needs the lower bound not to exceed the upper, so the area must not have a
    // negative size.
    p.x = std::clamp(p.x + shift.x, _scrollArea.x, _scrollArea.xMax());
    p.y = std::clamp(p.y + shift.y, _scrollArea.y, _scrollArea.yMax());
    t.SetPosition(p);
}

void CameraScrollAndZoom::Update() {
    const bool pressed = PressedNow();
    // _isMoving still holds the previous frame's value here, so this must come before the reset
    // below. The old glide is stopped first, as two would both shrink the same _scrollShift.
    if (_isMoving && Released() && _inertia) {
        StopRoutine(_glide);
        _glide = StartRoutine(Glide());
    }
    _isMoving = false;
    _isScrollStart = false;

    if (_isZoomByMouseWheel && PointerInZone()) {
        // Only the wheel's sign counts, and the step is not scaled by frame time as the key zoom
        // is. A smaller zoom value is a closer view for size and field of view.
        const float wheel = Input::MouseScrollDelta().y;
        if (wheel > 0) Zoom(-_mouseWheelZoomSpeed);
        else if (wheel < 0) Zoom(_mouseWheelZoomSpeed);
    }
    if (_zoomInKey != KeyCode::None && Input::GetKey(_zoomInKey)) Zoom(-_keysZoomSpeed * Time::DeltaTime());
    if (_zoomOutKey != KeyCode::None && Input::GetKey(_zoomOutKey)) Zoom(_keysZoomSpeed * Time::DeltaTime());

    _cursorPosition2D = PointerScreen();
    _cursorPosition = WorldPoint(_cursorPosition2D);

    const int touches = Input::TouchCount();
    // A finger added or lifted can make the pointer jump, so the reference points restart here and
    // the view does not jump with it.
    if (touches != _touches) {
        _lastCursorPosition2D = _cursorPosition2D;
        _lastCursorPosition = _cursorPosition;
        _touches = touches;
        if (touches >= 2) _lastPinch = Vector2::Distance(Input::GetTouch(0).Position, Input::GetTouch(1).Position);
    }
    if (touches >= 2 && PointerInZone()) {
        const float d = Vector2::Distance(Input::GetTouch(0).Position, Input::GetTouch(1).Position);
        const float height = static_cast<float>(std::max(1, Input::ScreenHeight()));
        // Spreading the fingers from 300 to 400 pixels on a 1000 pixel high screen at speed 1
        // gives -2, which zooms in. The height is at least 1 to avoid dividing by zero.
        Zoom((_lastPinch - d) * _touchesZoomSpeed * PINCH_ZOOM / height);
        _lastPinch = d;
    }

    // Since the reset above, only Zoom can have set the flag, so this tells a zoom from a drag.
    const bool zoomedToCursor = _isMoving;
    if (PressBegan()) {
        _breakThreshold = false;
        _isScrollStart = true;
        _startCursorPosition2D = _cursorPosition2D;
        _lastCursorPosition2D = _cursorPosition2D;
        _lastCursorPosition = _cursorPosition;
        StopRoutine(_glide);
    }
    if (pressed) {
        // Once past the threshold, the drag goes on until the next press even if the pointer
        // returns to its start.
        if (_breakThreshold || Vector2::Distance(_cursorPosition2D, _startCursorPosition2D) > _scrollThreshold) {
            _breakThreshold = true;
            _isMoving = true;
        }
    } else if (_isMoving && zoomedToCursor) {
        // Takes pointer movement out of the shift, leaving only what the zoom caused. If the point
        // under a resting pointer went from x 4 to x 3, the shift is 1 and brings 4 back under it.
        _lastCursorPosition -= WorldPoint(_lastCursorPosition2D) - _cursorPosition;
    }

    if (_scrollZoneCollider.Get() || _scrollZoneUI.Get()) {
        // A drag counts only if it began in a zone, and it pauses whenever the pointer is outside.
        if (_isScrollStart) _isStartInZone = PointerInZone();
        if (!_isStartInZone || !PointerInZone()) _isMoving = false;
    }

    if (_isMoving) {
        _scrollShift = _lastCursorPosition - _cursorPosition;
        MoveClamped(_scrollShift);
        // This makes the cursor equal the last position again, so the grabbed world point stays
        // the same through the drag, even where the clamp stopped the camera short.
        _cursorPosition += _scrollShift;
    }
    _lastCursorPosition2D = _cursorPosition2D;
    _lastCursorPosition = _cursorPosition;
}

void CameraScrollAndZoom::Zoom(float amount) {
    const float z = GetZoom();
    if (!_isLinearZoomSpeed) {
        float f = 1;
        if (_minZoom != _maxZoom) {
            const float b = (z + amount - _minZoom) / (_maxZoom - _minZoom);
            // Zooming speeds up from 1× at the minimum to 3× at the maximum. With limits 2 and 12,
            // zoom 7 and amount 1, b is 0.6, the factor 2.2 and the new zoom 9.2. Equal limits
            // skip this division.
            f = b < 0 ? 1 : 1 + 2 * std::min(b, 1.0f);
        }
        amount *= f;
        _zoomShift = amount;
    }
    SetZoom(std::clamp(z + amount, _minZoom, _maxZoom));
    // Makes the rest of Update treat the zoom as movement, which is where the view is shifted
    // towards the cursor.
    if (_isZoomToCursor) _isMoving = true;
}

float CameraScrollAndZoom::GetZoom() {
    rt::Camera* cam = Camera();
    switch (_zoomType) {
        case CameraZoomType::Orthographic: return cam ? cam->OrthographicSize() : 0;
        case CameraZoomType::PositionZ: return GetTransform().Position().z;
        case CameraZoomType::FieldOfView: return cam ? cam->FieldOfView() : 0;
    }
    return 0;
}

void CameraScrollAndZoom::SetZoom(float zoom) {
    rt::Camera* cam = Camera();
    switch (_zoomType) {
        case CameraZoomType::Orthographic:
            if (cam) cam->SetOrthographicSize(zoom);
            break;
        case CameraZoomType::PositionZ: {
            Vector3 p = GetTransform().Position();
            p.z = zoom;
            GetTransform().SetPosition(p);
            break;
        }
        case CameraZoomType::FieldOfView:
            if (cam) cam->SetFieldOfView(zoom);
            break;
    }
}

Routine CameraScrollAndZoom::Glide() {
    // Compares squared lengths, so the glide ends at a step of about 0.03 units.
    while (_scrollShift.x * _scrollShift.x + _scrollShift.y * _scrollShift.y > GLIDE_STOP) {
        co_await EndOfFrame();
        // The step shrinks by a share of itself: rate 5 at 0.02 s per frame takes off a tenth each
        // time.
        _scrollShift -= _scrollShift * (_inertiaRate * Time::DeltaTime());
        MoveClamped(_scrollShift);
    }
}

}  // namespace rt
