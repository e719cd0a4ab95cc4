/*
 * Swings an object about z with one endless tween, created in Start and applied to the rigid body
 * if there is one, else to the transform. The tween is keyed to this component, so OnDestroy can
 * stop it before its callbacks touch a dead object.
 */
#include "hazards/Pendulum.h"

#include "hazards/HazardRun.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace rt {

void Pendulum::Start() {
    if (!hazard::InPlay()) return;
    _body = GetComponent<Rigidbody>();
    _currentAngle = _angle;
    GetTransform().SetEulerAngles({0, 0, _angle});
    if (_body) _body->SetRotation(GetTransform().Rotation());
    // With the default 45 degrees and 3 seconds it goes from 45 to -45 in 3 seconds and back in 3
    // more.
    Tween::To(this, "Angle", [this] { return _currentAngle; },
              [this](float a) {
                  _currentAngle = a;
                  const Quaternion q = Quaternion::Euler(0, 0, a);
                  if (_body) _body->MoveRotation(q);
                  else GetTransform().SetRotation(q);
              },
              -_currentAngle, _time)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(Random::Range(0.0f, _randomDelay))
        .SetEase(Ease::InOutQuad)
        .SetUpdate(TweenUpdate::PhysicsStep);
}

void Pendulum::OnDestroy() { Tweens::Kill(this); }

RT_REGISTER_COMPONENT(Pendulum)

}  // namespace rt
