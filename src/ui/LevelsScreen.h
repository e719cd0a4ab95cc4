#pragma once
// Level selection: the tile row, the animated coin counter, buying a locked level for coins and
// starting a bought one.
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"
#include "ui/BaseMenuScreen.h"

namespace rt {

class Button;
class DynamicText;
class FreeCoinsWindow;
class LevelSelectPanel;
class ScrollElement;

class LevelsScreen : public BaseMenuScreen {
    RT_COMPONENT(LevelsScreen)
public:
    // The counter's target; writing it counts toward the value and saves it as the coins.
    int Coins() const;
    void SetCoins(int coins);
    LevelSelectPanel* Panel() const { return _levelSelectPanel.Get(); }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnElementClick(ScrollElement& element);
    void Buy(ScrollElement& element);

    Ref<LevelSelectPanel> _levelSelectPanel;
    Ref<DynamicText> _coinsText;
    Ref<Button> _freeCoinsButton;
    Ref<FreeCoinsWindow> _freeCoinsWindow;
    EventHandle _freeCoinsHandle;
};

}  // namespace rt
