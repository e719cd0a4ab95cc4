#pragma once
// The menu's list of saved replays: a tile opens its replay in the replay scene.
#include "platform/core/Reflection.h"
#include "ui/BaseMenuScreen.h"

namespace rt {

class ReplayScrollElement;
class ReplaySelectPanel;

class ReplaysScreen : public BaseMenuScreen {
    RT_COMPONENT(ReplaysScreen)
public:
    ReplaySelectPanel* Panel() const { return _replaySelectPanel.Get(); }
    // Tiles follow the list each time the screen is shown (a replay saved or imported meanwhile).
    void Show(float time) override;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnElementClick(ReplayScrollElement& element);

    Ref<ReplaySelectPanel> _replaySelectPanel;
};

}  // namespace rt
