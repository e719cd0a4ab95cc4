#pragma once
// The running score of a run: one total, a subtotal per kind and the level's best, shown as
// captions with numbers. Every scoring event of the ragdoll, the vehicle and the hazards reports here.
#include <array>
#include <string>

#include "gameplay/ScoreType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace rt {

class Text;

constexpr int SCORE_TYPE_COUNT = 6;

class ScorePanel : public Component {
    RT_COMPONENT(ScorePanel)
public:
    using ScoreMap = std::array<int, SCORE_TYPE_COUNT>;

    // desc labels the points ("air x2"); withElement asks for a floating label. The accrual
    // uses neither.
    virtual void AddScore(int amount, ScoreType type, const std::string& desc, bool withElement);
    void SetBestScore(int bestScore);
    // Total back to 0; subtotals stay (each scene starts a fresh panel).
    void ClearScore();

    int Score() const { return _score; }
    int BestScore() const { return _bestScore; }
    const ScoreMap& Scores() const { return _scores; }
    int Scores(ScoreType type) const { return _scores[static_cast<int>(type)]; }
    bool IsDisabled() const { return _isDisabled; }
    void SetIsDisabled(bool disabled) { _isDisabled = disabled; }

    void Fields(FieldVisitor& v) override;
    void Awake() override;

private:
    void ShowScore();
    // A short-lived line under the panel for a labelled award ("+200 air x2").
    void ShowElement(int amount, const std::string& desc);

    int _score = 0;
    int _bestScore = 0;
    ScoreMap _scores{};
    bool _isDisabled = false;
    std::string _scoreText;
    Ref<Text> _mainText;
    Ref<Text> _bestScoreText;
    Ref<GameObject> _elementTemplate;
    Ref<GameObject> _elementsParent;
    float _elementFadeInTime = 0.25f;
    float _elementDuration = 0.5f;
    float _elementFadeOutTime = 0.5f;
};

}  // namespace rt
