#pragma once
// A number picker: a value between a minimum and a maximum, stepped by a previous and a next
// button, shown as a number or as one of a list of captions.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Button;
class Text;

class ListField : public Component {
    RT_COMPONENT(ListField)
public:
    int Value() const { return _value; }
    // Clamps, refreshes the buttons and the caption, and raises ValueChanged even when unchanged.
    void SetValue(int value);
    int MinValue() const { return _minValue; }
    void SetMinValue(int v);
    int MaxValue() const { return _maxValue; }
    void SetMaxValue(int v);
    bool IsLoop() const { return _loop; }
    void SetIsLoop(bool on) { _loop = on; }
    const std::vector<std::string>& TextValues() const { return _textValues; }
    void SetTextValues(std::vector<std::string> t) { _textValues = std::move(t); }
    bool IsUseColors() const { return _useColors; }
    void SetIsUseColors(bool on) { _useColors = on; }
    void SetMinColor(Color c) { _minColor = c; }
    void SetMaxColor(Color c) { _maxColor = c; }

    void Next();
    void Prev();

    std::string TextValue;
    std::function<std::string(const std::string&)> TextValueProcessor;
    Event<int> ValueChanged;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Init();

    Ref<Button> _prevButton, _nextButton;
    Ref<Text> _valueText;
    int _minValue = 1;
    int _maxValue = 10;
    bool _loop = false;
    std::vector<std::string> _textValues;
    bool _useColors = false;
    Color _minColor = Color::White();
    Color _maxColor = Color::White();
    int _value = 0;
    Color _color = Color::White();
    bool _isInited = false;
    EventHandle _prevHandle, _nextHandle;
};

}  // namespace rt
