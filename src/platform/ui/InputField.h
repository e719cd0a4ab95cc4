#pragma once
// One line of text input. Pressing the field selects it: it takes typed text (SDL text input,
// so IME compositions show underlined at the caret and enter the text only when committed),
// moves the caret with the arrow, Home and End keys, deletes with Backspace and Delete, and ends
// the edit on Enter or when another control is pressed (Escape ends it and restores the text it
// started with). Each typed character passes the content type's check, then onValidateInput,
// which may change it or return 0 to drop it, then the character limit.
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace rt {


class InputField : public Selectable {
    RT_COMPONENT(InputField)
public:
    enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Password = 7 };
    enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

    // (text so far, insertion index in characters, character) -> the character to insert, 0 to drop.
    std::function<char32_t(const std::string& text, int position, char32_t c)> onValidateInput;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    // Replaces the text (no character checks), puts the caret at the end, onValueChanged on a change.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit < 0 ? 0 : limit; }
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType t) { _contentType = t; }
    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* t) { _textComponent = t; }
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* g) { _placeholder = g; }

    bool IsFocused() const { return _focused; }
    // Caret before this character (0 .. length in characters).
    int CaretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    const std::string& Composition() const { return _composition; }
    // The text as shown: password dots, and a running composition at the caret.
    std::string DisplayText() const;

    // Keyboard input while focused (the UI system feeds these from the input module).
    void TypeText(const std::string& utf8);
    void SetComposition(const std::string& utf8);
    void PressKey(EditKey key);

    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(PointerEventData& d) override;
    void OnDisable() override;
    void LateUpdate() override;
    void Fields(FieldVisitor& v) override;

private:
    // The content type's own check of one typed character.
    char32_t ValidateByType(int position, char32_t c) const;
    int Length() const;
    void Insert(char32_t c);
    void Changed();
    void UpdateDisplay();
    int CaretFromScreen(Vector2 screen) const;

    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    Color _caretColor{0.2f, 0.2f, 0.2f, 1};
    float _caretBlinkRate = 0.85f;

    bool _focused = false;
    int _caret = 0;
    std::string _composition;
    std::string _textAtStart;
    float _blinkStart = 0;
};

}  // namespace rt
