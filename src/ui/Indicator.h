#pragma once
// A numeric badge ("3 new items") that hides itself at zero.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class Text;

class Indicator : public Component {
    RT_COMPONENT(Indicator)
public:
    int Value() const { return _value; }
    // Writes the number and shows the badge exactly when it is above 0.
    void SetValue(int value);
    void Fields(FieldVisitor& v) override;

private:
    int _value = 0;
    Ref<Text> _text;
};

}  // namespace rt
