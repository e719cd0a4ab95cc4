// The level editor scene: placing, cloning, deleting, speed, taps against drags, the options pop-up,
// saving under a new name, the picture, the grid, and undo and redo.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "editor/CustomLevelsManager.h"
#include "editor/EditorScene.h"
#include "editor/LevelEditorItemPanel.h"
#include "editor/LevelEditorItemPropertiesPanel.h"
#include "editor/LevelEditorOptionsPanel.h"
#include "editor/LevelItemIcon.h"
#include "persistence/prefs/UserData.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/InputField.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"

namespace rt::test {
namespace {

class LevelEditorTest : public EditorScene {};

TEST_F(LevelEditorTest, TheItemBarFollowsTheTemplatesOrderAndAddsAtTheCamera) {
    LevelEditor& e = Open();
    const auto& icons = Get<LevelEditorItemPanel>("Canvas/ItemPanel").Icons();
    ASSERT_GE(icons.size(), 14u);
    EXPECT_EQ(icons[0]->Name(), "Block");
    EXPECT_EQ(icons[1]->Name(), "Ball");
    // Nothing but the press places the block. The new item lands on the camera's x and y, so it is
    // in view, and it is already selected with its panel open.
    icons[0]->Press();
    Frames(1);
    ASSERT_EQ(e.LevelItems().size(), 1u);
    LevelItem* block = e.LevelItems()[0];
    const Vector3 c = cam->GetTransform().Position();
    EXPECT_FLOAT_EQ(block->GetTransform().Position().x, c.x);
    EXPECT_FLOAT_EQ(block->GetTransform().Position().y, c.y);
    EXPECT_EQ(e.Selected(), block);
    EXPECT_TRUE(Obj("Canvas/SelectedItemPanel").ActiveSelf());
}

TEST_F(LevelEditorTest, CloneSitsUpRightWithTheSameSettingsAndDeleteTakesTheItemAway) {
    LevelEditor& e = Open();
    LevelItem* saw = e.AddLevelItem("Saw");
    // The arguments are speed, position, Euler angles and scale, in that order; the other tests
    // pass them the same way.
    saw->SetItem(4, {3, 2, 0}, {0, 0, 30}, {2, 2, 1});
    e.OnCloneItemClicked();
    Frames(1);
    ASSERT_EQ(e.LevelItems().size(), 2u);
    // Cloning moves the selection from the source to the copy. The expected position is the source
    // plus one unit on both axes, (3, 2) to (4, 3), so the two do not hide each other.
    LevelItem* copy = e.Selected();
    ASSERT_NE(copy, saw);
    EXPECT_EQ(copy->CurrentSpeed(), 4);
    EXPECT_NEAR(copy->GetTransform().Position().x, 4, 1e-5f);
    EXPECT_NEAR(copy->GetTransform().Position().y, 3, 1e-5f);
    EXPECT_NEAR(copy->GetTransform().EulerAngles().z, 30, 1e-3f);
    EXPECT_EQ(copy->GetTransform().LocalScale(), (Vector3{2, 2, 1}));
    e.OnDeleteItemClicked();
    Frames(1);
    // Deletion leaves nothing selected: it does not fall back to the saw, although the saw is the
    // only item left. Both panels have to close with the selection.
    EXPECT_EQ(e.LevelItems(), std::vector<LevelItem*>{saw});
    EXPECT_EQ(e.Selected(), nullptr);
    EXPECT_FALSE(Obj("Canvas/SelectedItemPanel").ActiveSelf());
    EXPECT_FALSE(Obj("Canvas/PropertiesPanel").ActiveSelf());
}

TEST_F(LevelEditorTest, TheSpeedSliderSpansTheItemsRangeAndTheZoneHasNoPanel) {
    LevelEditor& e = Open();
    LevelItem* saw = e.AddLevelItem("Saw");
    Slider& slider = Get<Slider>("Canvas/PropertiesPanel/Speed");
    ASSERT_TRUE(slider.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(slider.MinValue(), -10);
    EXPECT_FLOAT_EQ(slider.MaxValue(), 10);
    // The slider moves in fractions but an item's speed is a whole number. 3.7 must arrive as 3,
    // so the fraction is dropped; rounding to the nearest would give 4.
    slider.SetValue(3.7f);
    EXPECT_EQ(saw->CurrentSpeed(), 3);
    // Only the number and the space before it are looked for, so the caption may be in any
    // language.
    EXPECT_NE(Get<Text>("Canvas/PropertiesPanel/Speed/Label").GetText().find(" 3"), std::string::npos);
    // Adding an item also selects it, so the fan takes over the properties panel and the speed
    // slider has to disappear.
    e.AddLevelItem("Fan");
    EXPECT_FALSE(slider.GetGameObject().ActiveSelf());
    // The zone can be selected like an item, but it can be neither turned nor scaled: the frame
    // hides those handles and the properties panel stays shut.
    e.SelectLevelItem(*e.StickmanZone());
    EXPECT_FALSE(Obj("Canvas/PropertiesPanel").ActiveSelf());
    EXPECT_FALSE(Obj("Canvas/SelectedItemPanel/Frame/Rotators").ActiveSelf());
    EXPECT_FALSE(Obj("Canvas/SelectedItemPanel/Frame/Scalers").ActiveSelf());
}

TEST_F(LevelEditorTest, ATapSelectsAnItemADragScrollsInstead) {
    LevelEditor& e = Open();
    LevelItem* block = e.AddLevelItem("Block");
    block->SetItem(0, {4, -3, 0}, {0, 0, 0}, {2, 2, 1});
    e.UnselectLevelItem();
    const Vector3 at{4, -3, 0};
    // A tap is three samples at one spot: up, down, up. The first puts the pointer over the item
    // before the button goes down, so the press itself brings no movement.
    PointerAt(at, false);
    PointerAt(at, true);
    PointerAt(at, false);
    EXPECT_EQ(e.Selected(), block);

    e.UnselectLevelItem();
    // The drag is given in screen pixels because the camera moves during it: a fixed world point
    // would slide under the pointer as the view scrolls. It ends 14 pixels from where it began,
    // which must count as a scroll, although it starts on the block.
    const Vector2 s = ScreenOf(at);
    ScreenPointer(s, false);
    ScreenPointer(s, true);
    ScreenPointer(s + Vector2{6, 0}, true);
    ScreenPointer(s + Vector2{14, 0}, true);
    ScreenPointer(s + Vector2{14, 0}, false);
    EXPECT_EQ(e.Selected(), nullptr);
    EXPECT_LT(cam->GetTransform().Position().x, -2) << "the drag scrolled the view";
}

TEST_F(LevelEditorTest, HandlesTurnInStepsStretchFromTheOppositeEdgeAndStayInTheArea) {
    LevelEditor& e = Open();
    SelectedItemPanel& frame = Frame();
    LevelItem* block = e.AddLevelItem("Block");
    Transform& t = block->GetTransform();
    struct Turn { float degrees, expected; };
    // 37 degrees settles on 30 and 14 does not leave 0. The negative case matters because it must
    // mirror the positive one: plain flooring would carry -37 away from zero, past -30.
    for (const Turn& k : {Turn{37, 30}, Turn{-37, -30}, Turn{14, 0}}) {
        // Each case starts again from an unturned item at the origin; otherwise the angle left by
        // the case before would add to this one.
        block->SetItem(0, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
        // The grab point lies on the x axis, at angle 0 around the item, so the angle of the next
        // pointer position is the whole turn asked for.
        PointerAt({5, 0, 0}, false);
        frame.StartRotation(true);
        const float r = k.degrees / kRad2Deg;
        PointerAt({5 * std::cos(r), 5 * std::sin(r), 0}, false);
        float z = t.EulerAngles().z;
        // Angles read back from 0 to 360, so a turn of -30 appears as 330 and is folded to -30
        // before comparing.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, k.expected, 1e-3f) << k.degrees;
        frame.EndDrag();
    }

    // The right handle of an unrotated item of scale 2 dragged by one unit.
    block->SetItem(0, {0, 0, 0}, {0, 0, 0}, {2, 2, 1});
    // At scale 2 the right edge is at x = 1, where the handle is grabbed. Pulling it to 2 makes
    // the width 3 and shifts the centre to 0.5, so the left edge stays at 0.5 - 1.5 = -1.
    PointerAt({1, 0, 0}, false);
    frame.StartScale(ScalerDir::Right);
    PointerAt({2, 0, 0}, false);
    EXPECT_NEAR(t.LocalScale().x, 3, 1e-4f);
    EXPECT_NEAR(t.LocalScale().y, 2, 1e-4f);
    EXPECT_NEAR(t.Position().x, 0.5f, 1e-4f);
    // Inward until the scale would reach 1: it stops at the last scale above 1.
    PointerAt({0.5f, 0, 0}, false);
    const float last = t.LocalScale().x;
    // With the left edge held at -1, this pointer position asks for a width of 0. The step is
    // refused as a whole, so the scale keeps its last value and is not clamped to exactly 1.
    PointerAt({-1, 0, 0}, false);
    EXPECT_FLOAT_EQ(t.LocalScale().x, last);
    EXPECT_GT(last, 1);
    frame.EndDrag();

    // A proportional item grows on both axes and moves half as far per axis.
    LevelItem* saw = e.AddLevelItem("Saw");
    Transform& st = saw->GetTransform();
    saw->SetItem(0, {0, 0, 0}, {0, 0, 0}, {2, 2, 1});
    // The same pull as before, now on the top edge: y goes from 1 to 2. Scale x follows to 3
    // although the pointer moved only along y, while the centre rises by 0.5.
    PointerAt({0, 1, 0}, false);
    frame.StartScale(ScalerDir::Up);
    PointerAt({0, 2, 0}, false);
    EXPECT_NEAR(st.LocalScale().x, 3, 1e-4f);
    EXPECT_NEAR(st.LocalScale().y, 3, 1e-4f);
    EXPECT_NEAR(st.Position().y, 0.5f, 1e-4f);
    frame.EndDrag();

    // Moving beyond the scroll area keeps the item on its edge.
    const Rect area = e.ScrollAndZoom()->ScrollArea();
    PointerAt({0, 0, 0}, false);
    frame.StartMove();
    PointerAt({0, 0, 0}, false);
    // The view is widened and moved because the pointer is about to go 20 units outside the area,
    // 21 from the new camera centre. The saw, added last, is the selected item and so the one
    // being moved.
    cam->SetOrthographicSize(60);
    cam->GetTransform().SetPosition({area.xMax() - 1, 0, -100});
    PointerAt({area.xMax() + 20, 0, 0}, false);
    // It is the item's centre that stops on the border, so part of the item may reach beyond it.
    EXPECT_FLOAT_EQ(st.Position().x, area.xMax());
    frame.EndDrag();
}

TEST_F(LevelEditorTest, OverlapsBlockPlayAndTheOptionsButtonIgnoresASecondQuickPress) {
    LevelEditor& e = Open();
    // Both blocks are 2 wide, so they cover 9 to 11 and 9.5 to 11.5 and share the stretch from 9.5
    // to 11.
    e.AddLevelItem("Block")->SetItem(0, {10, 0, 0}, {0, 0, 0}, {2, 2, 1});
    e.AddLevelItem("Block")->SetItem(0, {10.5f, 0, 0}, {0, 0, 0}, {2, 2, 1});
    Frames(3);
    auto& options = Get<LevelEditorOptionsPanel>("Canvas/OptionsPanel");
    e.OnOptionsButtonClicked();
    EXPECT_TRUE(options.GetGameObject().ActiveSelf());
    EXPECT_FALSE(options.CanPlay());
    e.OnOptionsButtonClicked();
    EXPECT_TRUE(options.GetGameObject().ActiveSelf()) << "still growing: the second press changes nothing";
    // Opening has to finish before a press can close the panel. Closing takes frames as well, and
    // the panel turns inactive only at its end, hence the second wait.
    Frames(40);
    e.OnOptionsButtonClicked();
    Frames(30);
    EXPECT_FALSE(options.GetGameObject().ActiveSelf());

    // The second block now covers -11 to -9, clear of the first one.
    e.LevelItems()[1]->SetItem(0, {-10, 0, 0}, {0, 0, 0}, {2, 2, 1});
    Frames(3);
    e.OnOptionsButtonClicked();
    EXPECT_TRUE(options.CanPlay());
    // By the time the options are open, the level in App has been brought up to date from the
    // scene. The count is 2, so the stickman zone is not listed among the items.
    EXPECT_TRUE(App::CustomLevel()->IsValid);
    EXPECT_EQ(App::CustomLevel()->LevelItemsInfo.size(), 2u);
}

TEST_F(LevelEditorTest, SavingUnderANewNameMovesTheFileAndTheBestScore) {
    LevelEditor& e = Open();
    e.AddLevelItem("Saw")->SetItem(3, {4, 1, 0}, {0, 0, 0}, {1.9f, 1.9f, 1});
    e.OnSaveLevelClicked();
    ASSERT_TRUE(CustomLevelsManager::CheckLevelExist("Course"));
    // A custom level's record is kept under "Custom" followed by the level's name, so a new name
    // means a new key and the score has to be carried over.
    UserData::SetAndSaveLevelRecord("CustomCourse", 1234);

    auto& options = Get<LevelEditorOptionsPanel>("Canvas/OptionsPanel");
    e.OnOptionsButtonClicked();
    Frames(30);
    // The name is written straight into the panel's text, without the rename dialog. Saving takes
    // the name from there and compares it with the one the level was stored under.
    Get<Text>("Canvas/OptionsPanel/Content/Name").SetText("Long Jump");
    e.OnSaveLevelClicked();
    EXPECT_FALSE(CustomLevelsManager::CheckLevelExist("Course"));
    EXPECT_TRUE(CustomLevelsManager::CheckLevelExist("Long Jump"));
    EXPECT_EQ(UserData::GetLevelRecord("CustomLong Jump"), 1234);
    EXPECT_EQ(UserData::GetLevelRecord("CustomCourse"), 0);
    ASSERT_EQ(App::CustomLevels().size(), 1u);
    EXPECT_EQ(App::CustomLevels()[0].Name, "Long Jump");
    EXPECT_EQ(options.LevelName(), "Long Jump");

    // Reading the levels back from storage checks what was really written, apart from the list App
    // keeps in memory.
    const auto loaded = CustomLevelsManager::LoadLevels();
    ASSERT_EQ(loaded.levels.size(), 1u);
    const CustomLevel& stored = loaded.levels[0];
    ASSERT_EQ(stored.LevelItemsInfo.size(), 1u);
    EXPECT_EQ(stored.LevelItemsInfo[0].Speed, 3);
    ASSERT_TRUE(stored.Image);
    Image picture;
    ASSERT_TRUE(Image::DecodePng(stored.Image->data(), stored.Image->size(), picture));
    EXPECT_EQ(picture.Width(), 480);
    EXPECT_EQ(picture.Height(), 360);
    // The camera came back to where the player left it.
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 14);
}

TEST_F(LevelEditorTest, RenamingAsksAgainForATakenOrEmptyNameAndTakesACorrectedOne) {
    ASSERT_TRUE(CustomLevelsManager::SaveLevel(CustomLevel("Taken")));
    LevelEditor& e = Open();
    // Saving first puts "Course" on disk; the level's own name can be reported as taken below only
    // because this file exists.
    e.OnSaveLevelClicked();
    auto& options = Get<LevelEditorOptionsPanel>("Canvas/OptionsPanel");
    // Answers the box on screen and returns the question it was showing, read before the name is
    // typed. Each expected text therefore belongs to the answer given one call earlier. The 40
    // frames let the previous box go and the next one come up.
    auto answer = [&](const std::string& name) {
        Frames(40);
        MessageBox* box = MessageBox::Instance();
        EXPECT_TRUE(box && MessageBox::IsShowing());
        // An ASSERT cannot be used in a lambda that returns a string, so a box that did not appear
        // ends the call with an empty one, and the caller's comparison fails too.
        if (!box) return std::string();
        const std::string question = box->GetGameObject().FindChild("Window/Text")->GetComponent<Text>()->GetText();
        box->GetGameObject().FindChild("Window/Input")->GetComponent<InputField>()->SetText(name);
        box->PressOk();
        return question;
    };
    const std::string rename = Sl::GetValue("RenameLevelDialog");
    options.RenameDialog();
    EXPECT_EQ(answer("Taken"), rename);
    // This call only dismisses the notice about the taken name, so the empty string is a filler.
    // After a notice the rename question comes back, and notices and questions alternate until a
    // name is accepted.
    EXPECT_NE(answer("").find("Taken"), std::string::npos) << "the taken name is in the message";
    EXPECT_EQ(answer("Course"), rename) << "asked again";
    EXPECT_NE(answer("").find("Course"), std::string::npos) << "the level's own name counts as taken";
    EXPECT_EQ(answer(""), rename);
    EXPECT_EQ(answer(""), Sl::GetValue("LevelEmptyDialog"));
    EXPECT_EQ(answer("Big, Jump!"), rename);
    Frames(40);
    EXPECT_FALSE(MessageBox::IsShowing());
    // The comma and the exclamation mark are dropped, while the space inside the name stays.
    EXPECT_EQ(options.LevelName(), "Big Jump");
    EXPECT_TRUE(CustomLevelsManager::CheckLevelExist("Course")) << "nothing is written before play or exit";
}

TEST_F(LevelEditorTest, AnEmptyLevelIsPhotographedAroundTheOriginAndTheZoneOnlyWhenItOverlaps) {
    LevelEditor& e = Open();
    // With no items there is nothing to frame the picture by, yet one must still come out. No
    // frame runs before the next checks, so zone and camera have to be restored before the call
    // returns.
    EXPECT_TRUE(e.GetScreenshot());
    EXPECT_TRUE(e.StickmanZone()->GetGameObject().ActiveSelf()) << "the zone is back after the picture";
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 14);
}

TEST_F(LevelEditorTest, ZoomingOutPast30ThinsTheGrid) {
    Open();
    auto& grid = Get<SpriteRenderer>("World/Grid");
    const Vector3 s = grid.GetTransform().LossyScale();
    // Tiling equal to the world scale means one grid cell per unit. Past an orthographic size of
    // 30 it is a third of that, so a cell covers 3 units and the lines do not crowd.
    EXPECT_FLOAT_EQ(grid.Tiling().x, s.x);
    cam->SetOrthographicSize(31);
    Frames(1);
    EXPECT_FLOAT_EQ(grid.Tiling().x, s.x / 3);
    EXPECT_FLOAT_EQ(grid.Tiling().y, s.y / 3);
}

TEST_F(LevelEditorTest, UndoAndRedoWalkEveryEditBackToTheSameFile) {
    LevelEditor& e = Open();
    // files[0] is the level before any edit and files[i] the level after edit i. Comparing encoded
    // bytes covers everything that would be saved, not just the property an edit touched.
    std::vector<std::vector<uint8_t>> files{Encoded()};
    auto edit = [&](const std::function<void()>& f) {
        f();
        // Several edits go straight to a Transform and not through LevelEditor. The frames give
        // the editor time to record each as its own step; without them two edits could merge and
        // the steps would no longer match files.
        Frames(2);
        files.push_back(Encoded());
    };
    // Used only while the edits run forward. Undoing the first edit removes the ramp, so the
    // pointer must not be followed after that.
    LevelItem* ramp = nullptr;
    edit([&] { ramp = e.AddLevelItem("Small Ramp"); });
    edit([&] { ramp->GetTransform().SetPosition({3, -2, 0}); });
    edit([&] { ramp->GetTransform().SetEulerAngles({0, 0, 30}); });
    edit([&] { ramp->GetTransform().SetLocalScale({4, 2, 1}); });
    // Adding the saw and setting its speed happen before any frame passes, so together they are
    // one step and a single undo must take back both.
    edit([&] { e.AddLevelItem("Saw")->SetCurrentSpeed(-4); });
    edit([&] { e.OnCloneItemClicked(); });
    edit([&] { e.Nudge(1, 0); });
    edit([&] { e.OnDeleteItemClicked(); });
    edit([&] { e.StickmanZone()->GetTransform().SetPosition({-6, 4, 0.1f}); });
    for (size_t i = files.size() - 1; i > 0; --i) {
        ASSERT_TRUE(e.Undo()) << i;
        Frames(2);
        EXPECT_EQ(Encoded(), files[i - 1]) << "undo to step " << i - 1;
    }
    EXPECT_FALSE(e.Undo());
    for (size_t i = 1; i < files.size(); ++i) {
        ASSERT_TRUE(e.Redo()) << i;
        Frames(2);
        EXPECT_EQ(Encoded(), files[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(e.Redo());
    // A new edit after an undo drops the steps that were undone.
    e.Undo();
    Frames(2);
    e.AddLevelItem("Ball");
    Frames(2);
    EXPECT_FALSE(e.Redo());
}

TEST_F(LevelEditorTest, KeysDeleteCloneUndoAndNudgeByAGridCell) {
    LevelEditor& e = Open();
    LevelItem* block = e.AddLevelItem("Block");
    block->SetItem(0, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Frames(2);
    // Holds the key for one frame and releases it for another, so that calling it twice gives two
    // separate presses.
    auto key = [&](KeyCode k) {
        Input::SimulateKey(k, true);
        Frames(1);
        Input::SimulateKey(k, false);
        Frames(1);
    };
    key(KeyCode::RightArrow);
    key(KeyCode::UpArrow);
    // One press moves the item by one grid cell, which is one unit: right and then up takes (0, 0)
    // to (1, 1).
    EXPECT_EQ(block->GetTransform().Position(), (Vector3{1, 1, 0}));
    Input::SimulateKey(KeyCode::LeftControl, true);
    key(KeyCode::D);
    Input::SimulateKey(KeyCode::LeftControl, false);
    Frames(1);
    ASSERT_EQ(e.LevelItems().size(), 2u);
    key(KeyCode::Delete);
    EXPECT_EQ(e.LevelItems().size(), 1u);
    Input::SimulateKey(KeyCode::LeftControl, true);
    key(KeyCode::Z);
    EXPECT_EQ(e.LevelItems().size(), 2u) << "the deleted clone is back";
    // Shift is added while Control is still down, which turns the undo into a redo: the clone is
    // deleted once more and the count drops to 1.
    Input::SimulateKey(KeyCode::LeftShift, true);
    key(KeyCode::Z);
    Input::SimulateKey(KeyCode::LeftShift, false);
    Input::SimulateKey(KeyCode::LeftControl, false);
    Frames(1);
    EXPECT_EQ(e.LevelItems().size(), 1u);
    // Escape lets go of the selection, then opens the options and closes them again.
    e.SelectLevelItem(*e.LevelItems()[0]);
    key(KeyCode::Escape);
    EXPECT_EQ(e.Selected(), nullptr);
    auto& options = Get<LevelEditorOptionsPanel>("Canvas/OptionsPanel");
    key(KeyCode::Escape);
    EXPECT_TRUE(options.GetGameObject().ActiveSelf());
    // The panel must finish growing first; a press that comes during the growth would not close
    // it.
    Frames(30);
    key(KeyCode::Escape);
    Frames(30);
    EXPECT_FALSE(options.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace rt::test
