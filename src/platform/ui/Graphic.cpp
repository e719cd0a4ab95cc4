#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace rt {

RectTransform& Graphic::Rect() const { return RectTransform::Of(GetGameObject()); }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    _tintFrom = CurrentTint();
    _tintTo = target;
    _tintUnscaled = ignoreTimeScale;
    _tintStart = ignoreTimeScale ? Time::UnscaledTime() : Time::GameTime();
    _tintDuration = duration > 0 ? duration : 0;
}

Color Graphic::CurrentTint() const {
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
    const Transform& t = GetTransform();
    out[0] = Vector2(t.TransformPoint({r.x, r.y, 0}));
    out[1] = Vector2(t.TransformPoint({r.xMax(), r.y, 0}));
    out[2] = Vector2(t.TransformPoint({r.xMax(), r.yMax(), 0}));
    out[3] = Vector2(t.TransformPoint({r.x, r.yMax(), 0}));
}

void Graphic::Fields(FieldVisitor& v) {
    v("color", _color);
    v("raycastTarget", _raycastTarget);
}

}  // namespace rt
