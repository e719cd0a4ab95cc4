#pragma once
// The rectangle of a UI object: anchors in its parent's rectangle, a pivot, a position and a size.
//
// Every object already has a Transform, and drawing, physics and tweens all read and write that.
// So RectTransform does not replace it: it owns the anchoring fields and keeps the Transform's local
// x and y equal to "anchor reference point + anchoredPosition" (z, rotation and scale stay the
// Transform's own). It remembers the local x/y it wrote last; when the Transform holds anything
// else, somebody moved the object directly (a tween, game code, SetParent keeping the world pose)
// and that move wins: anchoredPosition is re-derived from it against the current parent rectangle.
// Setters write the Transform at once; a change of a parent's size reaches the children at the next
// layout pass (UiLayout, run every frame before pointer routing and before drawing). In templates
// give a UI object's place with these fields, not with "position" (whose x and y they override).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace rt {

class GameObject;

class RectTransform final : public Component {
    RT_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // The RectTransform of go, added when it has none.
    static RectTransform& Of(GameObject& go);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return _sizeDelta; }
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, then inset from it and size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space: the pivot is the origin.
    Rect GetRect() const;
    Vector2 Size() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Screen pixels (y up, origin bottom-left): the bounds of the world corners under a screen-space
    // canvas, whose world units are screen pixels.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // A screen point in this rectangle's local space (pivot at origin); false when the rectangle
    // is flat on the screen (zero scale).
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;

    // The parent's rectangle in the parent's local space (zero at its origin without one).
    Rect ParentRect() const;
    // Writes the Transform from the anchoring fields (the layout pass calls it on every object).
    void Apply();

    void Fields(FieldVisitor& v) override;

private:
    Vector2 AnchorReference() const;
    bool MovedFromOutside() const;
    // Takes over a direct move of the Transform before anything is changed.
    void Adopt();
    // Adopt, change the fields, write the Transform.
    template <class F>
    void Change(F&& change) {
        Adopt();
        change();
        Apply();
    }

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    bool _written = false;
    Vector2 _writtenLocal;
    // The parent's RectTransform, looked up again when the parent changes.
    mutable const GameObject* _parentSeen = nullptr;
    mutable Ref<RectTransform> _parentRect;
};

}  // namespace rt
