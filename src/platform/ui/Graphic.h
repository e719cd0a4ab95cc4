#pragma once
// Base of everything a canvas draws (images, texts): a colour, whether pointers hit it, and a
// tint that selectables fade for their transitions (multiplied with the colour, so game code
// may set the colour freely while a button shows its pressed tint).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/DrawList.h"

namespace rt {

class RectTransform;
class Canvas;

// What a graphic needs to draw itself into the canvas's pass.
struct UiDrawContext {
    DrawList& list;
    RenderStats& stats;
    // Alpha of the canvas groups above (and on) the graphic.
    float alpha = 1;
    // Screen pixels per canvas unit of the canvas being drawn.
    float scaleFactor = 1;
    SortKey key;
};

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    // Fades the tint to `target` over `duration` seconds of unscaled (or game) time.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color CurrentTint() const;
    // Colour, tint and group alpha together: what the vertices get.
    Color DrawColor(float groupAlpha) const;

    RectTransform& Rect() const;
    // Adds this graphic's triangles.
    virtual void Draw(UiDrawContext& context) = 0;
    // Whether a screen point hits it (its rectangle unless a graphic says otherwise).
    virtual bool Raycast(Vector2 screen) const;
    // Preferred size along x (axis 0) or y (1) for layouts; negative: none.
    virtual float PreferredSize(int axis) const { return -1; }
    // Graphics with the same key draw from the same texture (and may share a batch).
    virtual const void* BatchKey() const { return nullptr; }

    void Fields(FieldVisitor& v) override;

protected:
    // Corners of a local rectangle in screen pixels: bottom-left, bottom-right, top-right, top-left
    // (the draw list's order).
    void ScreenCorners(const rt::Rect& local, Vector2 out[4]) const;

    Color _color = Color::White();
    bool _raycastTarget = true;

private:
    mutable Ref<RectTransform> _rect;
    Color _tintFrom = Color::White();
    Color _tintTo = Color::White();
    float _tintStart = 0;
    float _tintDuration = 0;
    bool _tintUnscaled = true;
};

}  // namespace rt
