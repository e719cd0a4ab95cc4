// The menu's replays screen: tiles of the saved replays with their description lines, deleting
// one after asking, and opening one in the replay scene.
#include <filesystem>

#include "../ui/MenuScene.h"
#include "gameplay/ItemIcons.h"
#include "platform/ui/UiImage.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "replay/ReplayManager.h"
#include "replay/ReplayScene.h"
#include "replay/ReplayScrollElement.h"
#include "replay/ReplaySelectPanel.h"
#include "replay/ReplaysScreen.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

// Tests store replays first and then open the menu's replays screen, whose tiles come from the
// list in App. Store therefore does two things: it writes the files and adds the list entry. Tiles
// are then found by name, their buttons pressed and frames run until the box or scene that follows
// is there.
class ReplaysScreenTest : public MenuScene {
protected:
    // As the game binary draws them.
    void SetUp() override {
        MenuScene::SetUp();
        ReplayScrollElement::SetPictureMaker(RenderReplayPicture);
    }
    void TearDown() override {
        // The picture maker is static and would otherwise stay set for tests that run later.
        ReplayScrollElement::SetPictureMaker(nullptr);
        MenuScene::TearDown();
    }
    // An empty vehicle is stored as an empty string, not as a missing value; the description must
    // leave out the vehicle line all the same.
    static DismountData Run(const std::string& level, const std::string& vehicle, int score) {
        DismountData d;
        d.DollName = "Simple";
        d.LevelName = level;
        d.VehicleName = vehicle;
        d.Score = score;
        return d;
    }
    // Stored as the replay scene saves it, and listed as start-up lists it.
    static void Store(const std::string& name, const DismountData& d) {
        // One event and no curves are enough for a replay that can be saved and listed.
        Replay replay;
        replay.Events.push_back({0.5f, "Doll", "Scream", std::string("1")});
        ASSERT_TRUE(ReplayManager::SaveReplay(name, replay, &d));
        // SaveReplay deals with the files; without this line the screen would have no entry to
        // show, as LoadReplaysData is not run here.
        App::AddReplayData(name, d);
    }
    // Loads the menu anew, so replays stored before the call are in the list when the screen is
    // shown.
    ReplaysScreen& Open() {
        Load().Show<ReplaysScreen>();
        Frames(40);
        return *MenuScreensManager::Instanse->Get<ReplaysScreen>();
    }
    static std::vector<std::string> Names(ReplaysScreen& s) {
        std::vector<std::string> names;
        // An empty slot appears as "(none)", so a comparison of names reports it instead of
        // crashing.
        for (ReplayScrollElement* e : s.Panel()->Elements()) names.push_back(e ? e->ReplayName() : "(none)");
        return names;
    }
    static ReplayScrollElement& Tile(ReplaysScreen& s, const std::string& name) {
        for (ReplayScrollElement* e : s.Panel()->Elements())
            if (e && e->ReplayName() == name) return *e;
        // A reference has to be returned, so a missing name is recorded as a failure and the first
        // element stands in; the list must not be empty.
        ADD_FAILURE() << name;
        return *s.Panel()->Elements().front();
    }
    static std::string Description(ReplayScrollElement& tile) {
        return tile.GetGameObject().FindChild("Content/Description")->GetComponent<Text>()->GetText();
    }
};

TEST_F(ReplaysScreenTest, WithoutSavedReplaysTheListIsEmpty) {
    ReplaysScreen& s = Open();
    EXPECT_TRUE(s.Panel()->Elements().empty());
    Shot("replays-empty");
}

TEST_F(ReplaysScreenTest, TilesDescribeTheRunInTwoOrThreeLines) {
    struct Case {
        const char* name;
        DismountData data;
        std::string description;
    };
    // The score part brings its own line break. On foot the text is two lines, level and score;
    // with a vehicle its line goes between them, making three.
    const std::string level = Sl::GetValue("Level") + ": ", score = "\n" + Sl::GetValue("Score") + ": ";
    const Case cases[] = {
        {"On foot", Run("Simple Stairs", "", 120), level + Sl::GetValue("Simple Stairs") + score + "120"},
        {"Riding", Run("Slide Down", "Jeep", 9),
         level + Sl::GetValue("Slide Down") + "\n" + Sl::GetValue("Vehicle") + ": " + Sl::GetValue("Jeep") + score + "9"},
        // A custom level's name is no key of the table: the key itself shows.
        {"Homemade", Run("CustomMy Hill", "", 0), level + "CustomMy Hill" + score + "0"},
    };
    for (const Case& c : cases) Store(c.name, c.data);
    ReplaysScreen& s = Open();
    // Tiles keep the order of storing; sorted by name, "Homemade" would come first.
    EXPECT_EQ(Names(s), (std::vector<std::string>{"On foot", "Riding", "Homemade"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayScrollElement& tile = Tile(s, c.name);
        EXPECT_EQ(tile.GetGameObject().FindChild("Content/Name")->GetComponent<Text>()->GetText(), c.name);
        EXPECT_EQ(Description(tile), c.description);
        const UiImage* picture = tile.GetGameObject().FindChild("Content/Picture")->GetComponent<UiImage>();
        EXPECT_TRUE(picture->GetGameObject().ActiveSelf() && picture->GetSprite()) << "a picture of the run";
    }
    // A name without a translation comes back as its key, and then the "Riding" case could not
    // tell a localized name from a raw one.
    EXPECT_NE(Sl::GetValue("Jeep"), "Jeep") << "vehicle names are localized";
    Shot("replays-tiles");
}

// The first press is cancelled and must change nothing; the second is confirmed and must remove
// the tile, the list entry and both files of "Drop" while "Keep" stays.
TEST_F(ReplaysScreenTest, DeletingAsksFirstThenRemovesTheTileAndBothFiles) {
    Store("Keep", Run("Simple Stairs", "", 1));
    Store("Drop", Run("Simple Stairs", "", 2));
    ReplaysScreen& s = Open();
    Tile(s, "Drop").RemoveButton()->Press();
    Frames(40);
    ASSERT_TRUE(MessageBox::IsShowing());
    MessageBox::Instance()->PressCancel();
    Frames(40);
    EXPECT_EQ(Names(s).size(), 2u);
    EXPECT_TRUE(ReplayManager::CheckReplayExist("Drop"));

    // The tile is looked up again rather than kept from before the box was shown.
    Tile(s, "Drop").RemoveButton()->Press();
    Frames(40);
    MessageBox::Instance()->PressOk();
    Frames(40);
    EXPECT_EQ(Names(s), std::vector<std::string>{"Keep"});
    EXPECT_FALSE(fs::exists(_folder + "/Drop.rpl"));
    EXPECT_FALSE(fs::exists(_folder + "/Drop.add"));
    EXPECT_TRUE(fs::exists(_folder + "/Keep.rpl"));
    EXPECT_EQ(App::ReplaysData().size(), 1u);

    // The screen is left and shown again without loading the menu, so s still refers to the same
    // screen.
    MenuScreensManager::Instanse->Show("MainScreen");
    Frames(40);
    MenuScreensManager::Instanse->Show<ReplaysScreen>();
    Frames(40);
    EXPECT_EQ(Names(s), std::vector<std::string>{"Keep"}) << "gone when the screen opens again";
}

TEST_F(ReplaysScreenTest, ATileOpensItsReplayAsFromTheMenuAndAVanishedOneOpensEmpty) {
    struct Case {
        bool vanished;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.vanished ? "file gone" : "file there");
        // Both cases store "Mine", so the entry of the first is dropped to leave one tile of that
        // name.
        App::ReplaysData().clear();
        Store("Mine", Run("Simple Stairs", "", 7));
        // Just the replay file goes; the list entry stays, so the tile is still shown and can be
        // pressed.
        if (c.vanished) fs::remove(_folder + "/Mine.rpl");
        ReplaysScreen& s = Open();
        Tile(s, "Mine").Button()->Press();
        // Three seconds cover the change from the menu to the replay scene.
        Seconds(3);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "Replay");
        ReplayScene& scene = *ReplayScene::Instanse;
        EXPECT_EQ(ReplayScene::ExitScene(), "Menu");
        EXPECT_FALSE(scene.SaveButton()->IsEnabled()) << "a saved replay is not saved again";
        // No character exactly when the file is gone: the scene still opens, but empty.
        EXPECT_EQ(scene.Doll() == nullptr, c.vanished);
        // The description is known even without the replay file.
        EXPECT_EQ(App::ReplayData()->Score, 7);
        if (!c.vanished) Shot("replay-from-menu");
    }
}

}  // namespace
}  // namespace rt::test
