#pragma once
// Offers coins for a watched rewarded video. In the menu the coins arrive at once and the level
// tiles are rebuilt; elsewhere (the play scene) they are counted over to the player.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Ease.h"

namespace rt {

class Button;
class DynamicText;
class Text;
class UiImage;

class FreeCoinsWindow : public Component {
    RT_COMPONENT(FreeCoinsWindow)
public:
    static constexpr int REWARD = 50000;
    using Action = std::function<void()>;

    bool IsVisible() const { return _isVisible; }
    void Show(Action onSuccesAction);
    void Hide();
    // Asks the advertising layer for a video; GetCoin runs once it was watched.
    void RewardCoin();
    void GetCoin();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    Routine TransferInPlay();

    bool _isVisible = false;
    Ref<Button> _watchButton;
    Ref<Button> _cancelButton;
    Ref<DynamicText> _coinsText;
    Ref<Text> CoinTxt;
    Ref<UiImage> _black;
    Color _blackColor;
    Action _onSuccesAction;
    float _showTime = 0.25f;
    Ease _showType = Ease::OutBack;
    float _hideTime = 0.25f;
    Ease _hideType = Ease::OutExpo;
    EventHandle _watchHandle, _cancelHandle;
};

}  // namespace rt
