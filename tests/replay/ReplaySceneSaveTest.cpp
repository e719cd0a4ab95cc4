// Saving from the replay scene: the name dialog and its refusals, a failed write, and a whole run
// recorded in the play scene, stored, read back after a restart and replayed to its final pose.
#include <filesystem>
#include <fstream>

#include "ReplaySceneFixture.h"
#include "gameplay/Game.h"
#include "gameplay/PowerBar.h"
#include "localization/FormatText.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPart.h"
#include "replay/ReplayManager.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

// Each test drives the save flow through the message box on screen: a helper finds the box's parts
// by child path, presses a button, then runs frames so that the next box is up before its text is
// read. What came of it is read from the files in the scratch folder, from App's list of replays
// and from the save button.
class ReplaySceneSaveTest : public ReplaySceneFixture {
protected:
    static MessageBox& Box() { return *MessageBox::Instance(); }
    static std::string BoxText() {
        return Box().GetGameObject().FindChild("Window/Text")->GetComponent<Text>()->GetText();
    }
    // 45 frames of 1/60 s give the box 0.75 s to come up or go away.
    void Settle() { Frames(45); }
    // Answers the name dialog that is up.
    void Answer(const std::string& name) {
        // A failed ASSERT here leaves just this helper; the test that called it goes on.
        ASSERT_TRUE(MessageBox::IsShowing());
        ASSERT_EQ(BoxText(), Sl::GetValue("SaveReplayDialog"));
        Box().GetGameObject().FindChild("Window/Input")->GetComponent<InputField>()->SetText(name);
        Box().PressOk();
        Settle();
    }
    void Ok() {
        Box().PressOk();
        Settle();
    }
};

// One scene takes three answers in turn: an empty name, a new name and a taken name.
TEST_F(ReplaySceneSaveTest, TheNameDialogRefusesEmptyAndTakenNamesAndSavesOnce) {
    ReplayScene& scene = Open();
    Frames(60);
    scene.SaveDialog();
    Settle();
    Answer("");
    EXPECT_EQ(BoxText(), Sl::GetValue("ReplayEmptyDialog"));
    Ok();
    // SaveDialog is not called again: after the empty name is refused, the name dialog has to be
    // back by itself, which Answer checks first.
    Answer("My Run 2!");
    EXPECT_FALSE(MessageBox::IsShowing());
    // The "!" is dropped from the typed name, so the files, the list entry and the later load go
    // by "My Run 2".
    EXPECT_TRUE(fs::exists(folder + "/My Run 2.rpl"));
    EXPECT_TRUE(fs::exists(folder + "/My Run 2.add"));
    // The save itself has to add the list entry, since nothing here reads the folder again.
    const DismountData* listed = FindValue(App::ReplaysData(), std::string("My Run 2"));
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->Score, 1234);
    EXPECT_FALSE(scene.SaveButton()->IsEnabled()) << "a saved replay is not saved again";
    const auto stored = ReplayManager::LoadReplay("My Run 2");
    // Two checks: the load succeeded, and it found a replay. A missing file also counts as
    // success, with a null value.
    ASSERT_TRUE(stored && stored.Value());
    EXPECT_EQ(*stored.Value(), *App::Replay());

    // Calling the scene directly gets round the disabled button, so the taken name can be tried.
    scene.SaveDialog();
    Settle();
    Answer("My Run 2");
    EXPECT_EQ(BoxText(), FormatText(Sl::GetValue("ReplayExistsDialog"), {"My Run 2"}));
    Ok();
    EXPECT_EQ(BoxText(), Sl::GetValue("SaveReplayDialog")) << "asked again";
    Box().PressCancel();
    Settle();
    EXPECT_FALSE(MessageBox::IsShowing());
    // The refused second save must not have added another entry.
    EXPECT_EQ(App::ReplaysData().size(), 1u);
}

TEST_F(ReplaySceneSaveTest, AFailedWriteSaysSoAndKeepsTheSaveButton) {
    ReplayScene& scene = Open();
    Frames(60);
    // The data folder's path runs through a file: nothing can be written there.
    std::ofstream(folder + "/blocker") << "x";
    // Redirected after the scene is open, so that the opening is not affected by the unusable
    // path.
    DataFolder::Override(folder + "/blocker/data");
    scene.SaveDialog();
    Settle();
    Answer("Lost");
    EXPECT_EQ(BoxText(), Sl::GetValue("NotEnoughMemoryDialog"));
    Ok();
    EXPECT_TRUE(scene.SaveButton()->IsEnabled());
    // A run that could not be written must not be listed either.
    EXPECT_EQ(App::ReplaysData().size(), 0u);
}

// The play scene's run on Saws riding the Jeep, recorded by the elements its objects carry.
TEST_F(ReplaySceneSaveTest, ARecordedRunStoredAndReadBackEndsInTheRunsFinalPose) {
    // The choices are made before the Game scene is loaded, and cleared after the run, so the
    // replay has to get them from its files.
    App::CurrentLevelName() = "Saws";
    Game::SetDollName("Simple");
    Game::SetVehicleName("Jeep");
    Game::SetSeed(4);
    engine = std::make_unique<Engine>();
    ASSERT_TRUE(engine->LoadSceneNow("Game"));
    Frames(45);
    Game* game = Game::Instanse;
    ASSERT_TRUE(game && game->Doll());
    bool completed = false;
    game->RunCompleted.Add([&] { completed = true; });
    game->PlayDown();
    // A tween still running on the bar would move it off the full value set on the next line.
    Tweens::Kill(game->PowerBar());
    game->PowerBar()->SetValue(1);
    game->PlayClick();
    // At most 3600 frames, a minute of engine time; a run that takes longer fails at the assertion
    // below.
    for (int i = 0; i < 60 * 60 && !completed; ++i) Frames(1);
    ASSERT_TRUE(completed);
    // Positions are copied by part name, because the parts are gone once the engine is reset.
    std::map<std::string, Vector3> end;
    for (const auto& [name, part] : game->Doll()->Parts()) end[name] = part->GetTransform().Position();
    ASSERT_TRUE(App::Replay());
    ASSERT_FALSE(App::Replay()->Curves.empty());
    // "Stairs" is just the file name here; the level is "Saws", as the description must say after
    // loading.
    ASSERT_TRUE(ReplayManager::SaveReplay("Stairs", *App::Replay(), App::ReplayData().get()));

    // A restart: nothing of the run is left but the files.
    engine.reset();
    App::ResetForTests();
    Game::ClearSelections();
    const auto replay = ReplayManager::LoadReplay("Stairs");
    const auto data = ReplayManager::LoadReplayAdditionalData("Stairs");
    ASSERT_TRUE(replay && replay.Value() && data && data.Value());
    EXPECT_EQ(data.Value()->LevelName, "Saws");
    EXPECT_EQ(data.Value()->VehicleName, std::optional<std::string>("Jeep"));
    engine = std::make_unique<Engine>();
    App::Replay() = replay.Value();
    App::ReplayData() = data.Value();
    ASSERT_TRUE(engine->LoadSceneNow("Replay"));
    Frames(3);
    ReplayScene& scene = *ReplayScene::Instanse;
    ASSERT_NE(scene.Doll(), nullptr);
    // A replay scene opens paused, so without this the replay would never reach its end.
    scene.SetPlaying(true);
    RunToEnd(scene);
    // RunToEnd gives up after 2000 frames, so a replay still running has to be caught here.
    EXPECT_FALSE(scene.ReplayManager()->IsPlaying());
    for (const auto& [name, part] : scene.Doll()->Parts()) {
        SCOPED_TRACE(name);
        const Vector3 p = part->GetTransform().Position();
        EXPECT_NEAR(p.x, end.at(name).x, 0.01f);
        EXPECT_NEAR(p.y, end.at(name).y, 0.01f);
    }
}

}  // namespace
}  // namespace rt::test
