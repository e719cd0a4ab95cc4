#pragma once
// The hub of the menus: play, editor (locked until bought), exit, the levels badge, the fold-out
// options panel and the maker's pages. A fixed run of sound and slow-motion taps sets the coins.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Tween.h"
#include "ui/BaseMenuScreen.h"

namespace rt {

class Button;
class Indicator;
class RectTransform;
class Text;

class MainScreen : public BaseMenuScreen {
    RT_COMPONENT(MainScreen)
public:
    void Show(float time) override;
    void CheckForCheat(int bit);

    bool IsEditorOpen() const { return _isEditorOpen; }
    bool IsEnoughEditorCoins() const { return _isEnoughEditorCoins; }
    bool IsOptionsOpen() const;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The button handlers (wired at start; public for the keyboard and tests).
    void PressEditor();
    void PressExit();
    void PressOptions();
    void PressSound();
    void PressSlowMo();
    void PressBackup();

    // Set by the backup module; the backup button shows only when both are there. Load reports
    // false when there is no backup to read.
    static std::function<void()> SaveBackup;
    static std::function<bool()> LoadBackup;

private:
    Routine WireAtEndOfFirstFrame();
    void Wire(Button* button, void (MainScreen::*handler)());
    void BuyEditor();
    void RefreshEditorLock();
    void ShowToggleIcons();
    void OpenUrl(const std::string& url);

    Ref<Text> _titleText;
    Ref<GameObject> _buttons;
    Ref<Button> _playButton, _editorButton, _replaysButton, _exitButton;
    Ref<Indicator> _levelsIndicator;
    Ref<GameObject> _editorLock;
    Ref<Text> _editorLockCoinsText;
    Ref<GameObject> _editorLockImage;
    Color _originPriceColor = Color::White();
    Color _canBuyColor{0, 1, 0, 1};
    bool _isEditorOpen = false;
    bool _isEnoughEditorCoins = false;
    Ref<Button> _optionsButton;
    Ref<RectTransform> _optionsButtonsTransform;
    Tween _tween;
    Ref<Button> _soundButton;
    Ref<GameObject> _soundOnImage, _soundOffImage;
    Ref<Button> _slowmoButton;
    Ref<GameObject> _slowmoOnImage, _slowmoOffImage;
    Ref<Button> _customizationButton, _statisticsButton, _backupButton;
    Ref<Button> _moreGamesButton, _FBButton, _VKButton;
    std::string _moreGamesUrl;
    std::string _FBUrl;
    std::string _VKUrl;
    std::string _cheatValue = "0110100111010010";
    std::string _cheatBits;
    std::vector<std::pair<Button*, EventHandle>> _wired;
};

}  // namespace rt
