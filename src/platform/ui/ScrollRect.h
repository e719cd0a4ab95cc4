#pragma once
// A scroll view: the content rectangle moves inside the viewport when dragged or scrolled with
// the wheel, glides on after a drag (inertia, slowing by decelerationRate per second) and is kept
// in the viewport: clamped hard, or pulled back elastically after going past an edge.
// Moves run on unscaled time. Normalized positions run 0..1 (0 = left / bottom edge shown).
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Component.h"

namespace rt {


class ScrollRect : public Component, public IPointerHandler {
    RT_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Event<Vector2> onValueChanged;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* c) { _content = c; }
    // The viewport, or this object's rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* v) { _viewport = v; }
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetHorizontal(bool on) { _horizontal = on; }
    void SetVertical(bool on) { _vertical = on; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType m) { _movementType = m; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float e) { _elasticity = e; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float r) { _decelerationRate = r; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float s) { _scrollSensitivity = s; }

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool Dragging() const { return _dragging; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetNormalizedPosition(Vector2 p);
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

    // One step of the glide and the pull-back (LateUpdate calls it with unscaled time).
    void Step(float dt);

    unsigned PointerEvents() const override { return kDragPointerEvents | PointerEvent::Scroll; }
    void OnInitializePotentialDrag(PointerEventData& d) override;
    void OnBeginDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    void OnEndDrag(PointerEventData& d) override;
    void OnScroll(PointerEventData& d) override;

    void LateUpdate() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    struct Box {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };
    // Viewport and content boxes in the viewport's local space; content smaller than the view
    // is treated as filling it (about its pivot), so it stays put.
    void ComputeBounds(Box& view, Box& content) const;
    void UpdateBounds() { ComputeBounds(_view, _contentBox); }
    // How far the content must move to be back inside after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 40;

    Box _view, _contentBox;
    Box _prevView, _prevContent;
    Vector2 _prevPosition;
    bool _hasPrev = false;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
};

}  // namespace rt
