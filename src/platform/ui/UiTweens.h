#pragma once
// Tween shortcuts for UI components, on the tweening library's Tween::To with the component as
// target, so Tweens::Kill(&component) stops them and a new one replaces a running one of the
// same property: "color" (and "color.a" for fades, nested in it), "alpha", "sizeDelta",
// "anchoredPosition", "fillAmount".
#include "platform/tween/Tween.h"

namespace rt {

class CanvasGroup;
class Graphic;
class RectTransform;
class UiImage;
struct Color;
struct Vector2;

class UiTweens {
public:
    static Tween ToColor(Graphic& graphic, Color end, float duration);
    // The colour's alpha only.
    static Tween Fade(Graphic& graphic, float endAlpha, float duration);
    static Tween Fade(CanvasGroup& group, float endAlpha, float duration);
    static Tween SizeDelta(RectTransform& rect, Vector2 end, float duration);
    static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
    static Tween FillAmount(UiImage& image, float end, float duration);
};

}  // namespace rt
