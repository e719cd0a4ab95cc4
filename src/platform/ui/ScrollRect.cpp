/*
 * Moves a content rectangle inside a viewport. The drag and wheel handlers and Step work out a
 * wanted anchoredPosition and hand it to SetContentAnchoredPosition, while the normalized setters
 * write the content directly. The limits come from CalculateOffset, which reads the cached _view
 * and _contentBox, so UpdateBounds has to run before it. Step runs once per LateUpdate: it glides
 * or pulls back when no drag is on, measures the velocity during one, and then reports the change
 * through onValueChanged.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/WorldPose.h"

namespace rt {

RT_REGISTER_COMPONENT(ScrollRect)

namespace {
// Axis 0 is x and any other value is y, so the loops below can treat both directions alike.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetGameObject().GetComponent<RectTransform>();
}

// Takes the content's corners through world space into the viewport's local space, so scale and
// rotation between the two are accounted for. Without a viewport both boxes stay zero; without
// content its box equals the view, which leaves nothing to scroll.
void ScrollRect::ComputeBounds(Box& view, Box& content) const {
    view = {};
    content = {};
    const RectTransform* vp = Viewport();
    if (!vp) return;
    const rt::Rect vr = vp->GetRect();
    view = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    const RectTransform* c = _content.Get();
    if (!c) {
        content = view;
        return;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const WorldPose vt = WorldPose::Of(vp->GetTransform());
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Vector3& w : corners) {
        const Vector2 p = Vector2(vt.Inverse(w));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const Vector2 excess = view.Size() - size;
    const Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Grows a box that is too small away from its pivot. With a view of 0..100, content at
        // 40..100 and pivot 1, the excess is 40, the centre goes from 70 to 50 and the size
        // becomes 100, so the box is 0..100 and its top edge has not moved.
        if (At(excess, axis) <= 0) continue;
        At(centre, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
        At(size, axis) = At(view.Size(), axis);
    }
    content = {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    const Vector2 min = _contentBox.min + delta, max = _contentBox.max + delta;
    if (_horizontal) {
        const float maxOffset = _view.max.x - max.x, minOffset = _view.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (_vertical) {
        const float maxOffset = _view.max.y - max.y, minOffset = _view.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// Turns the distance past an edge into the distance shown: it grows ever more slowly and stays
// below viewSize. 100 past the edge of a view of 200 gives (1 - 1 / 1.275) * 200, about 43. The
// sign follows overStretching.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = _content.Get();
    if (!c) return;
    const Vector2 now = c->AnchoredPosition();
    // An axis that is switched off keeps its present value, whatever the caller computed for it.
    if (!_horizontal) p.x = now.x;
    if (!_vertical) p.y = now.y;
    if (p != now) {
        c->SetAnchoredPosition(p);
        // The cached boxes must follow the move, since later offset calculations and the change
        // test in Step read them.
        UpdateBounds();
    }
}

// Drops the velocity, so a glide in progress does not carry on into the new gesture.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& d) {
    RectTransform* vp = Viewport();
    if (!vp || !_content) return;
    UpdateBounds();
    // When the point cannot be converted, _dragging is not set here and OnDrag has no new start to
    // work from.
    if (!vp->ScreenPointToLocal(d.position, _pointerStart)) return;
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& d) {
    RectTransform* vp = Viewport();
    if (!_dragging || !vp || !_content) return;
    Vector2 local;
    if (!vp->ScreenPointToLocal(d.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag instead of summed up move by move, so clamping and
    // rubber resistance do not build up an error: when the pointer returns, so does the content.
    Vector2 position = _contentStart + (local - _pointerStart);
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // First puts the content exactly on the edge; Clamped leaves it there. Elastic then gives part
    // of the way back: an offset of -100 in a view of 200 has a RubberDelta of about -43, and
    // subtracting it shows the content 43 past the edge.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        // Past an edge the content follows the finger less and less.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _view.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _view.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& d) {
    if (!_content) return;
    UpdateBounds();
    Vector2 delta = d.scrollDelta;
    // Wheel away from the user shows what is above: the content moves down.
    delta.y *= -1;
    // A view that scrolls only vertically also accepts a sideways wheel, taking whichever delta is
    // larger.
    if (_vertical && !_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        // A row: the wheel towards the user moves on to what lies to the right.
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
        delta.y = 0;
    }
    // With the default sensitivity of 40, a wheel delta of 1 away from the user moves the content
    // down by 40 units.
    Vector2 position = _content->AnchoredPosition() + delta * _scrollSensitivity;
    // Only Clamped is limited here. Elastic content may be pushed past the edge by the wheel, and
    // Step pulls it back.
    if (_movementType == MovementType::Clamped) position += CalculateOffset(position - _content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::Step(float dt) {
    RectTransform* c = _content.Get();
    if (!c) return;
    UpdateBounds();
    const Vector2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{}) && dt > 0) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(_velocity, axis);
            // The pull-back takes over the current velocity through v, so a glide runs into it
            // without a jump in speed. _elasticity is the smoothing time: a larger value returns
            // more slowly.
            if (_movementType == MovementType::Elastic && At(offset, axis) != 0) {
                const float from = At(position, axis);
                At(position, axis) = Mathf::SmoothDamp(from, from + At(offset, axis), v, _elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (_inertia) {
                // The power makes the slowing independent of the frame rate: at a rate of 0.135 a
                // speed of 100 falls to 13.5 after one second, however many steps that second was
                // cut into. Speeds under 1 unit per second are set to zero so the glide ends.
                v *= std::pow(_decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (_movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // _prevPosition still holds the position of the last recorded step, so this must come before
    // the block below overwrites it. Blending by dt * 10 (about a sixth at 60 frames per second)
    // evens out jerky pointer input before it becomes the glide speed.
    if (_dragging && _inertia && dt > 0) {
        const Vector2 fresh = (c->AnchoredPosition() - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, fresh, dt * 10);
    }
    if (!_hasPrev || _view != _prevView || _contentBox != _prevContent || c->AnchoredPosition() != _prevPosition) {
        // The first step only records a starting state and reports nothing.
        const bool report = _hasPrev;
        _prevView = _view;
        _prevContent = _contentBox;
        _prevPosition = c->AnchoredPosition();
        _hasPrev = true;
        // Invoked after the state is recorded, so a move made by a listener counts as a new change
        // in the next step.
        if (report) onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::LateUpdate() { Step(Time::UnscaledDeltaTime()); }

// Ends the drag and the glide, so neither resumes when the object is enabled again.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

// Works on fresh local boxes, not the cached ones, so the answer is current between steps. With
// the view at 0..100 and the content at -150..150, 200 is hidden and the result is 150 / 200 =
// 0.75. It is not clamped: content pulled past an edge gives values outside 0..1.
float ScrollRect::NormalizedOnAxis(int axis) const {
    Box view, content;
    ComputeBounds(view, content);
    const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
    if (hidden <= 0.001f) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = _content.Get();
    if (!c) return;
    // Tiles added or switched on this frame must count: lay the view out first.
    if (GetGameObject().ActiveInHierarchy()) UiLayout::LayoutTree(GetGameObject());
    UpdateBounds();
    const float hidden = At(_contentBox.Size(), axis) - At(_view.Size(), axis);
    // The inverse of NormalizedOnAxis: with 200 hidden and the view starting at 0, a value of 0.25
    // wants the content's lower edge at -50.
    const float wantedMin = At(_view.min, axis) - value * hidden;
    Vector2 ap = c->AnchoredPosition();
    const float next = At(ap, axis) + wantedMin - At(_contentBox.min, axis);
    // Also stops the glide on this axis, which would otherwise carry the content away from the
    // place just set. onValueChanged is left to the next Step.
    if (std::fabs(At(ap, axis) - next) > 0.01f) {
        At(ap, axis) = next;
        c->SetAnchoredPosition(ap);
        At(_velocity, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", _content);
    v("viewport", _viewport);
    v("horizontal", _horizontal);
    v("vertical", _vertical);
    v("movementType", _movementType);
    v("elasticity", _elasticity);
    v("inertia", _inertia);
    v("decelerationRate", _decelerationRate);
    v("scrollSensitivity", _scrollSensitivity);
}

}  // namespace rt
