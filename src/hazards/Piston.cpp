/*
 * Slides a block by tweening an offset in its own axes, which MoveBody turns into a world
 * position. The base point is the start position or, with a parent set, the parent's position read
 * again on each step, so the block travels with it.
 */
#include "hazards/Piston.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace rt {

void Piston::Start() {
    Ground::Start();
    _body = GetComponent<Rigidbody>();
    _startPosition = _body ? _body->Position() : GetTransform().Position();
    // Starting half a stroke back centres the motion: a movement of (0, 5, 0) runs from -2.5 to
    // 2.5 instead of 0 to 5.
    if (_splitMovement) _position = _position - _movement * 0.5f;
    // The replay's curves move it there.
    if (SceneManager::ActiveSceneName() == "Replay") return;
    Tween::To(this, "Position", [this] { return _position; },
              [this](Vector3 p) {
                  _position = p;
                  MoveBody();
              },
              _movement, _time)
        .SetRelative()
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(Random::Range(0.0f, _randomDelay))
        .SetEase(Ease::Linear)
        .SetUpdate(TweenUpdate::PhysicsStep);
}

void Piston::MoveBody() {
    Vector3 base = _startPosition;
    if (_parent) {
        base = _parent->Position();
        _startPosition = base;
    }
    // Degrees to radians, then a plain turn about z: at 90 degrees an offset of (0, 5) becomes
    // (-5, 0).
    const float a = GetTransform().EulerAngles().z * 0.017453292f;
    const Vector3 offset{_position.x * std::cos(a) - _position.y * std::sin(a),
                         _position.x * std::sin(a) + _position.y * std::cos(a), 0};
    if (_body) _body->MovePosition(base + offset);
    else GetTransform().SetPosition(base + offset);
}

void Piston::OnDestroy() { Tweens::Kill(this); }

RT_REGISTER_COMPONENT(Piston)

}  // namespace rt
