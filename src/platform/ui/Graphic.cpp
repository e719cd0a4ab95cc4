/*
 * Works out a graphic's draw colour, hit test and screen corners. A fade is stored as two tints, a
 * start time and a duration, and CurrentTint() computes the tint from the clock on each call, so
 * nothing has to advance it every frame.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldPose.h"

namespace rt {

RectTransform& Graphic::Rect() const {
    if (RectTransform* rt = _rect.Get()) return *rt;
    RectTransform& rt = RectTransform::Of(GetGameObject());
    _rect = &rt;
    return rt;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Read before the other fade fields are overwritten, because CurrentTint() computes from them.
    // A fade begun during another one continues from the tint now showing.
    _tintFrom = CurrentTint();
    _tintTo = target;
    _tintUnscaled = ignoreTimeScale;
    _tintStart = ignoreTimeScale ? Time::UnscaledTime() : Time::GameTime();
    _tintDuration = duration > 0 ? duration : 0;
}

Color Graphic::CurrentTint() const {
    // With no duration the target applies at once, which also avoids dividing by zero below.
    if (_tintDuration <= 0) return _tintTo;
    const float now = _tintUnscaled ? Time::UnscaledTime() : Time::GameTime();
    return Color::Lerp(_tintFrom, _tintTo, (now - _tintStart) / _tintDuration);
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = _color * CurrentTint();
    c.a *= groupAlpha;
    return c;
}

bool Graphic::Raycast(Vector2 screen) const { return Rect().ContainsScreenPoint(screen); }

void Graphic::ScreenCorners(const rt::Rect& r, Vector2 out[4]) const {
    const WorldPose pose = WorldPose::Of(GetTransform());
    out[0] = pose.Apply2({r.x, r.y});
    out[1] = pose.Apply2({r.xMax(), r.y});
    out[2] = pose.Apply2({r.xMax(), r.yMax()});
    out[3] = pose.Apply2({r.x, r.yMax()});
}

void Graphic::Fields(FieldVisitor& v) {
    v("color", _color);
    v("raycastTarget", _raycastTarget);
}

}  // namespace rt
