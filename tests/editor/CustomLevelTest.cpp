// Custom levels: their files, taking the editor's items, building them into a playable level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "editor/CustomLevelBuild.h"
#include "editor/CustomLevelsManager.h"
#include "editor/LevelItem.h"
#include "gameplay/Level.h"
#include "hazards/HazardScene.h"
#include "hazards/Saw.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Sprite.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

// Builds a stored item with no rotation and unit scale; unless told otherwise it has speed 0 and a
// kinematic body.
LevelItemInfo Item(const std::string& name, Vector3 position, int speed = 0, bool kinematic = true) {
    return LevelItemInfo(name, speed, kinematic, CustomVector3(position), {0, 0, 0}, {1, 1, 1});
}

// The app's state is static, so it is reset before and after each test; otherwise levels listed by
// one test would show up in the next.
class CustomLevelTest : public HazardScene {
protected:
    void SetUp() override {
        HazardScene::SetUp();
        App::ResetForTests();
    }
    void TearDown() override { App::ResetForTests(); }
    // Puts a clone of an editor item into the scene at its template's own speed. A missing
    // template is reported with EXPECT and a null return, since ASSERT cannot be used in a
    // function that returns a value.
    LevelItem* Place(const std::string& name, Vector3 position) {
        GameObject* t = Resources::Load("LevelEditorItems/" + name);
        EXPECT_TRUE(t) << name;
        if (!t) return nullptr;
        auto* item = Instantiate(*t)->GetComponent<LevelItem>();
        item->SetItem(item->CurrentSpeed(), position, {0, 0, 0}, {1, 1, 1});
        return item;
    }
};

TEST_F(CustomLevelTest, ANewLevelHasTheDefaultsAndIsNotValid) {
    const CustomLevel level("CustomLevel");
    EXPECT_TRUE(level.LevelItemsInfo.empty());
    EXPECT_FALSE(level.Image);
    EXPECT_EQ(level.StickmanZonePosition.ToVector(), (Vector3{0, 5, 0.1f}));
    EXPECT_EQ(level.CameraPosition.ToVector(), (Vector3{-2, -3, -100}));
    EXPECT_EQ(level.CameraOrtho, 14);
    EXPECT_FALSE(level.IsValid);
}

TEST_F(CustomLevelTest, FilesRoundTripUnderTheCorrectedNameAndDeleteOnlyWhatExists) {
    LogCapture log;
    // The comma and exclamation mark are dropped from the file name, so the level is stored as "My
    // Level". Looking it up as "My Level?" finds the same file, because lookups correct the name
    // too.
    CustomLevel level("My, Level!");
    level.LevelItemsInfo.push_back(Item("Saw", {3, 1, 0}, 4));
    level.Image = std::vector<uint8_t>{1, 2, 3};
    level.IsValid = true;
    ASSERT_TRUE(CustomLevelsManager::SaveLevel(level));
    EXPECT_TRUE(fs::exists(CustomLevelsManager::GetPath("My Level", "lvl")));
    EXPECT_TRUE(log.Contains("SAVE LEVEL My Level"));
    EXPECT_TRUE(CustomLevelsManager::CheckLevelExist("My Level?"));

    const auto loaded = CustomLevelsManager::LoadLevels();
    ASSERT_EQ(loaded.levels.size(), 1u);
    EXPECT_TRUE(loaded.damaged.empty());
    EXPECT_EQ(loaded.levels[0], level);
    EXPECT_TRUE(log.Contains("LOAD LEVEL My Level"));

    // Deleting a name without a file is harmless and leaves no log line, so the log tells real
    // deletions from empty ones.
    CustomLevelsManager::DeleteLevel("Nothing here");
    EXPECT_FALSE(log.Contains("DELETE LEVEL Nothing here"));
    CustomLevelsManager::DeleteLevel("My Level");
    EXPECT_FALSE(CustomLevelsManager::CheckLevelExist("My Level"));
    EXPECT_TRUE(log.Contains("DELETE LEVEL My Level"));
    // A name with nothing left after correcting it has no file to write.
    EXPECT_FALSE(CustomLevelsManager::SaveLevel(CustomLevel("?!")));
}

TEST_F(CustomLevelTest, ADamagedFileIsListedByNameAndTheOthersStillLoad) {
    LogCapture log;
    ASSERT_TRUE(CustomLevelsManager::SaveLevel(CustomLevel("Good")));
    // The bytes go straight to the path where a level would be, as SaveLevel would only write a
    // readable file.
    std::ofstream(CustomLevelsManager::GetPath("Broken", "lvl"), std::ios::binary) << "not a level";
    CustomLevelsManager::ReadIntoApp();
    ASSERT_EQ(App::CustomLevels().size(), 1u);
    EXPECT_EQ(App::CustomLevels()[0].Name, "Good");
    // Damaged files are listed by file name with the extension, because no level name can be read
    // from them. DeleteDamagedFile takes that same form and clears both the file and its entry.
    ASSERT_EQ(CustomLevelsManager::DamagedFiles(), std::vector<std::string>{"Broken.lvl"});
    CustomLevelsManager::DeleteDamagedFile("Broken.lvl");
    EXPECT_FALSE(fs::exists(CustomLevelsManager::GetPath("Broken", "lvl")));
    EXPECT_TRUE(CustomLevelsManager::DamagedFiles().empty());
}

TEST_F(CustomLevelTest, BuildingShiftsTheZoneToTheStartNumbersItemsAndSetsTheirBodies) {
    GameObject* floor = Make("floor", {1, -2, 0});
    CustomLevel level("Course");
    // The zone at (10, 2) has to land on the start at (0, 5), so everything shifts by (-10, 3).
    // The root goes there, the floor moves from (1, -2) to (-9, 1), and the first saw from (12, 2)
    // to (2, 5).
    level.StickmanZonePosition = {10, 2, 0.1f};
    level.LevelItemsInfo = {Item("Saw", {12, 2, 0}, 3), Item("Saw", {15, 2, 0}), Item("Ball", {18, 3, 0}, 0, false),
                            Item("Block", {20, 0, 0})};
    // BuildCustom is a hook that has to be set before it can be called, so the test stops here if
    // nothing has filled it.
    ASSERT_TRUE(Level::BuildCustom) << "the play scene builds custom levels through the editor";
    Level* built = Level::BuildCustom(level, floor, nullptr);
    engine.RunFrames(1, 1.0f / 60);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->Name(), "CustomCourse");
    GameObject& root = built->GetGameObject();
    EXPECT_EQ(root.GetTransform().Position(), (Vector3{-10, 3, 0}));
    EXPECT_EQ(floor->GetTransform().Position(), (Vector3{-9, 1, 0}));

    // Numbers start at 1 and run through the whole list in order, not per kind, so the ball is 3
    // and the block 4.
    GameObject* first = root.FindChild("1 Saw");
    ASSERT_TRUE(first);
    EXPECT_TRUE(root.FindChild("2 Saw"));
    EXPECT_EQ(first->GetTransform().Position(), (Vector3{2, 5, 0}));
    // A stored speed of 3 turns the saw at -600: each step is worth 200, with the sign reversed.
    EXPECT_FLOAT_EQ(first->GetComponent<Saw>()->RotateSpeed(), -600);
    for (Collider* c : first->GetComponentsInChildren<Collider>(true)) EXPECT_TRUE(c->Enabled());
    // Only the content stays: no editor wrapper, no overlap marker.
    EXPECT_FALSE(root.GetComponentInChildren<LevelItem>(true));
    EXPECT_FALSE(root.FindChild("Saw(Clone)"));

    // The ball was stored as not kinematic and the block took the default, so the two bodies show
    // that the flag is carried over per item.
    auto* ball = root.FindChild("3 Ball")->GetComponent<Rigidbody>();
    auto* block = root.FindChild("4 Block")->GetComponent<Rigidbody>();
    EXPECT_FALSE(ball->IsKinematic());
    EXPECT_TRUE(block->IsKinematic());
    EXPECT_EQ(ball->Interpolation(), RigidbodyInterpolation::Interpolate);
}

TEST_F(CustomLevelTest, OverlapsMarkItemsAndMakeTheLevelInvalidExceptForIntersectables) {
    LevelItem* a = Place("Block", {0, 0, 0});
    LevelItem* b = Place("Block", {0.5f, 0, 0});
    LevelItem* far = Place("Saw", {10, 0, 0});
    // Overlaps are found by the physics steps; the frame after them lets the items update their
    // markers.
    Steps(3);
    Frames(1);
    EXPECT_TRUE(a->IsIntersected());
    EXPECT_TRUE(b->IsIntersected());
    EXPECT_FALSE(far->IsIntersected());
    EXPECT_TRUE(a->GetGameObject().FindChild("Intersected")->ActiveSelf());

    CustomLevel level("L");
    // Validity is worked out anew from the items' overlap state on each call, and the last
    // argument says whether the stickman zone overlaps something. The call also stamps the level's
    // time.
    FillLevelItems(level, {a, b, far}, false);
    EXPECT_FALSE(level.IsValid);
    ASSERT_EQ(level.LevelItemsInfo.size(), 3u);
    EXPECT_EQ(level.LevelItemsInfo[2].Name, "Saw");
    EXPECT_EQ(level.LevelItemsInfo[2].Speed, far->CurrentSpeed());
    EXPECT_FALSE(level.Time == DateTime());

    // Moved apart, the markers go and the level can be played, unless the zone overlaps.
    b->SetItem(0, {-5, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Steps(3);
    Frames(1);
    EXPECT_FALSE(a->IsIntersected());
    EXPECT_FALSE(a->GetGameObject().FindChild("Intersected")->ActiveSelf());
    FillLevelItems(level, {a, b, far}, false);
    EXPECT_TRUE(level.IsValid);
    // No item overlaps here, so the zone's flag alone makes the level invalid.
    FillLevelItems(level, {a, b, far}, true);
    EXPECT_FALSE(level.IsValid);

    // A fan may sit inside the block: neither counts it.
    LevelItem* fan = Place("Fan", {-5, 0, 0});
    Steps(3);
    Frames(1);
    EXPECT_FALSE(b->IsIntersected());
    EXPECT_FALSE(fan->IsIntersected());
    FillLevelItems(level, {a, b, far, fan}, false);
    EXPECT_TRUE(level.IsValid);
    // The fan is removed so that the next case concerns the two blocks only.
    Destroy(&fan->GetGameObject());

    // A deleted neighbour never reports leaving.
    b->SetItem(0, {0.5f, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Steps(3);
    Frames(1);
    ASSERT_TRUE(a->IsIntersected());
    // The neighbour is destroyed while still overlapping, so the remaining block has to notice by
    // itself that it is gone, or the level would stay invalid for good.
    Destroy(&b->GetGameObject());
    Frames(2);
    EXPECT_FALSE(a->IsIntersected());
}

TEST_F(CustomLevelTest, SpeedIsClampedAndDrivesTheMovingPart) {
    LevelItem* saw = Place("Saw", {0, 0, 0});
    ASSERT_EQ(saw->MaxSpeed(), 10);
    saw->SetCurrentSpeed(17);
    EXPECT_EQ(saw->CurrentSpeed(), 10);
    saw->SetCurrentSpeed(-3);
    // Negative speeds are kept and reverse the turn: -3 gives 600.
    EXPECT_FLOAT_EQ(saw->GetGameObject().GetComponentInChildren<Saw>(true)->RotateSpeed(), 600);
    LevelItem* fan = Place("Fan", {5, 0, 0});
    fan->SetCurrentSpeed(7);
    // The fan has no speed to set, so the request for 7 is clamped to 0.
    EXPECT_EQ(fan->CurrentSpeed(), 0);
}

TEST_F(CustomLevelTest, ACopyKeepsTheItemsButNotTheTime) {
    CustomLevel level("L");
    // The original gets a real time first; with the default one the last check would pass even if
    // the time were copied.
    level.Time = DateTime::Now();
    level.LevelItemsInfo = {Item("Saw", {1, 2, 0})};
    level.IsValid = true;
    const CustomLevel copy = CopyCustomLevel(level);
    EXPECT_EQ(copy.LevelItemsInfo, level.LevelItemsInfo);
    EXPECT_TRUE(copy.IsValid);
    EXPECT_TRUE(copy.Time == DateTime());
}

TEST_F(CustomLevelTest, EveryEditorItemHasContentAnIconAndAnOrderOfItsOwn) {
    std::vector<int> orders;
    for (const std::string& name : Resources::List("LevelEditorItems/")) {
        GameObject* t = Resources::Load("LevelEditorItems/" + name);
        ASSERT_TRUE(t) << name;
        auto* item = t->GetComponent<LevelItem>();
        ASSERT_TRUE(item) << name;
        EXPECT_TRUE(item->Content()) << name;
        // The collider may be the one the item refers to or one on the template itself; without
        // either, overlaps could not be detected.
        EXPECT_TRUE(item->Collider() || t->GetComponent<Collider>()) << name;
        EXPECT_TRUE(Sprite::Load("LevelEditorItemsIcons/" + name)) << name;
        orders.push_back(item->Order());
    }
    // A lower bound on the count keeps an empty or shortened listing from passing unnoticed.
    EXPECT_GE(orders.size(), 14u);
    std::sort(orders.begin(), orders.end());
    // Sorting puts equal orders side by side, so adjacent_find reaching the end means there are no
    // duplicates.
    EXPECT_EQ(std::adjacent_find(orders.begin(), orders.end()), orders.end());
}

}  // namespace
}  // namespace rt::test
