// Exporting a playing replay: every frame of its playback lands in the video, in order.
#include <filesystem>

#include "ReplayFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/video/VideoProbe.h"
#include "replay/ComponentKind.h"
#include "replay/ReplayVideoExport.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

const Color kSky{0.2f, 0.4f, 0.8f, 1};
const Color kRed{0.9f, 0.1f, 0.1f, 1};

class VideoExportTest : public ReplayFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Window::OpenHeadless(320, 180));
        ReplayFixture::SetUp();
        GameObject* eye = Child("Camera");
        eye->GetTransform().SetPosition({0, 0, -10});
        Camera& camera = eye->AddComponent<Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(1.8f);  // 50 pixels a unit at 180 pixels high
        camera.SetBackgroundColor(kSky);
        GameObject* box = Child("Box");
        auto& sprite = box->AddComponent<SpriteRenderer>();
        sprite.SetSprite(Sprite::FromImage(Image(100, 100, Color::White()), "box"));
        sprite.SetColor(kRed);
        // One second: the box crosses from x = -2 to x = 2.
        auto replay = std::make_shared<Replay>();
        replay->Curves.push_back({"Box", EngineComponentKind("Transform"), "localPosition.x", {{0, -2}, {0.5f, 0}, {1, 2}}});
        manager->SetReplay(replay);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    const fs::path dir = fs::temp_directory_path() / ("rt-export-" + std::to_string(::getpid()));
};

void ExpectNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 0.08f);
    EXPECT_NEAR(a.g, b.g, 0.08f);
    EXPECT_NEAR(a.b, b.b, 0.08f);
}

TEST_F(VideoExportTest, WritesEveryFrameOfThePlaybackUntilItEnds) {
    const std::string path = (dir / "replay.mp4").string();
    VideoSettings settings;
    settings.width = 320;
    settings.height = 180;
    manager->Play(true);
    ReplayVideoExport exporter(*manager);
    std::vector<float> progress;
    ASSERT_TRUE(exporter.Run(path, settings, [&](float p) { progress.push_back(p); }));
    // Frame 0 at time 0, then one a thirtieth of a second apart up to the end at 1 s.
    EXPECT_EQ(exporter.FramesWritten(), 31);
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(ProbeVideo(path), "h264,320,180,30/1,31");

    // The box at x = -2, 0 and 2 units: pixels 60, 160 and 260 across, 90 down.
    struct Case {
        int frame, x;
    };
    for (const Case c : {Case{0, 60}, Case{15, 160}, Case{30, 260}}) {
        SCOPED_TRACE(c.frame);
        const Image frame = VideoFrame(path, c.frame);
        ASSERT_EQ(frame.Width(), 320);
        ExpectNear(frame.GetPixel(c.x, 90), kRed);
        ExpectNear(frame.GetPixel(c.x - 40, 90), kSky);
        ExpectNear(frame.GetPixel(c.x + 40, 90), kSky);
    }
}

TEST_F(VideoExportTest, AReplayThatIsNotPlayingExportsNothing) {
    ReplayVideoExport exporter(*manager);
    EXPECT_FALSE(exporter.Run((dir / "none.mp4").string()));
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace rt::test
