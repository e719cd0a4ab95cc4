// The replay scene's save flow and its video export.
#include "app/App.h"
#include "app/CorrectName.h"
#include "camera/CameraFollow.h"
#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"
#include "platform/ui/Slider.h"
#include "replay/ReplayExport.h"
#include "replay/ReplayManager.h"
#include "replay/ReplayScene.h"
#include "replay/ReplayVideoExport.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"

namespace rt {

namespace {

// Shows an OK box and, once it has closed, runs then.
void Tell(const std::string& text, std::function<void()> then = nullptr) {
    MessageBoxConfig config;
    // The callback ignores how the box was closed, so the follow-up runs after any dismissal.
    // Without one the config keeps its defaults.
    if (then) config.SetOnHideEndAction([then](bool, const std::string&) { then(); });
    MessageBox::Show(text, config);
}

// "Replay 1.mp4", "Replay 2.mp4", ...: the first that is not there yet.
std::string FreeVideoPath(const std::string& folder) {
    // Counting starts at 1 on each call, so a gap is filled first: with "Replay 1.mp4" and "Replay
    // 3.mp4" present the result is "Replay 2.mp4".
    for (int i = 1;; ++i) {
        const std::string path = folder + "/Replay " + std::to_string(i) + ".mp4";
        if (!FileExists(path)) return path;
    }
}

}  // namespace

void ReplayScene::SaveDialog() {
    // Does nothing when there is no replay to save, while another box is open or while an export
    // runs.
    if (!App::Replay() || MessageBox::IsShowing() || IsExporting()) return;
    ShowSaveDialog();
}

void ReplayScene::ShowSaveDialog() {
    // The box closes long after this function has returned, so its callback holds a Ref and tests
    // it before touching the scene.
    Ref<ReplayScene> self = this;
    MessageBoxConfig config;
    config.SetInputField(true).SetCancelButton(true).SetOnHideEndAction([self](bool ok, const std::string& input) {
        if (!ok || !self) return;
        // Goes straight to ShowSaveDialog, past the checks in SaveDialog, and opens a new input
        // box. It is passed to Tell so that it runs once the message has closed.
        const auto again = [self] {
            if (self) self->ShowSaveDialog();
        };
        const std::string name = CorrectName(input);
        if (name.empty()) {
            Tell(Sl::GetValue("ReplayEmptyDialog"), again);
            return;
        }
        // An existing replay is never overwritten.
        if (ReplayManager::CheckReplayExist(name)) {
            Tell(FormatText(Sl::GetValue("ReplayExistsDialog"), {name}), again);
            return;
        }
        // The replay is looked up again because the box may have stayed open for many frames. A
        // null description is allowed: SaveReplay then writes the replay file alone.
        if (!App::Replay() || !ReplayManager::SaveReplay(name, *App::Replay(), App::ReplayData().get())) {
            Tell(Sl::GetValue("NotEnoughMemoryDialog"));
            return;
        }
        // The list in memory is kept in step with the disk here, so the replays screen can show
        // the new entry without reading the folder again. It has to be sorted again after the
        // addition.
        App::AddReplayData(name, App::ReplayData() ? *App::ReplayData() : DismountData{});
        App::SortReplaysData();
        // Reached only after a successful save. The returns above leave the button enabled, so the
        // player can try again.
        if (MyButton* save = self->SaveButton()) {
            save->SetIsEnabled(false);
            App::TweenToLeft(save->GetGameObject());
        }
    });
    MessageBox::Show(Sl::GetValue("SaveReplayDialog"), config);
}

// ---------------------------------------------------------------------------------------------
// Video export

void ReplayScene::ExportVideo() {
    if (IsExporting() || MessageBox::IsShowing()) return;
    const std::string folder = DataFolder::Path() + "/Videos";
    if (!CreateFolder(folder)) {
        Tell(Sl::GetValue("NotEnoughMemoryDialog"));
        return;
    }
    ExportVideo(FreeVideoPath(folder), VideoSettings{});
}

// Puts playback at the start, builds the exporter and queues a step function. True means only that
// the export was queued: the file is opened later by Begin, and a failure there is reported
// through FinishExport and LastExportResult.
bool ReplayScene::ExportVideo(const std::string& path, const VideoSettings& settings) {
    if (IsExporting() || !_replayManager || !_replayManager->Replay()) return false;
    Camera* camera = _cameraFollow ? _cameraFollow->Camera() : nullptr;
    if (!camera) return false;
    _exportPath = path;
    _exportSettings = settings;
    // The video shows the run as it was: from the start, at normal speed, slow motion included.
    StopAllRoutines();
    _replayManager->IsEventsEnabled = true;
    // With the header's values, index 2 of {0.2, 0.5, 1.0} gives speed 1.0.
    SetSpeedIndex(_defaultSpeedIndex);
    // Playback has to be running before the queued function calls Begin, which refuses a manager
    // that is not playing.
    _replayManager->Play(true);
    StopParticles();
    SetPlaying(true);
    Ref<Camera> eye = camera;
    // The camera's picture only: the controls and the progress bar stay out of the video.
    _export = std::make_unique<ReplayVideoExport>(*_replayManager, [eye, settings] {
        // Tested for each frame, since the camera could be destroyed while the export is under
        // way.
        return eye ? Renderer::Get().CaptureCamera(*eye, settings.width, settings.height) : Image();
    });
    if (_exportPanel) _exportPanel->SetActive(true);
    if (_exportProgress) _exportProgress->SetValueWithoutNotify(0);
    Ref<ReplayScene> self = this;
    // Returning true asks for another call and false ends the job. The first call runs Begin,
    // which writes the opening frame; each later call runs Step, which writes one more. When Step
    // returns false, because the replay ended or something failed, Finish decides whether the file
    // is whole.
    ReplayExport::Request([self, started = false]() mutable {
        if (!self || !self->_export) return false;
        if (!started) {
            started = true;
            if (self->_export->Begin(self->_exportPath, self->_exportSettings)) return true;
            self->FinishExport(false);
            return false;
        }
        if (self->_export->Step()) return true;
        // Finish runs before FinishExport is entered, which matters because FinishExport destroys
        // _export.
        self->FinishExport(self->_export->Finish());
        return false;
    });
    return true;
}

void ReplayScene::UpdateExport() {
    // The silent setters keep these display updates away from the sliders' change handlers. The
    // progress bar takes a fraction from 0 to 1, the replay slider a replay time.
    if (_exportProgress && _export) _exportProgress->SetValueWithoutNotify(_export->Progress());
    if (_slider && _replayManager) _slider->SetValueWithoutNotify(_replayManager->ReplayTime());
}

void ReplayScene::FinishExport(bool ok) {
    // Dropping the exporter first makes IsExporting false before the message appears, so a new
    // export or save is possible once it is closed.
    _export.reset();
    _lastExport = ok;
    if (_exportPanel) _exportPanel->SetActive(false);
    SetPlaying(false);
    if (ok) {
        Log::Info("EXPORT VIDEO " + _exportPath);
        Tell(FormatText(Sl::GetValue("VideoSavedDialog"), {_exportPath}));
    } else {
        Log::Error("Video export failed: " + _exportPath);
        Tell(Sl::GetValue("NotEnoughMemoryDialog"));
    }
}

}  // namespace rt
