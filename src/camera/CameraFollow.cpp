/*
 * Moves an orthographic camera smoothly towards its target and widens the view with the distance
 * still to cover. Awake records the starting size, which is the reference for the zoom, the
 * vignette scale and the reset in SetPositionToTarget. Shake only sets a strength that fades over
 * time; LateUpdate turns it into jitter, and only while following.
 */
#include "camera/CameraFollow.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace rt {

RT_REGISTER_COMPONENT(CameraFollow)

namespace {
constexpr float kDesignAspect = 16.0f / 9.0f;
}

void CameraFollow::Fields(FieldVisitor& v) {
    v("_target", _target);
    v("_isFollowTarget", _isFollowTarget);
    v("_time", _time);
    v("_zoom", _zoom);
    v("_vignette", _vignette);
}

void CameraFollow::Awake() {
    _camera = GetComponent<rt::Camera>();
    if (_camera) _originOrtho = _camera->OrthographicSize();
}

void CameraFollow::Start() {
    if (!_vignette) return;
    Transform& vt = _vignette->GetTransform();
    _vignetteScale = vt.LocalScale();
    // Stretches the vignette to the real screen shape: at 4:3 the width factor is 0.75. The result
    // is stored because LateUpdate scales from it every frame.
    if (_camera) _vignetteScale.x *= _camera->Aspect() / kDesignAspect;
    vt.SetLocalScale(_vignetteScale);
}

float CameraFollow::OrthoSize() const { return _camera ? _camera->OrthographicSize() : 0.0f; }

void CameraFollow::SetOrthoSize(float size) {
    if (_camera) _camera->SetOrthographicSize(size);
}

void CameraFollow::LateUpdate() {
    if (!_target || !_camera) return;
    Transform& own = GetTransform();
    if (_isFollowTarget) {
        const float dt = Time::DeltaTime();
        const Vector3 current = own.Position();
        const Vector3 goal = _target->Position();
        Vector3 p = Vector3::SmoothDamp(current, {goal.x, goal.y, current.z}, _velocity, _time, dt);
        // Depth stays untouched, so only x and y follow the target.
        p.z = current.z;
        // At time scale 0 the camera must stand still, so a paused game gets no jitter.
        if (_shakeStrength > 0 && Time::TimeScale() > 0) {
            p.x += Random::Range(-_shakeStrength, _shakeStrength);
            p.y += Random::Range(-_shakeStrength, _shakeStrength);
        }
        own.SetPosition(p);
        const float lag = Vector2::Distance({goal.x, goal.y}, {p.x, p.y});
        // Lag is measured after the move: starting size 5, zoom 0.1 and lag 4 give a goal of 7.
        const float newOrtho = _originOrtho * (1 + _zoom * lag);
        _camera->SetOrthographicSize(Mathf::SmoothDamp(_camera->OrthographicSize(), newOrtho, _orthoVelocity, _time, dt));
    }
    const float size = _camera->OrthographicSize();
    // A NaN size would spread into the vignette's scale, and a zero starting size would divide by
    // zero.
    if (_vignette && !std::isnan(size) && _originOrtho != 0)
        _vignette->GetTransform().SetLocalScale(_vignetteScale * (size / _originOrtho));
}

void CameraFollow::SetPositionToTarget() {
    if (!_target) return;
    Transform& own = GetTransform();
    const Vector3 t = _target->Position();
    own.SetPosition({t.x, t.y, own.Position().z});
    // Leftover speeds would make the next smoothing step drift away from the target just reached.
    _velocity = {};
    _orthoVelocity = 0;
    SetOrthoSize(_originOrtho);
}

void CameraFollow::Shake(float duration, float strength) { StartRoutine(ShakeRoutine(duration, strength)); }

Routine CameraFollow::ShakeRoutine(float duration, float strength) {
    _shakeStrength = strength;
    float t = 0;
    while (t < duration) {
        // Fades linearly on game time: strength 2 over 1 s is down to 1.5 after 0.25 s.
        _shakeStrength = strength * (1 - Mathf::Clamp01(t / duration));
        t += Time::DeltaTime();
        co_await EndOfFrame();
    }
    _shakeStrength = 0;
}

}  // namespace rt
