/*
 * Writes the goal's texts, then plays one sequence that waits, drops the panel in from above its
 * resting height, holds it and lifts it out again. The sequence is kept as a member so that a new
 * call or the component's destruction can stop it.
 */
#include "gameplay/GoalPanel.h"

#include "gameplay/goals/Goal.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace rt {

RT_REGISTER_COMPONENT(GoalPanel)

namespace {
constexpr float kRise = 200;
}

void GoalPanel::Fields(FieldVisitor& v) {
    v("_panel", _panel);
    v("_text", _text);
    v("_rewardText", _rewardText);
}

void GoalPanel::ShowAndHide(float delay, float time, const Goal* goal) {
    if (!goal) return;
    GameObject& panel = _panel ? *_panel : GetGameObject();
    panel.SetActive(false);
    std::string text = goal->Description();
    // Progress is shown only for goals that add up over several runs.
    if (!goal->InOneDismount()) text += "\n" + goal->GetAmountDescription();
    if (_text) _text->SetText(text);
    if (_rewardText) _rewardText->SetText(std::to_string(goal->Reward()));

    _sequence.Kill();
    Transform& t = panel.GetTransform();
    const float y = t.LocalPosition().y;
    Ref<GameObject> ref(&panel);
    _sequence = Sequence::Create();
    _sequence.AppendInterval(delay)
        .AppendCallback([ref] {
            if (ref) ref->SetActive(true);
        })
        .Append(Tweens::LocalMoveY(t, y, 0.5f).From(y + kRise).SetEase(Ease::OutBack))
        .AppendInterval(time)
        .Append(Tweens::LocalMoveY(t, y + kRise, 0.5f).SetEase(Ease::InBack))
        .AppendCallback([ref, y] {
            if (!ref) return;
            ref->SetActive(false);
            Vector3 p = ref->GetTransform().LocalPosition();
            // The next call reads the resting height from the panel's position, so the lifted
            // panel goes back to y once hidden.
            ref->GetTransform().SetLocalPosition({p.x, y, p.z});
        });
}

void GoalPanel::OnDestroy() { _sequence.Kill(); }

}  // namespace rt
