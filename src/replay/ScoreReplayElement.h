#pragma once
// Records the running score, and in a replay shows the replayed value in its text as "SCORE: n".
#include <string>

#include "gameplay/ScorePanel.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "replay/BaseReplayElement.h"

namespace rt {

class ScoreReplayElement : public BaseReplayElement {
    RT_COMPONENT(ScoreReplayElement)
public:
    void Fields(FieldVisitor& v) override {
        v("_scorePanel", _scorePanel);
        v("_score", _score);
        v("_scoreReplayText", _scoreReplayText);
    }
    void Awake() override;
    void Update() override;
    void PrepareToRecord() override;

    float Score() const { return _score; }

private:
    Ref<ScorePanel> _scorePanel;
    float _score = 0;  // sampled while recording, written by the replay
    std::string _scoreText;
    Ref<Text> _scoreReplayText;
};

}  // namespace rt
