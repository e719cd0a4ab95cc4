#pragma once
// The order a canvas draws in, shared by drawing and pointer hits: depth first, an object before
// its children, children in sibling order; canvas groups fold down and masks clip what is below
// them. Later means on top.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace rt {

struct CanvasWalkState {
    CanvasGroup::State group;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

inline Rect IntersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

inline bool RectsOverlap(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

// Whether go clips its children: an enabled RectMask2D, or an enabled Mask.
inline bool ClipsChildren(const GameObject& go) {
    if (const auto* m = go.GetComponent<RectMask2D>(); m && m->Enabled()) return true;
    if (const auto* m = go.GetComponent<Mask>(); m && m->Enabled()) return true;
    return false;
}

// visitor.Visit(go, state) -> bool (false: skip the children); visitor.PushClip(rect) and
// visitor.PopClip() around the children of a clipping object.
template <class Visitor>
void WalkCanvas(GameObject& go, CanvasWalkState state, Visitor& visitor) {
    if (!go.ActiveInHierarchy() || go.IsDestroyPending()) return;
    for (const CanvasGroup* g : go.GetComponents<CanvasGroup>()) state.group = g->Combine(state.group);
    if (!visitor.Visit(go, state)) return;
    const RectTransform* rt = go.GetComponent<RectTransform>();
    const bool clips = rt && ClipsChildren(go);
    if (clips) {
        const Rect own = rt->ScreenRect();
        state.clip = state.clipped ? IntersectRects(state.clip, own) : own;
        state.clipped = true;
        visitor.PushClip(state.clip);
    }
    for (const auto& child : go.Children()) WalkCanvas(*child, state, visitor);
    if (clips) visitor.PopClip();
}

}  // namespace rt
