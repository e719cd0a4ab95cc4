// The replay scene as the player drives it: opening, the end, rewinding, speeds against the
// recorded slow motion, where exit leads and when saving is offered.
#include "ReplaySceneFixture.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "gameplay/Level.h"
#include "ragdoll/Doll.h"
#include "replay/ReplayManager.h"
#include "../platform/video/VideoProbe.h"
#include "replay/ReplayExport.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"

namespace rt::test {
namespace {

// Each test starts from Open(), which leaves a new scene paused on its first frame, then works it
// through the scene's methods or its buttons and runs frames to let time pass. With the default
// replay the character's x goes from 0 through 1.5 at 1 s to 3 at 2 s, so its place tells the
// replay time. The speed is read from the global time scale, which the scene sets.
class ReplaySceneTest : public ReplaySceneFixture {
protected:
    // Local, because the recorded curve drives localPosition.x.
    static float DollX(ReplayScene& scene) { return scene.Doll()->GetTransform().LocalPosition().x; }
};

TEST_F(ReplaySceneTest, OpensOnTheFirstFramePausedAtSpeedOne) {
    ReplayScene& scene = Open();
    ReplayManager& manager = *scene.ReplayManager();
    ASSERT_NE(scene.Doll(), nullptr) << "the character is rebuilt";
    EXPECT_EQ(scene.Doll()->GetGameObject().Parent(), &manager.GetGameObject());
    // The description holds a name, no value and an empty string; the number in "prop0" is the
    // index in that list, and index 1, having no value, gets no object.
    EXPECT_NE(manager.GetGameObject().FindChild("prop0"), nullptr) << "the prop on its spot";
    EXPECT_EQ(manager.GetGameObject().FindChild("prop1"), nullptr);
    EXPECT_FLOAT_EQ(manager.ReplayLength(), LENGTH);
    // Half a second of frames: with the time scale at 0 the replay time must not move.
    Frames(30);
    EXPECT_EQ(manager.ReplayTime(), 0);
    EXPECT_NEAR(DollX(scene), 0, 1e-4f);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_FALSE(scene.IsPlaying());
    EXPECT_TRUE(Obj("Canvas/Controls/Play/PlayImage").ActiveSelf());
    EXPECT_FALSE(Obj("Canvas/Controls/Play/PauseImage").ActiveSelf());
    EXPECT_EQ(Get<Text>("Canvas/Controls/Speed").GetText(), Sl::GetValue("ReplaySpeed") + "1");
    // Speed 1 is the highest of the three speeds, so there is nothing to go up to.
    EXPECT_FALSE(Get<MyButton>("Canvas/Controls/SpeedUp").IsEnabled());
    EXPECT_TRUE(Get<MyButton>("Canvas/Controls/SpeedDown").IsEnabled());
    EXPECT_EQ(Get<Text>("Canvas/Score").GetText(), Sl::GetValue("Score") + ": 1234");
    // The first event is due at 0.5 s, so resting on the first frame must send none.
    EXPECT_TRUE(listener->calls.empty());
    Shot("replay-first-frame");
}

TEST_F(ReplaySceneTest, SaveIsOfferedAndExitLeadsBackToWhereTheReplayWasOpened) {
    struct Case {
        bool fromMenu;
        bool saveOffered;
        const char* exit;
    };
    for (const Case c : {Case{false, true, "Game"}, Case{true, false, "Menu"}}) {
        SCOPED_TRACE(c.fromMenu ? "from the replays screen" : "from the play scene");
        ReplayScene& scene = Open(c.fromMenu);
        Frames(90);  // the slide-ins are over
        MyButton& save = *scene.SaveButton();
        EXPECT_EQ(save.IsEnabled(), c.saveOffered);
        // A right edge at or below 0 puts the whole button to the left of the screen.
        const float x = RectTransform::Of(save.GetGameObject()).ScreenRect().xMax();
        EXPECT_EQ(x > 0, c.saveOffered) << "a saved replay's button stays off screen";
        EXPECT_EQ(ReplayScene::ExitScene(), c.exit);
        scene.Exit();
        // Two seconds of frames for the change of scene, which need not be done when Exit returns.
        Frames(120);
        EXPECT_EQ(SceneManager::ActiveSceneName(), c.exit);
        EXPECT_FALSE(App::ReplayFromMenu()) << "leaving forgets where it came from";
        EXPECT_EQ(App::Replay(), nullptr);
    }
}

// The replay runs to its end untouched, then gets a second play command.
TEST_F(ReplaySceneTest, TheEndRestsOnTheLastFrameAndPlayStartsAgainFromZero) {
    ReplayScene& scene = Open();
    ReplayManager& manager = *scene.ReplayManager();
    scene.SetPlaying(true);
    EXPECT_EQ(Time::TimeScale(), 1);
    RunToEnd(scene);
    EXPECT_FALSE(manager.IsPlaying());
    EXPECT_FALSE(scene.IsPlaying()) << "the play picture is back";
    EXPECT_TRUE(Obj("Canvas/Controls/Play/PlayImage").ActiveSelf());
    // The time has to stop at the length itself, not a fraction of a frame past it.
    EXPECT_FLOAT_EQ(manager.ReplayTime(), LENGTH);
    EXPECT_NEAR(DollX(scene), 3, 1e-3f);
    const Slider& slider = Get<Slider>("Canvas/Slider");
    EXPECT_FLOAT_EQ(slider.MaxValue(), LENGTH);
    EXPECT_FLOAT_EQ(slider.Value(), LENGTH);
    // The listener sits on "Probe", so the "SlowMo" event sent to "Doll" does not appear among its
    // calls.
    EXPECT_EQ(listener->calls, std::vector<std::string>{"Ping"}) << "each event once going forwards";

    scene.SetPlaying(true);
    Frames(1);
    // One frame is about 0.017 s, so a time under 0.1 shows a new start; going on from the end
    // would give 2.
    EXPECT_LT(manager.ReplayTime(), 0.1f);
    EXPECT_TRUE(manager.IsPlaying());
}

TEST_F(ReplaySceneTest, HoldingBackwardsFromTheEndRunsBackToZeroWithoutEvents) {
    ReplayScene& scene = Open();
    ReplayManager& manager = *scene.ReplayManager();
    scene.SetPlaying(true);
    RunToEnd(scene);
    ASSERT_EQ(listener->calls.size(), 1u);
    // One-shot particle systems are started by hand, inactive ones included, so that going
    // backwards has something to stop.
    std::vector<ParticleSystem*> bursts;
    for (ParticleSystem* p : scene.Doll()->GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (!p->Looping()) {
            p->Play();
            bursts.push_back(p);
        }
    // Without this check an empty list would let the loop over the bursts pass with nothing
    // tested.
    ASSERT_FALSE(bursts.empty()) << "the character bleeds in bursts";

    scene.BackwardsDown();
    // At four times the speed the 2 s take about 30 frames, well within the 120 of the loop below.
    EXPECT_EQ(Time::TimeScale(), 4);
    for (ParticleSystem* p : bursts) EXPECT_FALSE(p->IsPlaying());
    float last = manager.ReplayTime();
    bool backwards = true;
    for (int i = 0; i < 120 && manager.ReplayTime() > 0; ++i) {
        Frames(1);
        // Equal times are allowed; one step forwards anywhere turns the flag false for good.
        backwards = backwards && manager.ReplayTime() <= last;
        last = manager.ReplayTime();
    }
    EXPECT_TRUE(backwards);
    EXPECT_EQ(manager.ReplayTime(), 0);
    EXPECT_EQ(listener->calls.size(), 1u) << "no event going backwards";

    scene.BackwardsUp();
    // The replay had stopped at its end before the button was held, so letting go returns to a
    // standstill.
    EXPECT_EQ(Time::TimeScale(), 0) << "paused again, as it was";
    // Left off, the next play forwards would send no events.
    EXPECT_TRUE(manager.IsEventsEnabled);
    Frames(1);
    EXPECT_NEAR(DollX(scene), 0, 1e-3f) << "resting on the first frame";
}

// Index 2 is speed 1, where the slow motion takes the scale from 1 to 0.2. At index 1 the scale
// must stay at 0.5. At index 0 the chosen speed is itself 0.2, so the scale alone proves nothing
// there; what tells is that it is still 0.2 half a second later instead of climbing back.
TEST_F(ReplaySceneTest, SlowMotionPlaysOnlyAtTheRecordedSpeed) {
    App::UserData().SlowMo.SetAndSave(true);
    struct Case {
        int speedIndex;
        float scaleAfterSlowMo;
        const char* speedText;
    };
    for (const Case c : {Case{0, 0.2f, "0.2"}, Case{1, 0.5f, "0.5"}, Case{2, 0.2f, "1"}}) {
        SCOPED_TRACE(c.speedIndex);
        ReplayScene& scene = Open();
        scene.SetSpeedIndex(c.speedIndex);
        EXPECT_EQ(Get<Text>("Canvas/Controls/Speed").GetText(), Sl::GetValue("ReplaySpeed") + c.speedText);
        scene.SetPlaying(true);
        // Up to just past the slow motion at 1 s of replay time.
        for (int i = 0; i < 600 && scene.ReplayManager()->ReplayTime() < 1.02f; ++i) Frames(1);
        // At speed 0.2 reaching 1.02 s takes about 306 frames, so the limit of 600 is enough for
        // the slowest case.
        EXPECT_NEAR(Time::TimeScale(), c.scaleAfterSlowMo, 0.02f);
        // Index 2 is left out because its scale is on the way back from the slow motion by then.
        if (c.speedIndex != 2) {
            Frames(30);
            EXPECT_FLOAT_EQ(Time::TimeScale(), scene.Speed()) << "the chosen speed holds";
        }
    }
}

TEST_F(ReplaySceneTest, TheExportButtonWritesTheWholeReplayIntoTheVideosFolder) {
    ReplayScene& scene = Open();
    Frames(60);
    PointerEventData click;
    // The click goes to the button's own handler, so its link to the export is tested too.
    Get<MyButton>("Canvas/Export").OnPointerClick(click);
    EXPECT_TRUE(scene.IsExporting());
    EXPECT_TRUE(Obj("Canvas/ExportPanel").ActiveSelf()) << "the progress bar is up";
    // Finishes the export within this call, with no engine frames run by the test.
    ReplayExport::RunToEnd();
    EXPECT_FALSE(scene.IsExporting());
    // Comparing with a filled optional tells success from both a failure and no result.
    EXPECT_EQ(scene.LastExportResult(), std::optional<bool>(true));
    const std::string video = folder + "/Videos/Replay 1.mp4";
    // Two seconds, and one of them at the slow motion's fifth of the speed and its way back.
    const std::string probe = ProbeVideo(video);
    EXPECT_EQ(probe.substr(0, probe.rfind(',')), "h264,1280,720,30/1");
    // The last field is the number of frames. Two seconds at 30 a second would make about 60, so
    // more than 61 shows that the slow motion lengthened the video.
    EXPECT_GT(std::stoi(probe.substr(probe.rfind(',') + 1)), 61);
    EXPECT_FALSE(Obj("Canvas/ExportPanel").ActiveSelf());
    EXPECT_FALSE(scene.IsPlaying()) << "resting on the last frame";
    EXPECT_EQ(listener->calls, std::vector<std::string>{"Ping"});
    Frames(40);
    ASSERT_TRUE(MessageBox::IsShowing());
    // The box that follows the export is closed before the button is clicked again.
    MessageBox::Instance()->PressOk();
    Frames(40);
    Get<MyButton>("Canvas/Export").OnPointerClick(click);
    ReplayExport::RunToEnd();
    EXPECT_TRUE(std::filesystem::exists(folder + "/Videos/Replay 2.mp4")) << "a second export takes the next name";
}

// The description still names "Simple Stairs", so the name "CustomHill" shows that the level
// carried by the replay is the one built.
TEST_F(ReplaySceneTest, AReplayOfACustomLevelBuildsTheLevelItCarries) {
    auto replay = Slide();
    CustomLevel level("Hill");
    level.LevelItemsInfo.emplace_back("Block", 0, true, CustomVector3(4, 2, 0), CustomVector3(0, 0, 0), CustomVector3(1, 1, 1));
    level.IsValid = true;
    // Put into the replay before Open, which builds the scene from it.
    replay->CustomLevel = level;
    ReplayScene& scene = Open(false, replay);
    const Level* built = scene.ReplayManager()->GetGameObject().GetComponentInChildren<Level>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Name(), "CustomHill");
    EXPECT_EQ(built->GetGameObject().Parent(), &scene.ReplayManager()->GetGameObject()) << "under the recorded root";
    EXPECT_GT(built->GetGameObject().Children().size(), 0u) << "with its item";
}

TEST_F(ReplaySceneTest, WithoutAReplayTheSceneIsEmptyAndCommandsAreRefused) {
    // Capturing starts before the scene opens, so warnings from the opening count as well.
    LogCapture log;
    ReplayScene& scene = Open(true, nullptr);
    EXPECT_EQ(scene.Doll(), nullptr);
    // The commands have to be harmless without a replay; the warning is looked for after them.
    scene.SetPlaying(true);
    scene.BackwardsDown();
    scene.BackwardsUp();
    Frames(10);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Replay is not setted"));
    // With nothing to save the button's whole object is off, not merely disabled.
    EXPECT_FALSE(scene.SaveButton()->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace rt::test
