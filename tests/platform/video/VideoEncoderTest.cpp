// Writing drawn frames into an MP4 that the standard tools read back with the right size, rate,
// length and pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "VideoProbe.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/video/VideoEncoder.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

const Color kSky{0.2f, 0.4f, 0.8f, 1};
const Color kRed{0.9f, 0.1f, 0.1f, 1};

// A 640 x 360 picture: a red 40-pixel square at x = 10 + 10 * frame on the sky.
Image Drawn(int frame) {
    Image img(640, 360, kSky);
    const int x0 = 10 + 10 * frame;
    for (int y = 160; y < 200; ++y)
        for (int x = x0; x < x0 + 40 && x < 640; ++x) img.SetPixel(x, y, kRed);
    return img;
}

void ExpectNear(Color a, Color b) {
    // 4:2:0 colour and lossy coding: close, not exact.
    EXPECT_NEAR(a.r, b.r, 0.08f);
    EXPECT_NEAR(a.g, b.g, 0.08f);
    EXPECT_NEAR(a.b, b.b, 0.08f);
}

class VideoEncoderTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    const fs::path dir = fs::temp_directory_path() / ("rt-video-" + std::to_string(::getpid()));
};

TEST_F(VideoEncoderTest, DrawnFramesBecomeAnH264VideoAtTheDefaultSizeAndRate) {
    const std::string path = (dir / "run.mp4").string();
    VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(path, VideoSettings{}));
    EXPECT_FALSE(fs::exists(path)) << "the file appears only when finished";
    for (int i = 0; i < 45; ++i) ASSERT_TRUE(encoder.PushFrame(Drawn(i)));
    EXPECT_EQ(encoder.FramesWritten(), 45);
    ASSERT_TRUE(encoder.Close());
    ASSERT_TRUE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    EXPECT_EQ(ProbeVideo(path), "h264,1280,720,30/1,45");
    EXPECT_EQ(Shell("ffprobe -v error -show_entries format=duration -of csv=p=0 '" + path + "'"), "1.500000");
    // Frame 30 of 45, scaled up twice: the square spans x 620..700, y 320..400.
    const Image frame = VideoFrame(path, 30);
    ASSERT_EQ(frame.Width(), 1280);
    ASSERT_EQ(frame.Height(), 720);
    ExpectNear(frame.GetPixel(660, 360), kRed);
    ExpectNear(frame.GetPixel(560, 360), kSky);
    ExpectNear(frame.GetPixel(760, 360), kSky);
    ExpectNear(frame.GetPixel(660, 200), kSky);
}

TEST_F(VideoEncoderTest, UnusableSettingsOrFilesFailWithoutLeavingAFile) {
    LogCapture log;
    VideoEncoder encoder;
    EXPECT_FALSE(encoder.PushFrame(Drawn(0)));
    struct Case {
        int width, height, fps;
    };
    for (const Case c : {Case{641, 360, 30}, Case{640, 0, 30}, Case{640, 360, 0}}) {
        VideoSettings s;
        s.width = c.width;
        s.height = c.height;
        s.fps = c.fps;
        EXPECT_FALSE(encoder.Open((dir / "bad.mp4").string(), s)) << c.width << " x " << c.height << " @ " << c.fps;
        EXPECT_FALSE(encoder.IsOpen());
    }
    EXPECT_FALSE(encoder.Open((dir / "missing" / "out.mp4").string(), VideoSettings{}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing/out.mp4"));

    // Abandoned half way: neither the video nor its temporary file stays.
    {
        VideoEncoder abandoned;
        VideoSettings small;
        small.width = 320;
        small.height = 180;
        ASSERT_TRUE(abandoned.Open((dir / "half.mp4").string(), small));
        ASSERT_TRUE(abandoned.PushFrame(Drawn(0)));
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace rt::test
