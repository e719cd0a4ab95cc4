#pragma once
// The current goal dropping in from the top when a level starts, staying a while and leaving.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Sequence.h"

namespace rt {

class Goal;
class Text;

class GoalPanel : public Component {
    RT_COMPONENT(GoalPanel)
public:
    void ShowAndHide(float delay, float time, const Goal* goal);

    void Fields(FieldVisitor& v) override;
    void OnDestroy() override;

private:
    Ref<GameObject> _panel;
    Ref<Text> _text;
    Ref<Text> _rewardText;
    Sequence _sequence;
};

}  // namespace rt
