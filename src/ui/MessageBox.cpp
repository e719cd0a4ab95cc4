/*
 * Runs the single dialog from request to closing. Show builds the box from its template on first
 * use, copies the config, dresses the buttons and starts the opening tweens; a button press starts
 * Hide and then runs that button's action. The config, default captions and colours are static and
 * shared with the tween callbacks, which works because a new request is refused until the current
 * box has been switched off. A press therefore reports in this order: hide start, button action,
 * hide end.
 */
#include "ui/MessageBox.h"

#include "app/CorrectName.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace rt {

RT_REGISTER_COMPONENT(MessageBox)

MessageBox* MessageBox::_instance = nullptr;
MessageBoxConfig MessageBox::_config;
std::string MessageBox::_okDefaultText;
std::string MessageBox::_cancelDefaultText;
Color MessageBox::_backColor;
Color MessageBox::_backColorTransparent;
bool MessageBox::_interactable = false;

namespace {

Text* Caption(const Button* b) {
    return b ? b->GetGameObject().GetComponentInChildren<Text>(true) : nullptr;
}

void SetCaption(Button* b, const std::string& text) {
    if (Text* t = Caption(b)) t->SetText(text);
}

// Animates the raw image pointer, on unscaled time so that it also runs while the game is paused.
Tween FadeTo(UiImage& image, Color end, float duration) {
    UiImage* p = &image;
    return Tween::To(p, "color", [p] { return p->GetColor(); }, [p](Color c) { p->SetColor(c); }, end, duration)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenUpdate::Unscaled);
}

}  // namespace

void MessageBox::Fields(FieldVisitor& v) {
    v("_black", _black);
    v("_window", _window);
    v("_text", _text);
    v("_inputField", _inputField);
    v("_okButton", _okButton);
    v("_cancelButton", _cancelButton);
    v("_additionalButton", _additionalButton);
    v("_showTime", _showTime);
    v("_hideTime", _hideTime);
}

void MessageBox::OnDestroy() {
    // Once the pointer is cleared, the next Show builds a new box.
    if (_instance == this) _instance = nullptr;
}

MessageBox* MessageBox::Instance() { return _instance; }

// Stays true until the closing tween switches the object off.
bool MessageBox::IsShowing() { return _instance && _instance->GetGameObject().ActiveSelf(); }

MessageBox* MessageBox::Create() {
    GameObject* tmpl = Resources::Load("MessageBox");
    if (!tmpl) {
        Log::Error("The dialog template \"MessageBox\" is missing; nothing can be shown");
        return nullptr;
    }
    GameObject* copy = Instantiate(*tmpl);
    MessageBox* box = copy ? copy->GetComponent<MessageBox>() : nullptr;
    // The cancel button, third button and input field may be absent from the template; the code
    // that uses them checks for null.
    if (!box || !box->_black || !box->_window || !box->_text || !box->_okButton) {
        Log::Error("The dialog template \"MessageBox\" lacks its backdrop, panel, text or OK button");
        if (copy) Destroy(copy);
        return nullptr;
    }
    _instance = box;
    _backColor = box->_black->GetColor();
    // Same colour with zero alpha, so the fade changes only the opacity.
    _backColorTransparent = {_backColor.r, _backColor.g, _backColor.b, 0};
    box->_black->SetColor(_backColorTransparent);
    // Transparent and scaled to zero is the start of the opening animation, and also the state
    // that Hide animates back to.
    box->_window->GetTransform().SetLocalScale({0, 0, 0});
    // The captions are read from the fresh copy, before any config can replace them.
    if (Text* t = Caption(box->_okButton.Get())) _okDefaultText = t->GetText();
    if (Text* t = Caption(box->_cancelButton.Get())) _cancelDefaultText = t->GetText();
    // Listeners are added once per copy, not per Show; otherwise one press would run its action
    // several times.
    box->_okButton->onClick.Add([box] { box->PressOk(); });
    if (box->_cancelButton) box->_cancelButton->onClick.Add([box] { box->PressCancel(); });
    if (box->_additionalButton) box->_additionalButton->onClick.Add([box] { box->PressAdditional(); });
    if (InputField* input = box->_inputField.Get()) {
        // Only letters, digits and spaces: the text becomes a file name.
        input->onValueChanged.Add([input](const std::string& text) {
            const std::string kept = CorrectName(text);
            // Written back without notifying, so the correction does not call this listener again.
            if (kept != text) input->SetTextWithoutNotify(kept);
        });
    }
    // Show takes an active object for a dialog on screen, so a copy left active would have its
    // first request dropped.
    copy->SetActive(false);
    return box;
}

void MessageBox::Show(const std::string& text, const std::optional<MessageBoxConfig>& config) {
    // If the template cannot be built, the request ends here and none of its callbacks run.
    if (!_instance && !Create()) return;
    MessageBox& box = *_instance;
    if (box.GetGameObject().ActiveSelf()) return;  // one at a time, no queue

    _interactable = true;
    box.GetGameObject().SetActive(true);
    // Without a config the defaults replace the previous dialog's buttons and callbacks.
    _config = config.value_or(MessageBoxConfig{});

    box._text->SetText(text);
    if (box._cancelButton) box._cancelButton->GetGameObject().SetActive(_config.CancelButton);
    if (box._additionalButton) box._additionalButton->GetGameObject().SetActive(_config.AdditionalButton);
    if (box._inputField) {
        box._inputField->GetGameObject().SetActive(_config.InputField);
        // Clears the answer typed into the previous dialog.
        box._inputField->SetTextWithoutNotify("");
    }

    // The box is reused, so a caption set by an earlier dialog must be put back to the default
    // when this one names none.
    SetCaption(box._okButton.Get(), _config.OkButtonText.empty() ? _okDefaultText : _config.OkButtonText);
    if (_config.CancelButton)
        SetCaption(box._cancelButton.Get(),
                   _config.CancelButtonText.empty() ? _cancelDefaultText : _config.CancelButtonText);
    if (_config.AdditionalButton) SetCaption(box._additionalButton.Get(), _config.AdditionalButtonText);

    Tweens::Kill(box._black.Get());
    Tweens::Kill(&box._window->GetTransform());
    FadeTo(*box._black, _backColor, box._showTime);
    Tweens::Scale(box._window->GetTransform(), 1.0f, box._showTime)
        .SetEase(Ease::OutBack)
        .SetUpdate(TweenUpdate::Unscaled)
        .OnComplete([] {
            if (_config.OnShowEndAction) _config.OnShowEndAction();
        });
    // Runs last, when the box is fully set up and its tweens have started.
    if (_config.OnShowStartAction) _config.OnShowStartAction();
}

// Empty when the config asked for no input, even if the template has a field.
std::string MessageBox::InputText() const {
    return _config.InputField && _inputField ? _inputField->GetText() : std::string();
}

void MessageBox::PressOk() {
    if (!_interactable) return;
    // Closing starts first, and the box stays active meanwhile, so a Show called from the action
    // is dropped. A follow-up dialog belongs in OnHideEndAction.
    Hide(true);
    if (_config.OkAction) _config.OkAction(InputText());
}

void MessageBox::PressCancel() {
    if (!_interactable) return;
    Hide(false);
    if (_config.CancelAction) _config.CancelAction(InputText());
}

void MessageBox::PressAdditional() {
    if (!_interactable) return;
    Hide(true);
    if (_config.AdditionalAction) _config.AdditionalAction(InputText());
}

void MessageBox::Hide(bool ok) {
    if (!GetGameObject().ActiveSelf()) return;
    // Blocks further presses during the closing animation, so each dialog is answered once.
    _interactable = false;
    FadeTo(*_black, _backColorTransparent, _hideTime);
    const std::string input = InputText();
    Ref<MessageBox> self(this);
    Tweens::Scale(_window->GetTransform(), 0.0f, _hideTime)
        .SetEase(ok ? Ease::InBack : Ease::InCubic)
        .SetUpdate(TweenUpdate::Unscaled)
        .OnComplete([self, ok] {
            // The box may have been destroyed before the tween ended.
            if (!self) return;
            const std::string input = self->InputText();
            self->GetGameObject().SetActive(false);
            // A dialog that leads to another opens it from here, once this one is gone.
            if (_config.OnHideEndAction) {
                // The action may call Show, which overwrites the config, so a copy is run to keep
                // the function alive during its own call.
                const auto action = _config.OnHideEndAction;
                action(ok, input);
            }
        });
    if (_config.OnHideStartAction) _config.OnHideStartAction(ok, input);
}

}  // namespace rt
