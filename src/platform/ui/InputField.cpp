/*
 * Edits one line of UTF-8 text, with the caret counted in characters rather than bytes. Typed
 * characters go through Insert() and editing keys through PressKey(); both end in Changed() when
 * the text changes, which refreshes the display and then notifies listeners. An IME composition is
 * kept apart from the text and merged only for display. Activation saves the text for Cancel to
 * restore, and deactivation stops text input and reports the end of the edit.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/TextCase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace rt {

RT_REGISTER_COMPONENT(InputField)

namespace {

// NextCodePoint() advances `i`, so the loop has no step of its own. The decoded form lets
// characters be inserted and erased by index.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) out.push_back(NextCodePoint(s, i));
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

// Byte offset of the character at `index`.
int ByteOffset(const std::string& s, int index) {
    size_t i = 0;
    for (int n = 0; n < index && i < s.size(); ++n) NextCodePoint(s, i);
    return static_cast<int>(i);
}

// The inverse of ByteOffset(), counting characters that start before the offset. In "aéb", where é
// takes two bytes, offset 3 gives index 2.
int CharIndex(const std::string& s, int byteOffset) {
    int n = 0;
    for (size_t i = 0; i < s.size() && static_cast<int>(i) < byteOffset; ++n) NextCodePoint(s, i);
    return n;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

int InputField::Length() const { return static_cast<int>(Decode(_text).size()); }

void InputField::SetTextWithoutNotify(const std::string& text) {
    _text = text;
    // The old caret could lie beyond the end of the new text.
    _caret = Length();
    UpdateDisplay();
}

void InputField::SetText(const std::string& text) {
    // Setting equal text leaves the caret alone and raises no event, so a listener that writes the
    // same text back does not loop.
    if (text == _text) return;
    SetTextWithoutNotify(text);
    onValueChanged.Invoke(_text);
}

void InputField::SetCaretPosition(int position) {
    // Clamping here lets the arrow keys pass one step past either end.
    _caret = Mathf::Clamp(position, 0, Length());
    _blinkStart = Time::UnscaledTime();
    UpdateDisplay();
}

std::string InputField::DisplayText() const {
    std::string shown = _contentType == ContentType::Password ? std::string(Length(), '*') : _text;
    if (!_composition.empty()) {
        // Each password star is one byte, so there the caret index is already a byte offset.
        const int at = _contentType == ContentType::Password ? _caret : ByteOffset(_text, _caret);
        shown.insert(static_cast<size_t>(at), _composition);
    }
    return shown;
}

char32_t InputField::ValidateByType(int position, char32_t c) const {
    switch (_contentType) {
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber: {
            const bool leadingMinus = !_text.empty() && _text[0] == '-';
            // Nothing goes in front of a minus sign.
            if (leadingMinus && position == 0) return 0;
            if (IsDigit(c)) return c;
            // A minus is accepted only at the front: typed before "12" it gives "-12", after the 1
            // it is dropped.
            if (c == '-' && position == 0 && !leadingMinus) return c;
            if (c == '.' && _contentType == ContentType::DecimalNumber && _text.find('.') == std::string::npos)
                return c;
            return 0;
        }
        case ContentType::Alphanumeric:
            return (IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ? c : 0;
        case ContentType::Standard:
        case ContentType::Password:
        default: return c;
    }
}

void InputField::Insert(char32_t c) {
    // Checked before both validators, so a full field drops the character without calling
    // onValidateInput.
    if (_characterLimit > 0 && Length() >= _characterLimit) return;
    c = ValidateByType(_caret, c);
    // The callback sees only characters the content type accepted, and what it returns is not
    // checked against that type again.
    if (c != 0 && onValidateInput) c = onValidateInput(_text, _caret, c);
    if (c == 0) return;
    std::u32string chars = Decode(_text);
    chars.insert(chars.begin() + Mathf::Clamp(_caret, 0, static_cast<int>(chars.size())), c);
    _text = Encode(chars);
    // Moved before Changed(), so the display and listeners see the caret after the new character.
    ++_caret;
    Changed();
}

void InputField::Changed() {
    _blinkStart = Time::UnscaledTime();
    UpdateDisplay();
    onValueChanged.Invoke(_text);
}

void InputField::TypeText(const std::string& utf8) {
    if (!_focused || !IsInteractable()) return;
    // Committed text ends any composition it came from.
    _composition.clear();
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if (c < 0x20 || c == 0x7F) continue;  // single line: no control characters
        Insert(c);
    }
    // Needed even if no character was accepted, because the cleared composition must vanish from
    // the display.
    UpdateDisplay();
}

void InputField::SetComposition(const std::string& utf8) {
    if (!_focused) return;
    _composition = utf8;
    UpdateDisplay();
}

void InputField::PressKey(EditKey key) {
    if (!_focused) return;
    // While the IME composes, editing keys belong to it.
    if (!_composition.empty() && key != EditKey::Cancel) return;
    std::u32string chars = Decode(_text);
    const int length = static_cast<int>(chars.size());
    switch (key) {
        case EditKey::Backspace:
            if (_caret > 0 && _caret <= length) {
                chars.erase(chars.begin() + (_caret - 1));
                _text = Encode(chars);
                --_caret;
                Changed();
            }
            break;
        case EditKey::Delete:
            if (_caret < length) {
                chars.erase(chars.begin() + _caret);
                _text = Encode(chars);
                Changed();
            }
            break;
        case EditKey::Left: SetCaretPosition(_caret - 1); break;
        case EditKey::Right: SetCaretPosition(_caret + 1); break;
        case EditKey::Home: SetCaretPosition(0); break;
        case EditKey::End: SetCaretPosition(length); break;
        case EditKey::Submit: DeactivateInputField(); break;
        case EditKey::Cancel:
            _composition.clear();
            // The restored text is announced through onValueChanged only if it differs, and before
            // DeactivateInputField() raises onEndEdit with it.
            if (_text != _textAtStart) {
                _text = _textAtStart;
                _caret = Length();
                Changed();
            }
            DeactivateInputField();
            break;
    }
}

void InputField::ActivateInputField() {
    // Returning when already focused also protects _textAtStart: a second activation would save
    // the half-edited text as the one to restore.
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _textAtStart = _text;
    _caret = Length();
    _composition.clear();
    _blinkStart = Time::UnscaledTime();
    UiSystem::Get().SetTextInputActive(true, &RectTransform::Of(GetGameObject()));
    UpdateDisplay();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before anything is called, so a nested deactivation, such as a listener deselecting
    // the field, returns at once and onEndEdit is raised once per edit.
    _focused = false;
    // An unfinished composition is dropped: only committed text counts.
    _composition.clear();
    UiSystem::Get().SetTextInputActive(false, nullptr);
    UpdateDisplay();
    onEndEdit.Invoke(_text);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

int InputField::CaretFromScreen(Vector2 screen) const {
    Text* t = _textComponent.Get();
    if (!t) return Length();
    const RectTransform& rt = t->Rect();
    Vector2 local;
    if (!rt.ScreenPointToLocal(screen, local)) return Length();
    Canvas* canvas = t->GetGameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    const rt::Rect r = rt.GetRect();
    const TextLayout& layout = t->Layout(scale);
    // The layout works in scaled pixels measured down from the top, while local y grows upwards.
    // With yMax 20, local y 5 and scale 2, the point is 30 pixels down.
    const int shownByte = layout.ByteAtPoint({(local.x - r.x) * scale, (r.yMax() - local.y) * scale});
    const int index = _contentType == ContentType::Password ? shownByte : CharIndex(_text, shownByte);
    return Mathf::Clamp(index, 0, Length());
}

void InputField::OnPointerDown(PointerEventData& d) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(d);  // selects, which focuses
    // Enter ends the edit without deselecting, so pressing a field that is still selected may not
    // focus it through selection.
    if (!_focused) ActivateInputField();
    // During a composition the shown text holds bytes that _text lacks, so a point could not be
    // mapped to a caret index.
    if (_composition.empty()) SetCaretPosition(CaretFromScreen(d.position));
}

void InputField::OnDisable() {
    // Disabling in the middle of an edit ends it normally, including text input and onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateDisplay() {
    if (Text* t = _textComponent.Get()) {
        t->SetRichText(false);  // typed text is shown as typed, markup included
        t->SetText(DisplayText());
        // The caret shows for the first half of each period: at a rate of 0.85, for 0.425 seconds.
        // Zero or less keeps it steady.
        const bool blinkOn = _caretBlinkRate <= 0 ||
                             std::fmod(Time::UnscaledTime() - _blinkStart, _caretBlinkRate) < _caretBlinkRate * 0.5f;
        const int caretByte = _contentType == ContentType::Password ? _caret : ByteOffset(_text, _caret);
        // The caret stands after the composition and the underline covers it: caret byte 3 with 6
        // composed bytes underlines 3 to 9. Without a composition the range is empty.
        const int compositionEnd = caretByte + static_cast<int>(_composition.size());
        t->SetCaret(_focused && blinkOn ? compositionEnd : -1, _caretColor);
        t->SetUnderline(caretByte, compositionEnd);
    }
    if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty() && _composition.empty());
}

// Blinking depends on the clock alone, so the display is refreshed every frame even without input.
void InputField::LateUpdate() { UpdateDisplay(); }

// Focus, caret and composition are left out, being state of the running edit.
void InputField::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("text", _text);
    v("characterLimit", _characterLimit);
    v("contentType", _contentType);
    v("textComponent", _textComponent);
    v("placeholder", _placeholder);
    v("caretColor", _caretColor);
    v("caretBlinkRate", _caretBlinkRate);
}

}  // namespace rt
