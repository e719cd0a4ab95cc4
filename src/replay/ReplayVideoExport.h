#pragma once
// Writes a replay that is playing into a video: the engine is moved on 1/fps of real time at a
// time, each frame is drawn off screen and encoded, until playback ends. Slow motion stays slow,
// as in the run. It drives the engine itself, so it runs between frames (the command line, or the
// main loop a few frames at a time), never from inside a component's hook.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/render/Image.h"
#include "platform/video/VideoEncoder.h"

namespace rt {

class ReplayManager;

class ReplayVideoExport {
public:
    // Frames come from capture; by default the whole screen as drawn headless (cameras and UI).
    explicit ReplayVideoExport(ReplayManager& manager, std::function<Image()> capture = {});

    // Opens the video and writes the current picture as its first frame. False (logged) when the
    // replay is not playing or the file cannot be written.
    bool Begin(const std::string& path, const VideoSettings& settings = {});
    // Moves the engine one frame on and writes it; false once playback has ended (or on a failure).
    bool Step();
    // Finishes the file; false (no file left) when a step failed or the replay never ended.
    bool Finish();

    // Begin, every step, Finish; progress gets 0..1 after every frame.
    bool Run(const std::string& path, const VideoSettings& settings = {},
             const std::function<void(float)>& progress = {});

    // How far playback is, 0..1.
    float Progress() const;
    int FramesWritten() const { return _encoder.FramesWritten(); }

private:
    bool Write();

    Ref<ReplayManager> _manager;
    std::function<Image()> _capture;
    VideoEncoder _encoder;
    int _frameLimit = 0;
    bool _ended = false;
    bool _failed = false;
};

}  // namespace rt
