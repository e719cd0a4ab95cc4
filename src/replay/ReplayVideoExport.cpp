#include "replay/ReplayVideoExport.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "replay/ReplayManager.h"

namespace rt {

namespace {
// A replay that never ends (paused by a handler) must not export for ever: at most this many
// times its length, which covers a run spent wholly in slow motion (time scale 0.2).
constexpr float MAX_STRETCH = 6;
}  // namespace

ReplayVideoExport::ReplayVideoExport(ReplayManager& manager, std::function<Image()> capture)
    : _manager(&manager), _capture(std::move(capture)) {
    if (!_capture) _capture = [] { return Renderer::Get().Screenshot(); };
}

bool ReplayVideoExport::Begin(const std::string& path, const VideoSettings& settings) {
    _ended = false;
    _failed = false;
    ReplayManager* manager = _manager.Get();
    if (!manager || !manager->IsPlaying()) {
        Log::Error("Video " + path + ": no replay is playing");
        _failed = true;
        return false;
    }
    if (!_encoder.Open(path, settings)) {
        _failed = true;
        return false;
    }
    _frameLimit = static_cast<int>(manager->ReplayLength() * MAX_STRETCH * static_cast<float>(settings.fps)) + settings.fps;
    // A frame of no time: the animation writes the pose it starts from before it is drawn.
    Engine::Current().Tick(0);
    return Write();
}

bool ReplayVideoExport::Write() {
    if (_encoder.PushFrame(_capture())) return true;
    _failed = true;
    return false;
}

bool ReplayVideoExport::Step() {
    ReplayManager* manager = _manager.Get();
    if (_ended || _failed || !_encoder.IsOpen()) return false;
    if (!manager || !manager->IsPlaying()) {
        _ended = true;
        return false;
    }
    if (_encoder.FramesWritten() >= _frameLimit) {
        Log::Error("Video export: the replay did not end after " + std::to_string(_frameLimit) + " frames");
        _failed = true;
        return false;
    }
    Engine::Current().Tick(1.0f / static_cast<float>(_encoder.Settings().fps));
    return Write();
}

bool ReplayVideoExport::Finish() {
    if (_failed || !_ended) {
        _encoder.Abandon();
        return false;
    }
    return _encoder.Close();
}

bool ReplayVideoExport::Run(const std::string& path, const VideoSettings& settings,
                            const std::function<void(float)>& progress) {
    if (!Begin(path, settings)) return false;
    if (progress) progress(Progress());
    while (Step())
        if (progress) progress(Progress());
    if (progress) progress(Progress());
    return Finish();
}

float ReplayVideoExport::Progress() const {
    const ReplayManager* manager = _manager.Get();
    // The animation rewinds to 0 when it ends: a replay no longer playing is done.
    if (_ended || !manager || !manager->IsPlaying()) return 1;
    const float length = manager->ReplayLength();
    return length > 0 ? std::clamp(manager->ReplayTime() / length, 0.0f, 1.0f) : 1.0f;
}

}  // namespace rt
