/*
 * Builds tweens for UI properties by giving Tween::To the target, a property name, a getter, a
 * setter and the end value. The lambdas capture the target by reference, so it must still exist
 * whenever a tween calls them.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace rt {

Tween UiTweens::ToColor(Graphic& g, Color end, float duration) {
    return Tween::To(
        &g, "color", [&g] { return g.GetColor(); }, [&g](Color c) { g.SetColor(c); }, end, duration);
}

Tween UiTweens::Fade(Graphic& g, float endAlpha, float duration) {
    return Tween::To(
        &g, "color.a", [&g] { return g.GetColor().a; },
        [&g](float a) {
            // Reads the colour afresh on each step and replaces only alpha, so changes made to
            // red, green and blue meanwhile survive.
            Color c = g.GetColor();
            c.a = a;
            g.SetColor(c);
        },
        endAlpha, duration);
}

Tween UiTweens::Fade(CanvasGroup& group, float endAlpha, float duration) {
    return Tween::To(
        &group, "alpha", [&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, endAlpha,
        duration);
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vector2 end, float duration) {
    return Tween::To(
        &rect, "sizeDelta", [&rect] { return rect.SizeDelta(); }, [&rect](Vector2 v) { rect.SetSizeDelta(v); },
        end, duration);
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    return Tween::To(
        &rect, "anchoredPosition", [&rect] { return rect.AnchoredPosition(); },
        [&rect](Vector2 v) { rect.SetAnchoredPosition(v); }, end, duration);
}

Tween UiTweens::FillAmount(UiImage& image, float end, float duration) {
    // The setter clamps to 0..1, so an end value of 1.5 reaches a full image early and stays
    // there.
    return Tween::To(
        &image, "fillAmount", [&image] { return image.FillAmount(); }, [&image](float f) { image.SetFillAmount(f); },
        end, duration);
}

}  // namespace rt
