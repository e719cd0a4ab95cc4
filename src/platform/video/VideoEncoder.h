#pragma once
// Writes drawn frames into an H.264 video in an MP4 file. Frames of any size are scaled to the
// video's. The file appears under its name only when Close() succeeds; until then it is written
// beside it as name + ".tmp", so a failed or abandoned export leaves no half video.
#include <memory>
#include <string>

namespace rt {

class Image;

struct VideoSettings {
    int width = 1280;
    int height = 720;
    int fps = 30;
    // Encoder threads; 0 lets the encoder choose.
    int threads = 0;
    // Speed against size: x264's presets, "ultrafast" to "veryslow".
    std::string preset = "veryfast";
    // Constant quality, 0 (lossless) to 51; 23 is the encoder's default.
    int quality = 23;
};

class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // False (logged) when the settings are unusable or the file cannot be created.
    bool Open(const std::string& path, const VideoSettings& settings);
    // One frame, shown for 1/fps seconds. False (logged) when not open or encoding fails.
    bool PushFrame(const Image& frame);
    // Flushes the encoder and finishes the file; false (logged, file removed) on failure.
    bool Close();
    // Stops without finishing: the unfinished file is removed.
    void Abandon();
    bool IsOpen() const;
    int FramesWritten() const;
    const VideoSettings& Settings() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace rt
