#pragma once
// Opacity and input flags for a whole subtree: alpha multiplies down the tree, interactable and
// blocksRaycasts must hold for every group above (up to one that ignores its parents).
#include "platform/core/Component.h"

namespace rt {

class GameObject;

class CanvasGroup final : public Component {
    RT_COMPONENT(CanvasGroup)
public:
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of every enabled group on go and above it.
    static State Resolve(const GameObject& go);
    // This group folded into the state inherited from above.
    State Combine(State above) const;

    float Alpha() const { return _alpha; }
    void SetAlpha(float a);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    void Fields(FieldVisitor& v) override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace rt
