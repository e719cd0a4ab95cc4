#pragma once
// The tweening library's front: settings, transform shortcuts, named float properties, shakes,
// and stopping tweens by target. Generic tweens of any getter/setter pair are Tween::To;
// timelines are Sequence::Create. Colour, alpha and size shortcuts live with the components
// they animate (render and UI modules), built on Tween::To with the component as target.
//
// Transform shortcuts target the Transform, with these property names (a new tween replaces a
// running one whose property is the same or nested in it):
//   Move, LocalMove, MoveX/Y, LocalMoveX/Y  "localPosition", "localPosition.x", "localPosition.y"
//   Scale, ScaleX/Y                          "localScale", "localScale.x", "localScale.y"
//   Rotate, LocalRotate, RotateZ, LocalRotateZ, ShakeRotation   "localRotation"
//   ShakePosition                            "localPosition"
#include <string_view>

#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSettings.h"

namespace rt {

class Component;
class GameObject;
class Transform;

// RotateZ: Shortest turns the short way round (a ±180 turn keeps its sign); Beyond360 turns by
// the given difference of angles, whole turns included.
enum class RotateMode : int { Shortest = 0, Beyond360 = 1 };

class Tweens {
public:
    // Read when a tween is made; set them at start-up.
    static TweenSettings& Settings();

    static Tween Move(Transform& t, Vector3 end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween Scale(Transform& t, Vector3 end, float duration);
    static Tween Scale(Transform& t, float end, float duration);
    static Tween ScaleX(Transform& t, float end, float duration);
    static Tween ScaleY(Transform& t, float end, float duration);
    // The z angle in degrees, other axes kept.
    static Tween RotateZ(Transform& t, float endDegrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotateZ(Transform& t, float endDegrees, float duration,
                              RotateMode mode = RotateMode::Shortest);
    // Full rotations, the short way round.
    static Tween Rotate(Transform& t, Vector3 endEulerDegrees, float duration);
    static Tween LocalRotate(Transform& t, Quaternion end, float duration);

    // Shakes about the value at the start and ends on it: `vibrato` shakes per second, each
    // turned from the last by 180° ± up to `randomness` degrees, fading to nothing when
    // `fadeOut`. Offsets are drawn from the global Random when the shake starts, so a seeded run
    // shakes the same way. Rotation strengths are Euler degrees (z for the play plane).
    static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    // A named float property of a component ("_score", "localPosition.x", "m_Color.a"), found
    // through its field listing; inactive (logged) when the component has no such property.
    static Tween Float(Component& component, std::string_view property, float end, float duration);

    // Stops every tween whose target is `target` (sequences holding such a tween included),
    // after jumping to its end when `complete`. The number stopped.
    static int Kill(const Object* target, bool complete = false);
    // The same for the game object and each of its components.
    static int KillOn(const GameObject& object, bool complete = false);
    static int KillAll(bool complete = false);
    // A tween of the target runs (or waits for its delay).
    static bool IsTweening(const Object* target);
    // Running tweens (a sequence counts as one).
    static int ActiveCount();
};

}  // namespace rt
