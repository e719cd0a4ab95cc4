#pragma once
// The player's lifetime statistics, one row each, built once per visit of the menu scene.
#include "platform/core/Reflection.h"
#include "ui/BaseMenuScreen.h"

namespace rt {

class Text;

class StatisticsScreen : public BaseMenuScreen {
    RT_COMPONENT(StatisticsScreen)
public:
    void Fields(FieldVisitor& v) override;
    void Awake() override;

private:
    // A row: its text is the name, its first child's text the value.
    Ref<Text> _statItem;
};

}  // namespace rt
