/*
 * Answers size queries for one object by asking its enabled LayoutElement first and then its
 * enabled LayoutGroup. A group may ask here about its children in turn, so a query can descend
 * through nested groups.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"

namespace rt::LayoutUtility {
namespace {

const LayoutElement* ElementOf(const GameObject& go) {
    const LayoutElement* e = go.GetComponent<LayoutElement>();
    return e && e->Enabled() ? e : nullptr;
}

const LayoutGroup* GroupOf(const GameObject& go) {
    const LayoutGroup* g = go.GetComponent<LayoutGroup>();
    return g && g->Enabled() ? g : nullptr;
}

}  // namespace

float MinSize(const GameObject& go, int axis) {
    // Zero is a real override; a negative value falls through to the group.
    if (const LayoutElement* e = ElementOf(go); e && e->Min(axis) >= 0) return e->Min(axis);
    if (const LayoutGroup* g = GroupOf(go)) return g->MinSize(axis);
    return 0;
}

float PreferredSize(const GameObject& go, int axis) {
    const float min = MinSize(go, axis);
    if (const LayoutElement* e = ElementOf(go); e && e->Preferred(axis) >= 0) return std::max(min, e->Preferred(axis));
    float best = 0;
    if (const LayoutGroup* g = GroupOf(go)) best = g->PreferredSize(axis);
    for (const Graphic* gr : go.GetComponents<Graphic>())
        if (gr->Enabled()) best = std::max(best, gr->PreferredSize(axis));
    // The minimum is a floor here and for an override above: with a minimum of 50, a group wanting
    // 30 and a graphic wanting 80 the result is 80, while an override of 40 gives 50.
    return std::max(min, best);
}

float FlexibleSize(const GameObject& go, int axis) {
    if (const LayoutElement* e = ElementOf(go); e && e->Flexible(axis) >= 0) return e->Flexible(axis);
    if (const LayoutGroup* g = GroupOf(go)) return g->FlexibleSize(axis);
    return 0;
}

}  // namespace rt::LayoutUtility
