#pragma once
// Builds detached object trees without waking them (templates, copies). Engine internal.
#include <memory>
#include <string>

#include "platform/core/GameObject.h"

namespace rt {

struct TreeBuilder {
    static void SetActiveSelf(GameObject& go, bool active) { go._activeSelf = active; }
    static void AddDetached(GameObject& go, std::unique_ptr<Component> c) {
        c->_gameObject = &go;
        go._components.push_back(std::move(c));
    }
    static void AddChildDetached(GameObject& parent, std::unique_ptr<GameObject> child) {
        child->_parent = &parent;
        parent._children.push_back(std::move(child));
    }
    static void SetEnabledDetached(Component& c, bool enabled) { c._enabled = enabled; }
    static void FinishDetached(GameObject& root) { root.SetActiveFlags(true); }
    // Puts a detached tree under parent (or as a root of the active scene) without waking it.
    static GameObject* Place(std::unique_ptr<GameObject> tree, GameObject* parent);
    static void WakeIfLive(GameObject& go);
};

}  // namespace rt
