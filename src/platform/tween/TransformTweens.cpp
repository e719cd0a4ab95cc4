/*
 * Builds the move, scale and rotate tweens of a transform. The public functions pick a getter and
 * setter pair as template arguments and pass it to one of three helpers: for one component, for a
 * whole value, or for the z angle alone. The tweens reach the transform through a raw pointer, so
 * each also names it as its target, which ends the tween once the transform is destroyed.
 */
#include <cmath>
#include <memory>

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace rt {
namespace {

// World and local moves share these keys, so either can replace the other on the same transform.
// The x and y keys overlap the whole vector but not each other, which lets an x and a y tween run
// side by side.
constexpr const char* kPosition = "localPosition";
constexpr const char* kPositionX = "localPosition.x";
constexpr const char* kPositionY = "localPosition.y";
constexpr const char* kScale = "localScale";
constexpr const char* kRotation = "localRotation";

// Axis 0 or 1 of a vector read and written through a transform's accessors.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween AxisTween(Transform& t, int axis, float end, float duration, std::string property) {
    Transform* tp = &t;
    return Tween::To(
        &t, std::move(property), [tp, axis] { return axis == 0 ? (tp->*Get)().x : (tp->*Get)().y; },
        [tp, axis](float v) {
            // The vector is read afresh at each write so that only one component changes: with (3,
            // 7, 0), axis 0 and v = 5 it becomes (5, 7, 0), even if another tween has just moved
            // y.
            Vector3 p = (tp->*Get)();
            (axis == 0 ? p.x : p.y) = v;
            (tp->*Set)(p);
        },
        end, duration);
}

// A whole vector or rotation read and written through a transform's accessors.
template <class T, T (Transform::*Get)() const, void (Transform::*Set)(T)>
Tween WholeTween(Transform& t, T end, float duration, const char* property) {
    Transform* tp = &t;
    return Tween::To(&t, property, [tp] { return (tp->*Get)(); }, [tp](T v) { (tp->*Set)(v); }, end, duration);
}

// The short way round from start to end, keeping the sign of an exact half turn.
void ShortestAngle(const float& start, float& end) {
    // fmod keeps the sign of its first argument, so d lies between -360 and 360 and may need a
    // correction either way. From 350 to 10 it is -340, which becomes 20 and moves the end to 370;
    // from 10 to 350 it is 340, which becomes -20 and gives an end of -10.
    float d = std::fmod(end - start, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    end = start + d;
}

template <Quaternion (Transform::*Get)() const, void (Transform::*Set)(Quaternion)>
Tween ZAngleTween(Transform& t, float end, float duration, RotateMode mode) {
    Transform* tp = &t;
    // Built by hand rather than through Tween::To, because fixEnd has to be set on the node
    // itself.
    auto node = std::make_shared<detail::ValueTweenNode<float>>(
        [tp] { return (tp->*Get)().ZAngle(); },
        [tp](float deg) {
            const Vector3 e = (tp->*Get)().EulerAngles();
            (tp->*Set)(Quaternion::Euler(e.x, e.y, deg));
        },
        end);
    // In any other mode the end stays as given, so going from 0 to 720 means two full turns.
    if (mode == RotateMode::Shortest) node->fixEnd = ShortestAngle;
    node->duration = duration;
    return Tween::Register(node).SetTarget(&t, kRotation);
}

}  // namespace

Tween Tweens::Move(Transform& t, Vector3 end, float duration) {
    return WholeTween<Vector3, &Transform::Position, &Transform::SetPosition>(t, end, duration, kPosition);
}

Tween Tweens::MoveX(Transform& t, float end, float duration) {
    return AxisTween<&Transform::Position, &Transform::SetPosition>(t, 0, end, duration, kPositionX);
}

Tween Tweens::MoveY(Transform& t, float end, float duration) {
    return AxisTween<&Transform::Position, &Transform::SetPosition>(t, 1, end, duration, kPositionY);
}

Tween Tweens::LocalMove(Transform& t, Vector3 end, float duration) {
    return WholeTween<Vector3, &Transform::LocalPosition, &Transform::SetLocalPosition>(t, end, duration, kPosition);
}

Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, 0, end, duration, kPositionX);
}

Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, 1, end, duration, kPositionY);
}

Tween Tweens::Scale(Transform& t, Vector3 end, float duration) {
    return WholeTween<Vector3, &Transform::LocalScale, &Transform::SetLocalScale>(t, end, duration, kScale);
}

Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vector3(end, end, end), duration); }

Tween Tweens::ScaleX(Transform& t, float end, float duration) {
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale>(t, 0, end, duration, "localScale.x");
}

Tween Tweens::ScaleY(Transform& t, float end, float duration) {
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale>(t, 1, end, duration, "localScale.y");
}

Tween Tweens::RotateZ(Transform& t, float endDegrees, float duration, RotateMode mode) {
    return ZAngleTween<&Transform::Rotation, &Transform::SetRotation>(t, endDegrees, duration, mode);
}

Tween Tweens::LocalRotateZ(Transform& t, float endDegrees, float duration, RotateMode mode) {
    return ZAngleTween<&Transform::LocalRotation, &Transform::SetLocalRotation>(t, endDegrees, duration, mode);
}

// The angles become a single orientation first, so whole turns are lost: 370 about z ends like 10.
// RotateZ tweens the angle itself.
Tween Tweens::Rotate(Transform& t, Vector3 endEulerDegrees, float duration) {
    return WholeTween<Quaternion, &Transform::Rotation, &Transform::SetRotation>(t, Quaternion::Euler(endEulerDegrees),
                                                                                duration, kRotation);
}

Tween Tweens::LocalRotate(Transform& t, Quaternion end, float duration) {
    return WholeTween<Quaternion, &Transform::LocalRotation, &Transform::SetLocalRotation>(t, end, duration,
                                                                                          kRotation);
}

}  // namespace rt
