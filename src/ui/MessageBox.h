#pragma once
// The one modal dialog: a text, OK, an optional cancel and third button and an optional one-line
// input, over a dimming backdrop. A request made while a box is on screen (or still closing) is
// dropped. Every animation runs on unscaled time.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "ui/MessageBoxConfig.h"

namespace rt {

class Button;
class InputField;
class Text;
class UiImage;

class MessageBox : public Component {
    RT_COMPONENT(MessageBox)
public:
    // Shows a box (OK only without a config); dropped while one is on screen.
    static void Show(const std::string& text, const std::optional<MessageBoxConfig>& config = std::nullopt);
    // On screen, the closing animation included.
    static bool IsShowing();
    // The on-screen instance of this scene, or null (tests).
    static MessageBox* Instance();

    void Fields(FieldVisitor& v) override;
    void OnDestroy() override;

    // The presses of the three buttons (their onClick calls these).
    void PressOk();
    void PressCancel();
    void PressAdditional();

private:
    static MessageBox* Create();
    void Hide(bool ok);
    std::string InputText() const;

    Ref<UiImage> _black;
    Ref<GameObject> _window;
    Ref<Text> _text;
    Ref<InputField> _inputField;
    Ref<Button> _okButton, _cancelButton, _additionalButton;
    float _showTime = 0.5f;
    float _hideTime = 0.5f;

    static MessageBox* _instance;
    static MessageBoxConfig _config;
    static std::string _okDefaultText, _cancelDefaultText;
    static Color _backColor, _backColorTransparent;
    static bool _interactable;
};

}  // namespace rt
