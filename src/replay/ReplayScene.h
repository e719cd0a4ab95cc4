#pragma once
// The replay scene's controller: rebuilds the run's set-up from App.ReplayData under the scene's
// root, hands App.Replay to the manager there and drives it from the controls (play and pause,
// hold to rewind or fast-forward, three speeds, hide, save, export, exit).
//
// Index: set-up (ReplayScene.cpp) · controls and playback · save and export (ReplaySceneSave.cpp).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/video/VideoEncoder.h"

namespace rt {

class CameraFollow;
class Doll;
class MyButton;
class ParticleSystem;
class ReplayManager;
class ReplayVideoExport;
class Slider;
class Text;
class UiImage;

class ReplayScene : public Component {
    RT_COMPONENT(ReplayScene)
public:
    static ReplayScene* Instanse;

    ReplayScene();
    ~ReplayScene() override;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int SpeedIndex() const { return _speedIndex; }
    void SetSpeedIndex(int index);
    float Speed() const;
    bool IsPlaying() const { return _playing; }
    void SetPlaying(bool playing);
    void SaveDialog();
    void StopParticles();

    // The hold buttons, as the buttons and the keys call them.
    void BackwardsDown();
    void BackwardsUp();
    void ForwardsDown();
    void ForwardsUp();
    void ShowHide();
    void Exit();
    // Writes the replay into the data folder's "Videos" folder under a free name.
    void ExportVideo();
    // Starts writing the whole replay, from its start, into path; the frames are written between
    // the game's frames (ReplayExport). False when it cannot start.
    bool ExportVideo(const std::string& path, const VideoSettings& settings);
    bool IsExporting() const { return _export != nullptr; }
    // Whether the last export finished with a whole file; none before the first ends.
    std::optional<bool> LastExportResult() const { return _lastExport; }

    rt::Doll* Doll() const { return _doll; }
    rt::ReplayManager* ReplayManager() const { return _replayManager.Get(); }
    MyButton* SaveButton() const { return _saveButton.Get(); }
    bool IsReady() const { return _started; }
    // Where exit leads: the menu when the replay was opened there, else the play scene.
    static std::string ExitScene();

private:
    void Build();
    GameObject* CreateUnder(const std::string& path);
    Routine StartUp();
    void WireControls();
    void HandleKeys();
    void ForbidSlowMo();
    void RestoreAfterScrub();
    Routine Rewind();
    void UpdateExport();
    void FinishExport(bool ok);
    void ShowSaveDialog();

    std::vector<float> _speeds{0.2f, 0.5f, 1.0f};
    int _defaultSpeedIndex = 2;
    int _speedIndex = 2;
    bool _playing = false;
    bool _controlsVisible = true;
    Vector3 _controlsPosition;
    bool _recording = false;
    bool _started = false;
    std::vector<Ref<ParticleSystem>> _particles;
    rt::Doll* _doll = nullptr;
    RoutineHandle _rewind;
    std::unique_ptr<ReplayVideoExport> _export;
    std::string _exportPath;
    VideoSettings _exportSettings;
    std::optional<bool> _lastExport;

    Ref<rt::ReplayManager> _replayManager;
    Ref<CameraFollow> _cameraFollow;
    Ref<GameObject> _floor;
    Ref<Text> _scoreText;
    Ref<GameObject> _controls;
    Ref<MyButton> _showHideButton, _exitButton, _playButton, _backwardsButton, _forwardsButton, _speedDownButton,
        _speedUpButton, _saveButton, _exportButton;
    Ref<GameObject> _playImage, _pauseImage;
    Ref<Slider> _slider;
    Ref<Text> _timescaleText;
    Ref<GameObject> _exportPanel;
    Ref<Slider> _exportProgress;
};

}  // namespace rt
