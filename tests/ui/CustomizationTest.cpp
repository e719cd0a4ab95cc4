/*
 * Drives the menu's customization and statistics screens through their scene objects and compares
 * what they show with the stored user data. Colour choices are kept as zero-based indices but
 * shown counting from one, so each check moves between the two. A pick changes the value in memory
 * and the picture at once, while the file follows only when the screen is left; the tests read
 * both to tell them apart.
 */
#include "persistence/prefs/StatisticsName.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/CustomizationScreen.h"
#include "ui/ListField.h"
#include "MenuScene.h"

namespace rt::test {
namespace {

const std::string kRows = "Canvas/Screens/Customization/Rows/";

class Customization : public MenuScene {
protected:
    // The frames after Show give the screen time to open before a test reads or presses anything.
    void Open() {
        Load().Show<CustomizationScreen>();
        Frames(40);
    }
    // The row name completes the path: "Back" gives Canvas/Screens/Customization/Rows/Back/Field.
    static ListField& Field(const char* row) { return Get<ListField>(kRows + row + "/Field"); }
    static Color Swatch(const char* row) { return Get<UiImage>(kRows + row + "/Swatch").GetColor(); }
};

TEST_F(Customization, StoredIndicesShowOneBasedAndOutOfRangeOnesAreClamped) {
    struct Case {
        int stored, shown;
    };
    // Index 0 is shown as 1. Index 40 lies past the last colour and is clamped to index 8, shown
    // as 9.
    for (const Case c : {Case{0, 1}, Case{40, 9}}) {
        SCOPED_TRACE(c.stored);
        App::UserData().BackGroundColor.SetAndSave(c.stored);
        App::UserData().GroundColor.SetAndSave(c.stored);
        Open();
        EXPECT_EQ(Field("Back").Value(), c.shown);
        EXPECT_EQ(Field("Ground").Value(), c.shown);
        EXPECT_EQ(Get<Text>(kRows + "Back/Field/Value").GetText(), std::to_string(c.shown));
        EXPECT_EQ(Swatch("Back"), App::BackGroundColors()[c.shown - 1]);
        EXPECT_EQ(Swatch("Ground"), App::GroundColors()[c.shown - 1]);
        // At either end of the list the button leading further out is disabled: Prev at 1, Next at
        // 9.
        EXPECT_FALSE(Get<Button>(kRows + "Back/Field/" + (c.shown == 1 ? "Prev" : "Next")).Interactable());
        _engine.reset();
    }
}

TEST_F(Customization, APickRecoloursAtOnceAndIsKeptWhenTheScreenCloses) {
    Open();
    Press(kRows + "Back/Field/Next");
    Press(kRows + "Back/Field/Next");
    // Two presses take the index from 0 to 2, which the field shows as 3.
    const Color third = App::BackGroundColors()[2];
    EXPECT_EQ(Swatch("Back"), third);
    EXPECT_EQ(Camera::Main()->BackgroundColor(), third) << "the menu's own background";
    const Color far = Get<UiImage>(kRows + "Element/Preview/0").GetColor();
    // Preview layer 0 is the picked colour at three quarters of its brightness; layer 2 has it in
    // full.
    EXPECT_NEAR(far.r, third.r * 0.75f, 1e-4);
    EXPECT_NEAR(Get<UiImage>(kRows + "Element/Preview/2").GetColor().g, third.g, 1e-4);
    Press(kRows + "Element/Field/Next");
    EXPECT_EQ(App::UserData().ParallaxElement.Value(), 1);
    EXPECT_EQ(App::UserData().BackGroundColor.GetFromFile(), 0) << "not saved while the screen is up";
    // Leaving the screen is what writes the picks to the file.
    MenuScreensManager::Instanse->ShowPrevious();
    EXPECT_EQ(App::UserData().BackGroundColor.GetFromFile(), 2);
    EXPECT_EQ(App::UserData().ParallaxElement.GetFromFile(), 1);
    _engine.reset();
    // Reading the user data again drops the values in memory, so the reopened screen can only show
    // what was saved.
    UserData::Load();
    Open();
    EXPECT_EQ(Field("Back").Value(), 3);
    EXPECT_EQ(Field("Element").Value(), 2);
}

TEST_F(Customization, TheStatisticsListShowsTheFifteenStoredCounters) {
    int n = 0;
    // Each counter gets its own value, from 10 for the first to 24 for the fifteenth, so a swapped
    // or missing row shows up.
    for (StatisticsName s : AllStatistics()) UserData::SetStatistics(s, 10 + n++);
    Load().Show("StatisticsScreen");
    Frames(40);
    const auto& rows = Obj("Canvas/Screens/Statistics/List").Children();
    std::vector<GameObject*> shown;
    // Inactive children of the list are not rows the player sees, so they are left out of the
    // count.
    for (const auto& r : rows)
        if (r->ActiveSelf()) shown.push_back(r.get());
    ASSERT_EQ(shown.size(), 15u);
    EXPECT_EQ(shown.front()->Name(), "StartsCount");
    EXPECT_EQ(shown.back()->Name(), "TotalDismemberments");
    EXPECT_EQ(shown.front()->GetComponent<Text>()->GetText(), Sl::GetValue("StartsCount"));
    EXPECT_EQ(shown.front()->Children().front()->GetComponent<Text>()->GetText(), "10");
    EXPECT_EQ(shown.back()->Children().front()->GetComponent<Text>()->GetText(), "24");
}

}  // namespace
}  // namespace rt::test
