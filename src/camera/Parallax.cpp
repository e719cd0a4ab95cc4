/*
 * Shifts and scales an element against the main camera. Start captures the starting transforms and
 * zoom, and LateUpdate works out each frame's result from those, so rounding errors do not add up.
 * Without a main camera at Start the element stays put.
 */
#include "camera/Parallax.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace rt {

RT_REGISTER_COMPONENT(Parallax)

void Parallax::Fields(FieldVisitor& v) {
    v("_strength", _strength, this, &Parallax::SetStrength);
    v("_zCoeff", _zCoeff);
}

void Parallax::Start() {
    _transform = &GetTransform();
    _originPosition = _transform->Position();
    _originScale = _transform->LocalScale();
    _camera = Camera::Main();
    if (!_camera) return;
    _cameraOriginOrtho = _camera->OrthographicSize();
    _cameraOriginPosition = _camera->GetTransform().Position();
}

void Parallax::LateUpdate() {
    if (!_camera || !_transform) return;
    const float ortho = _camera->OrthographicSize();
    if (std::isnan(ortho) || _cameraOriginOrtho == 0) return;
    _orthoDiff = ortho / _cameraOriginOrtho;
    const Vector3 cam = _camera->GetTransform().Position();
    _cameraPositionDiff = cam - _cameraOriginPosition;
    const float s = _strength;
    const Vector3& o = _originPosition;
    const Vector3& d = _cameraPositionDiff;
    const float zoom = _orthoDiff - 1;
    // With s = 1, o.x = 2, the camera moved from 0 to 4 and its size doubled, this gives 2 + 4 + 2
    // = 8: 4 from the camera instead of 2, so the same place on screen.
    _newPosition.x = o.x + s * (d.x + (o.x + s * d.x - cam.x) * zoom);
    _newPosition.y = o.y + s * (d.y + (o.y + s * d.y - cam.y) * zoom);
    _newPosition.z = o.z + s * _zCoeff;
    _transform->SetPosition(_newPosition);
    _transform->SetLocalScale(_originScale * (1 + zoom * s));
}

}  // namespace rt
