#pragma once
// The play scene's controller. Game::Instanse is set while the play scene is loaded; the ragdoll,
// vehicles and hazards reach scoring, the goal and the recorder through it and skip them without it.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"

namespace rt {

class Doll;
class Goal;
class Level;
class ReplayManager;
class ScorePanel;
class Vehicle;

class Game : public Component {
    RT_COMPONENT(Game)
public:
    static Game* Instanse;

    rt::Doll* Doll() const { return _doll; }
    rt::Vehicle* Vehicle() const { return _vehicle; }
    rt::Level* Level() const { return _level; }
    // Null in custom levels and once every goal is done.
    const rt::Goal* Goal() const { return _goal; }
    rt::ScorePanel* ScorePanel() const { return _scorePanel; }
    rt::ReplayManager* ReplayManager() const { return _replayManager; }

    Event<> StartDismount;

    // Scenes built in code (tests, tools) wire the controller's parts by hand.
    void SetScorePanel(rt::ScorePanel* panel) { _scorePanel = panel; }
    void SetReplayManager(rt::ReplayManager* manager) { _replayManager = manager; }
    void SetGoal(const rt::Goal* goal) { _goal = goal; }
    void SetVehicle(rt::Vehicle* vehicle) { _vehicle = vehicle; }
    void SetDoll(rt::Doll* doll) { _doll = doll; }

    void Awake() override;
    void OnDestroy() override;

private:
    rt::Doll* _doll = nullptr;
    rt::Vehicle* _vehicle = nullptr;
    rt::Level* _level = nullptr;
    const rt::Goal* _goal = nullptr;
    rt::ScorePanel* _scorePanel = nullptr;
    rt::ReplayManager* _replayManager = nullptr;
};

}  // namespace rt
