#pragma once
// The menu's custom levels screen: the player's levels to play, edit or delete, and a new one.
#include "ui/BaseMenuScreen.h"

namespace rt {

class CustomLevelSelectPanel;
class ScrollElement;

class CustomLevelsScreen : public BaseMenuScreen {
    RT_COMPONENT(CustomLevelsScreen)
public:
    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    CustomLevelSelectPanel* Panel() const { return _customeLevelSelectPanel.Get(); }

private:
    void OnElementClick(ScrollElement& element);
    Ref<CustomLevelSelectPanel> _customeLevelSelectPanel;
};

}  // namespace rt
