/*
 * Takes in scoring events and updates the subtotal, the total, the captions and the best score, in
 * that order. A labelled award may also get a line that fades in and out and then removes itself.
 * The same event feeds the stored progress of the current goal if that goal counts points.
 */
#include "gameplay/ScorePanel.h"

#include <algorithm>

#include "app/App.h"
#include "gameplay/Game.h"
#include "gameplay/goals/Goal.h"
#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace rt {

RT_REGISTER_COMPONENT(ScorePanel)

void ScorePanel::Fields(FieldVisitor& v) {
    v("_mainText", _mainText);
    v("_bestScoreText", _bestScoreText);
    v("_elementTemplate", _elementTemplate);
    v("_elementsParent", _elementsParent);
    v("_elementFadeInTime", _elementFadeInTime);
    v("_elementDuration", _elementDuration);
    v("_elementFadeOutTime", _elementFadeOutTime);
    v("_score", _score);
}

void ScorePanel::Awake() {
    _scoreText = Sl::GetValue("SCORE");
    _scores.fill(0);
}

void ScorePanel::AddScore(int amount, ScoreType type, const std::string& desc, bool withElement) {
    // A disabled panel also leaves the goal's progress untouched.
    if (_isDisabled) return;
    int& sub = _scores[static_cast<int>(type)];
    // Total and subtotal are each held at 0 or above on their own, so they needn't add up: taking
    // 50 from a subtotal of 30 and a total of 100 leaves 0 and 50.
    sub = std::max(0, sub + amount);
    _score = std::max(0, _score + amount);
    ShowScore();
    if (_bestScore < _score) SetBestScore(_score);
    if (withElement && !desc.empty()) ShowElement(amount, desc);
    // Goal progress takes the amount as reported, before the clamping above.
    const Game* game = Game::Instanse;
    const Goal* goal = game ? game->Goal() : nullptr;
    if (!goal) return;
    // The vehicle is checked at each award, so points count for such a goal only while the game
    // has none.
    const bool counts = goal->Type() == GoalType::Score ||
                        (goal->Type() == GoalType::ScoreWithoutVehicle && !game->Vehicle());
    if (counts) {
        auto& value = App::UserData().GoalValue;
        value.Set(value.Value() + static_cast<float>(amount));
    }
}

void ScorePanel::SetBestScore(int bestScore) {
    _bestScore = bestScore;
    if (_bestScoreText) _bestScoreText->SetText(Sl::GetValue("BEST") + ": " + std::to_string(bestScore));
}

void ScorePanel::ClearScore() {
    _score = 0;
    ShowScore();
}

void ScorePanel::ShowElement(int amount, const std::string& desc) {
    if (!_elementTemplate || !_elementsParent) return;
    GameObject* line = Instantiate(*_elementTemplate, _elementsParent.Get());
    if (!line) return;
    line->SetActive(true);
    Text* text = line->GetComponentInChildren<Text>();
    if (!text) {
        Destroy(line);
        return;
    }
    // Only the plus sign is added by hand; a negative number brings its own minus.
    text->SetText((amount >= 0 ? "+" : "") + std::to_string(amount) + " " + desc);
    const Color c = text->GetColor();
    // Starts invisible; the template's own alpha, kept in c, is what the line fades in to.
    text->SetColor({c.r, c.g, c.b, 0});
    Ref<GameObject> ref(line);
    Sequence s = Sequence::Create();
    s.Append(UiTweens::Fade(*text, c.a, _elementFadeInTime).SetEase(Ease::Linear))
        .AppendInterval(_elementDuration)
        .Append(UiTweens::Fade(*text, 0, _elementFadeOutTime).SetEase(Ease::Linear))
        .AppendCallback([ref] {
            // The line may be gone before its sequence ends, so the reference is checked first.
            if (ref) Destroy(ref.Get());
        });
}

void ScorePanel::ShowScore() {
    if (_mainText) _mainText->SetText(_scoreText + ": " + std::to_string(_score));
}

}  // namespace rt
