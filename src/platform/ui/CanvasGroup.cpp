/*
 * Folds canvas groups into one alpha and two input flags. Resolve climbs from an object to collect
 * the enabled groups, then applies Combine from the outermost inwards. Combine handles a single
 * step, so a top-down walk can also use it directly.
 */
#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

RT_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::SetAlpha(float a) { _alpha = Mathf::Clamp01(a); }

CanvasGroup::State CanvasGroup::Combine(State above) const {
    if (!Enabled()) return above;
    // Ignoring parents starts from the defaults: with 0.5 above and 0.5 here, alpha is 0.25
    // normally but 0.5 when ignoring.
    State s = _ignoreParentGroups ? State{} : above;
    s.alpha *= _alpha;
    s.interactable = s.interactable && _interactable;
    s.blocksRaycasts = s.blocksRaycasts && _blocksRaycasts;
    return s;
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& go) {
    // Gather bottom-up until a group cuts the chain, then fold top-down.
    std::vector<const CanvasGroup*> chain;
    for (const GameObject* o = &go; o; o = o->Parent()) {
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // Skipped before the flag is read, so a disabled group cannot cut the chain.
            if (!g->Enabled()) continue;
            chain.push_back(g);
            stop = stop || g->_ignoreParentGroups;
        }
        // Tested only after the whole object is scanned, so its other groups still count.
        if (stop) break;
    }
    State s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = (*it)->Combine(s);
    return s;
}

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", _alpha);
    v("interactable", _interactable);
    v("blocksRaycasts", _blocksRaycasts);
    v("ignoreParentGroups", _ignoreParentGroups);
}

}  // namespace rt
