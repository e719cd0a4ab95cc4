#pragma once
// The play scene's controller. Game::Instanse is set while the play scene is loaded; the ragdoll,
// vehicles and hazards reach scoring, the goal and the recorder through it and skip them without it.
//
// Where it is written: selections, set-up, start of a run and leaving the scene in Game.cpp; the
// controls and keys in GameControls.cpp; poses, props mode, shop choices, manual mode, tip and
// pause in GameChoices.cpp; the end of a run in GameEnd.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/RunResults.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "ui/WindowType.h"

namespace rt {

class AudioClip;
class AudioSource;
class CameraFollow;
class Doll;
class DollPose;
class DynamicText;
class EndScreen;
class FreeCoinsWindow;
class Goal;
class GoalPanel;
class Indicator;
class Level;
class MyButton;
class PowerBar;
class PropPlaceholder;
class ReplayManager;
class ScorePanel;
class ScrollElement;
class ShopWindow;
class SpriteRenderer;
class Text;
class Vehicle;

class Game : public Component {
    RT_COMPONENT(Game)
public:
    static Game* Instanse;

    // Out of line: the members refer to types this header only names.
    Game();
    ~Game() override;

    rt::Doll* Doll() const { return _doll; }
    rt::Vehicle* Vehicle() const { return _vehicle; }
    rt::Level* Level() const { return _level; }
    // Null in custom levels and once every goal is done.
    const rt::Goal* Goal() const { return _goal; }
    rt::ScorePanel* ScorePanel() const { return _scorePanel.Get(); }
    rt::ReplayManager* ReplayManager() const { return _replayManager.Get(); }
    rt::CameraFollow* CameraFollow() const { return _cameraFollow.Get(); }
    rt::ShopWindow* ShopWindow() const { return _window.Get(); }
    rt::PowerBar* PowerBar() const { return _powerBar.Get(); }

    Event<> StartDismount;
    // After the results of a completed run are handed to the end screen.
    Event<> RunCompleted;

    // Scenes built in code (tests, tools) wire the controller's parts by hand.
    void SetScorePanel(rt::ScorePanel* panel);
    void SetReplayManager(rt::ReplayManager* manager);
    void SetGoal(const rt::Goal* goal) { _goal = goal; }
    void SetVehicle(rt::Vehicle* vehicle) { _vehicle = vehicle; }
    void SetDoll(rt::Doll* doll) { _doll = doll; }

    // The coin counter's target; writing animates it and stores the coins at once.
    int Coins() const;
    void SetCoins(int coins);

    // Selections kept across reloads of the play scene.
    static const std::string& DollName() { return _dollName; }
    static void SetDollName(std::string name) { _dollName = std::move(name); }
    static int PoseIndex() { return _poseIndex; }
    static void SetPoseIndex(int index) { _poseIndex = index; }
    static const std::string& VehicleName() { return _vehicleName; }
    // "None" or empty: no vehicle.
    static void SetVehicleName(std::string name) { _vehicleName = name == "None" ? std::string() : std::move(name); }
    static const std::optional<std::vector<std::string>>& PropNames() { return _propNames; }
    static void SetPropNames(std::optional<std::vector<std::string>> names) { _propNames = std::move(names); }
    static bool IsManualMode() { return _isManualMode; }
    static void SetManualMode(bool manual) { _isManualMode = manual; }
    // Leaving for the menu: everything but the character.
    static void ClearSelections();
    // A fixed seed for every following play scene instead of the clock (headless runs, tests).
    static void SetSeed(std::optional<uint32_t> seed) { _seed = seed; }

    void StartSimulation(float powerRange);
    void PrevPose();
    void NextPose();
    int PoseCount() const;
    void OnPropPlaceholderClick(PropPlaceholder& spot);
    void WindowOnElementClick(WindowType windowType, ScrollElement& element);
    void SelectWindowElement(WindowType windowType, const std::string& name);
    void ChangeManualMode();
    void ShowTip();
    void HideTip();
    void DollOnMoveStart();
    void DollOnMoveEnd();
    void DollOnBreakHolders();
    void CompleteGoal();
    bool IsPropsMode() const { return _propsMode; }
    bool IsCompleted() const { return _completed; }
    bool IsRunStarted() const;

    // What the finished run did, for the end screen, the statistics and the headless runner.
    RunResults CollectResults() const;
    int GoalIndexBefore() const { return _goalIndexBefore; }
    bool GoalReached() const { return _goalReached; }
    int CoinsEarned() const;

    // The controls, as the buttons and the keys call them.
    void PlayDown();
    void PlayEnter();
    void PlayExit();
    void PlayClick();
    void EjectDown();
    void GasDown();
    void GasUp();
    void BrakeDown();
    void BrakeUp();
    // The vehicle's throttle in manual mode: +1 gas, 0 coast, -1 brake.
    void SetDismountPower(float power);
    void PauseClick();
    void ReloadScene();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine SetUp();
    Routine BringInUi();
    void WireControls();
    void AttachDoll();
    void DetachDoll();
    GameObject* CreateUnder(const std::string& path);
    void CreateProp(int index, const std::string& name);
    void SetPose();
    const std::vector<DollPose*>& CurrentPoses() const;
    void EnterPropsMode();
    void LeavePropsMode();
    void StopPowerBar();
    void SwingPowerBar();
    void OnModeClick();
    void BuyManualMode();
    void ShowModeIcons();
    void RefreshBadges();
    void OpenFreeCoins();
    void HandleKeys();
    void SlideSelectionButtons(bool in, bool withDelay);
    void KillSelectionSlides();

    // End of a run (GameEnd.cpp).
    Routine EndCountDown(int amount);
    void CompleteRun();
    Routine ShowResults();
    void StoreStatistics(const RunResults& run, int score);
    void HandOverReplay(int score);
    Routine FireWorks();

    static std::string _dollName;
    static int _poseIndex;
    static std::string _vehicleName;
    static std::optional<std::vector<std::string>> _propNames;
    static bool _isManualMode;
    static float _lastTime;
    static std::optional<uint32_t> _seed;

    std::vector<DollPose*> _poses;
    bool _propsMode = false;
    PropPlaceholder* _propPlaceholder = nullptr;
    std::vector<Ref<GameObject>> _props;
    bool _completed = false;
    bool _isManualModeOpened = false;
    bool _setUpDone = false;
    bool _isHub = false;
    bool _playHeld = false;
    bool _pauseOpen = false;
    RoutineHandle _countdown;
    Vector3 _countdownScale{1, 1, 1};
    float _tipAlpha = 1;
    float _pausedTimeScale = 1;
    int _goalIndexBefore = 0;
    bool _goalReached = false;
    rt::Doll* _doll = nullptr;
    rt::Vehicle* _vehicle = nullptr;
    rt::Level* _level = nullptr;
    const rt::Goal* _goal = nullptr;
    AudioSource* _audioSource = nullptr;

    Ref<rt::CameraFollow> _cameraFollow;
    Ref<rt::ReplayManager> _replayManager;
    Ref<rt::ScorePanel> _scorePanel;
    Ref<DynamicText> _coins;
    Ref<GoalPanel> _goalPanel;
    Ref<EndScreen> _endScreen;
    Ref<rt::ShopWindow> _window;
    Ref<FreeCoinsWindow> _freeCoinsWindow;
    Ref<Indicator> _vehiclesIndicator, _propsIndicator, _dollsIndicator;
    Ref<GameObject> _floor;
    Ref<Text> _tip;
    Ref<rt::PowerBar> _powerBar;
    Ref<MyButton> _playButton, _ejectButton, _prevPoseButton, _nextPoseButton, _dollsButton, _propsButton,
        _vehiclesButton, _modeButton, _gasButton, _brakeButton, _freeCoinsButton, _pauseButton, _replayButton;
    Ref<GameObject> _propsTitle, _autoIcon, _manualIcon, _lockIcon;
    Ref<Text> _countdownText;
    Ref<SpriteRenderer> _overlay;
    AssetRef<AudioClip> _fireworksSound;
    Ref<GameObject> _parallaxBack;  // the silhouettes behind the level, spread once the scene is set up
};

}  // namespace rt
