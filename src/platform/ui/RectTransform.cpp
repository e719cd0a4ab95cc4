/*
 * Computes a rectangle from anchors, pivot, anchored position and size delta, and keeps the
 * Transform's local x and y in step with it. Size and anchor point derive from the parent's
 * rectangle at each call, so a query can climb the chain of parents. Apply writes the position and
 * remembers it; a later difference means that other code moved the Transform, and Adopt turns that
 * move back into an anchored position. Adopt therefore has to come before a change to anchors or
 * pivot, and Apply after it.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/WorldPose.h"

namespace rt {

RT_REGISTER_COMPONENT(RectTransform)

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 LocalXY(const Transform& t) { return Vector2(t.LocalPosition()); }
}  // namespace

// Adds the component when it is missing, so callers get a usable reference either way.
RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return go.AddComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject().Parent();
    if (!parent) return {};
    // The cached component counts only while the parent is the one it was looked up on; an empty
    // Ref also leads to a new lookup.
    const RectTransform* prt = _parentSeen == parent ? _parentRect.Get() : nullptr;
    if (!prt) {
        prt = parent->GetComponent<RectTransform>();
        _parentSeen = parent;
        _parentRect = const_cast<RectTransform*>(prt);
    }
    return prt ? prt->GetRect() : Rect{};
}

Vector2 RectTransform::Size() const {
    const Rect pr = ParentRect();
    // The anchors take a share of the parent and sizeDelta adds to it: a parent width of 400,
    // anchors at 0.25 and 0.75 and a delta of -20 give 200 - 20 = 180.
    return Mul(Vector2{pr.width, pr.height}, _anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::GetRect() const {
    const Vector2 s = Size();
    // The pivot is the local origin: a width of 100 with pivot 0.5 spans -50 to 50.
    return {-s.x * _pivot.x, -s.y * _pivot.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect pr = ParentRect();
    const Vector2 origin{pr.x, pr.y};
    const Vector2 size{pr.width, pr.height};
    const Vector2 lo = origin + Mul(size, _anchorMin);
    const Vector2 hi = origin + Mul(size, _anchorMax);
    // The pivot's share of the way between the two anchors, in the parent's local space. For a
    // parent spanning -200 to 200 and anchors at 0.25 and 0.75, lo is -100 and hi 100, so pivot
    // 0.5 gives 0.
    return lo + Mul(hi - lo, _pivot);
}

// Exact comparison, against the very value Apply wrote. Before the first Apply nothing counts as
// moved.
bool RectTransform::MovedFromOutside() const { return _written && LocalXY(GetTransform()) != _writtenLocal; }

Vector2 RectTransform::AnchoredPosition() const {
    return MovedFromOutside() ? LocalXY(GetTransform()) - AnchorReference() : _anchoredPosition;
}

void RectTransform::Adopt() {
    if (!MovedFromOutside()) return;
    _anchoredPosition = LocalXY(GetTransform()) - AnchorReference();
    _writtenLocal = LocalXY(GetTransform());
}

void RectTransform::Apply() {
    Adopt();
    const Vector2 target = AnchorReference() + _anchoredPosition;
    Transform& t = GetTransform();
    // When the parent's size changes, the target shifts while _anchoredPosition stays, so the
    // object follows its anchors. An unchanged position is not written again, and z is kept.
    if (!_written || LocalXY(t) != target) {
        const Vector3 p = t.LocalPosition();
        t.SetLocalPosition({target.x, target.y, p.z});
    }
    _written = true;
    _writtenLocal = target;
}

// The lower-left corner measured from the lower anchor; OffsetMax measures the upper-right corner
// from the upper anchor.
Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Mul(_sizeDelta, Vector2{1, 1} - _pivot);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Change([&] { _anchorMin = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Change([&] { _anchorMax = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Change([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    Change([&] { _pivot = v; });
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Change([&] { _anchoredPosition = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Change([&] { _sizeDelta = v; });
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Change([&] {
        // Moves the lower-left corner and leaves the opposite one in place: a shift of 10 with
        // pivot 0.5 takes 10 off the delta and adds 5 to the position, so OffsetMax gains 5 and
        // loses 5.
        const Vector2 shift = v - OffsetMin();
        _sizeDelta -= shift;
        _anchoredPosition += Mul(shift, Vector2{1, 1} - _pivot);
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Change([&] {
        const Vector2 shift = v - OffsetMax();
        _sizeDelta += shift;
        _anchoredPosition += Mul(shift, _pivot);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Adopt();
    const Rect pr = ParentRect();
    // Solves Size() for the delta: 300 wanted, with half of a 400 wide parent covered by the
    // anchors, gives 100. The position stays, so the rectangle grows around its pivot.
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - pr.width * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - pr.height * (_anchorMax.y - _anchorMin.y);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Adopt();
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool far = edge == Edge::Right || edge == Edge::Top;
    const float anchor = far ? 1.0f : 0.0f;
    float& aMin = horizontal ? _anchorMin.x : _anchorMin.y;
    float& aMax = horizontal ? _anchorMax.x : _anchorMax.y;
    float& sd = horizontal ? _sizeDelta.x : _sizeDelta.y;
    float& ap = horizontal ? _anchoredPosition.x : _anchoredPosition.y;
    const float pivot = horizontal ? _pivot.x : _pivot.y;
    aMin = aMax = anchor;
    sd = size;
    // The position is that of the pivot, measured from the chosen edge. Inset 10, size 100 and
    // pivot 0.5 give 60 from the left, and -60 from the right or top, where inward is negative.
    ap = far ? -inset - size * (1 - pivot) : inset + size * pivot;
    Apply();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = GetRect();
    const WorldPose pose = WorldPose::Of(GetTransform());
    // Order: bottom-left, top-left, top-right, bottom-right.
    out[0] = pose.Apply({r.x, r.y, 0});
    out[1] = pose.Apply({r.x, r.yMax(), 0});
    out[2] = pose.Apply({r.xMax(), r.yMax(), 0});
    out[3] = pose.Apply({r.xMax(), r.y, 0});
}

Rect RectTransform::ScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // A rotated rectangle gives the upright box around its four corners, which is larger than the
    // rectangle itself.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    const WorldPose pose = WorldPose::Of(GetTransform());
    // A zero scale cannot be inverted; local is then left as it was.
    if (pose.scale.x == 0 || pose.scale.y == 0) return false;
    local = Vector2(pose.Inverse({screen.x, screen.y, pose.position.z}));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

void RectTransform::Fields(FieldVisitor& v) {
    // A copy must start from where the object stands now, including direct moves.
    Adopt();
    v("anchorMin", _anchorMin);
    v("anchorMax", _anchorMax);
    v("pivot", _pivot);
    v("anchoredPosition", _anchoredPosition);
    v("sizeDelta", _sizeDelta);
}

}  // namespace rt
