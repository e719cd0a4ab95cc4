/*
 * Samples the score panel into a curve named after the _score field, and writes that field into a
 * text behind the localized label. The field serves both directions: the sampler fills it while
 * recording, and Update shows whatever it holds.
 */
#include "replay/ScoreReplayElement.h"

#include "gameplay/ScorePanel.h"
#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "replay/ComponentKind.h"
#include "replay/ReplayManager.h"

namespace rt {

RT_REGISTER_COMPONENT(ScoreReplayElement)

void ScoreReplayElement::Awake() { _scoreText = Sl::GetValue("SCORE"); }

void ScoreReplayElement::Update() {
    // The cast drops the fraction: a _score of 1499.7 shows as 1499.
    if (Text* text = _scoreReplayText.Get()) text->SetText(_scoreText + ": " + std::to_string(static_cast<int>(_score)));
}

void ScoreReplayElement::PrepareToRecord() {
    _curves.clear();
    AddCurve(std::make_shared<RecordingCurve>(
        ReplayManager::GetObjectPath(GetGameObject()), GameComponentKind(kTypeName), "_score",
        [this, life = std::weak_ptr<ObjectLife>(Life())](float& value) {
            // The sampler uses a bare this, so the life token is checked before any member is
            // touched.
            const auto alive = life.lock();
            if (!alive || !alive->alive) return false;
            const ScorePanel* panel = _scorePanel.Get();
            if (!panel) return false;
            _score = static_cast<float>(panel->Score());
            value = _score;
            return true;
        }));
}

}  // namespace rt
