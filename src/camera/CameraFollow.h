#pragma once
// The orthographic camera of the play, menu and replay scenes: glides after its target, zooms out
// the farther the target runs ahead, keeps the vignette over the view and shakes for blasts.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Camera;
class SpriteRenderer;
class Transform;

class CameraFollow : public Component {
    RT_COMPONENT(CameraFollow)
public:
    rt::Camera* Camera() const { return _camera; }
    Transform* Target() const { return _target.Get(); }
    void SetTarget(Transform* target) { _target = target; }
    bool IsFollowTarget() const { return _isFollowTarget; }
    void SetIsFollowTarget(bool follow) { _isFollowTarget = follow; }
    float OrthoSize() const;
    void SetOrthoSize(float size);
    float OriginOrtho() const { return _originOrtho; }
    float ShakeStrength() const { return _shakeStrength; }

    void SetPositionToTarget();
    void Shake(float duration, float strength);

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    Routine ShakeRoutine(float duration, float strength);

    rt::Camera* _camera = nullptr;
    Vector3 _velocity;
    float _originOrtho = 5;
    float _orthoVelocity = 0;
    Vector3 _vignetteScale{1, 1, 1};
    float _shakeStrength = 0;
    Ref<Transform> _target;
    bool _isFollowTarget = false;
    float _time = 1;
    float _zoom = 0.1f;
    Ref<SpriteRenderer> _vignette;
};

}  // namespace rt
