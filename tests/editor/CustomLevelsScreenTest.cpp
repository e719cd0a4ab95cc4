// The menu's custom levels screen: the row, its order, the invalid marker, deleting, new names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/CustomLevelScrollElement.h"
#include "editor/CustomLevelSelectPanel.h"
#include "editor/CustomLevelsManager.h"
#include "editor/CustomLevelsScreen.h"
#include "persistence/prefs/UserData.h"
#include "platform/ui/Button.h"
#include "ui/MenuScene.h"
#include "ui/MessageBox.h"

namespace rt::test {
namespace {

class CustomLevelsScreenTest : public MenuScene {
protected:
    // Stored and listed, as start-up would find it; later seconds are newer.
    static void Store(const std::string& name, int second, bool valid = true) {
        CustomLevel level(name);
        level.IsValid = valid;
        // Times are a fixed base plus the given seconds, so the test and not the clock decides
        // which level is newest.
        level.Time = DateTime::FromUnixSeconds(1700000000 + second, DateTimeKind::Local);
        ASSERT_TRUE(CustomLevelsManager::SaveLevel(level));
        // The level goes into the app's list as well as on disk, because nothing here reads the
        // folder again. Tests store their levels before calling Open.
        App::CustomLevels().push_back(level);
    }
    CustomLevelSelectPanel& Open() {
        MenuScreensManager& m = Load();
        m.Show("CustomLevelsScreen");
        // Forty frames give the screen's transition time to finish before tiles are read or
        // pressed.
        Frames(40);
        return Get<CustomLevelSelectPanel>("Canvas/Screens/CustomLevels/Panel");
    }
    static std::vector<std::string> Names(const CustomLevelSelectPanel& p) {
        std::vector<std::string> out;
        // A damaged file's tile has an empty level name, so it appears here as an empty string.
        for (auto* t : p.Tiles()) out.push_back(t->LevelName());
        return out;
    }
};

TEST_F(CustomLevelsScreenTest, WithoutLevelsOnlyTheNewTileIsThere) {
    CustomLevelSelectPanel& p = Open();
    EXPECT_TRUE(p.Tiles().empty());
    EXPECT_TRUE(Obj("Canvas/Screens/CustomLevels/Panel/View/Content/New").ActiveInHierarchy());
    EXPECT_EQ(CustomLevelSelectPanel::NextLevelName(), "新关卡0");
}

TEST_F(CustomLevelsScreenTest, TilesGoNewestFirstAndTheNewTileLast) {
    Store("Old", 1);
    Store("Newest", 30);
    // The invalid level lies between the other two in time, which shows that sorting ignores
    // validity and puts it at index 1.
    Store("Middle", 10, false);
    CustomLevelSelectPanel& p = Open();
    EXPECT_EQ(Names(p), (std::vector<std::string>{"Newest", "Middle", "Old"}));
    const auto& children = Obj("Canvas/Screens/CustomLevels/Panel/View/Content").Children();
    // The tile for a new level is not part of Tiles, so its place is checked among the content's
    // children.
    EXPECT_EQ(children.back()->Name(), "New");

    CustomLevelScrollElement* invalid = p.Tiles()[1];
    EXPECT_TRUE(invalid->GetGameObject().FindChild("Content/Invalid")->ActiveSelf());
    EXPECT_FALSE(invalid->GetComponent<Button>()->Interactable());
    EXPECT_FALSE(p.Tiles()[0]->GetGameObject().FindChild("Content/Invalid")->ActiveSelf());
    EXPECT_TRUE(p.Tiles()[0]->GetComponent<Button>()->Interactable());
}

TEST_F(CustomLevelsScreenTest, DeletingTakesTheTileTheFileAndTheBestScore) {
    Store("Keep A", 1);
    Store("Gone", 2);
    Store("Keep B", 3);
    // Records are kept under "Custom" plus the level's name, the same name a built level carries.
    UserData::SetAndSaveLevelRecord("CustomGone", 500);
    CustomLevelSelectPanel& p = Open();
    // Newest first, the tiles are Keep B, Gone and Keep A, so index 1 is the one to delete.
    // AskDelete only opens the question; the level goes when OK is pressed.
    p.Tiles()[1]->AskDelete();
    Frames(40);
    ASSERT_TRUE(MessageBox::IsShowing());
    MessageBox::Instance()->PressOk();
    Frames(40);
    EXPECT_EQ(Names(p), (std::vector<std::string>{"Keep B", "Keep A"}));
    EXPECT_FALSE(CustomLevelsManager::CheckLevelExist("Gone"));
    EXPECT_EQ(UserData::GetLevelRecord("CustomGone"), 0);
    EXPECT_EQ(App::CustomLevels().size(), 2u);
}

TEST_F(CustomLevelsScreenTest, ADamagedFileGetsATileThatOnlyDeletesIt) {
    Store("Fine", 1);
    std::ofstream(CustomLevelsManager::GetPath("Torn", "lvl"), std::ios::binary) << "half a level";
    // Store has already listed "Fine", and reading the folder must not list it twice. The torn
    // file has no time to sort by and is expected after the readable levels.
    CustomLevelsManager::ReadIntoApp();
    CustomLevelSelectPanel& p = Open();
    ASSERT_EQ(Names(p), (std::vector<std::string>{"Fine", ""}));
    CustomLevelScrollElement* torn = p.Tiles()[1];
    EXPECT_TRUE(torn->IsDamaged());
    // Name gives the file name with its extension, which is what deleting a damaged file needs,
    // while LevelName stays empty.
    EXPECT_EQ(torn->Name(), "Torn.lvl");
    EXPECT_TRUE(torn->GetGameObject().FindChild("Content/Invalid")->ActiveSelf());
    EXPECT_FALSE(torn->GetGameObject().FindChild("Content/Edit")->ActiveSelf());
    torn->AskDelete();
    Frames(40);
    MessageBox::Instance()->PressOk();
    Frames(40);
    EXPECT_FALSE(std::filesystem::exists(CustomLevelsManager::GetPath("Torn", "lvl")));
    EXPECT_EQ(Names(p), std::vector<std::string>{"Fine"});
    EXPECT_TRUE(CustomLevelsManager::DamagedFiles().empty());
}

TEST_F(CustomLevelsScreenTest, AutomaticNamesCountPastStoredOnes) {
    Store("新关卡0", 1);
    Store("新关卡1", 2);
    Open();
    // The names with 0 and 1 are taken, so 2 is the first free number.
    EXPECT_EQ(CustomLevelSelectPanel::NextLevelName(), "新关卡2");
}

}  // namespace
}  // namespace rt::test
