// A player's first session driven through the mouse, as from ./run: the logo, the menu and its
// background crash, the colours, buying and starting a level, one run, back to the menu and the
// statistics of that run. Pictures of each step go to $RAGTUMBLE_TEST_SHOTS.
#include "gameplay/Game.h"
#include "persistence/prefs/StatisticsName.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MessageBox.h"
#include "MenuScene.h"

namespace rt::test {
namespace {

// Stands in for the player's hand: it finds objects by their scene path, clicks them with
// simulated mouse input and waits for scene changes. An ASSERT inside these helpers leaves only
// the helper, so after a failed one the test body still runs on.
class Journey : public MenuScene {
protected:
    void Click(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        Click(*go);
    }
    // Aims at the centre of the object's screen rectangle. Move, press and release each get a
    // frame of their own, so that none of the three states is overwritten before a frame has run
    // with it.
    void Click(GameObject& go) {
        const Vector2 at = RectTransform::Of(go).ScreenRect().center();
        Input::SimulateMouse(at, false);
        Frames(1);
        Input::SimulateMouseButton(0, true);
        Frames(1);
        Input::SimulateMouseButton(0, false);
        Frames(1);
    }
    static const std::string& Scene() { return SceneManager::ActiveSceneName(); }
    void WaitFor(const std::string& scene) {
        // Gives up after 300 frames, so a scene that never loads ends in the assertion below
        // instead of an endless loop. The extra second afterwards gives the new scene time to run
        // before anything is clicked.
        for (int i = 0; i < 300 && Scene() != scene; ++i) Frames(1);
        ASSERT_EQ(Scene(), scene);
        Seconds(1);
    }
};

TEST_F(Journey, LogoMenuColoursBuyPlayAndTheStatisticsOfTheRun) {
    // Exactly the price of the level bought below: the balance is expected to be 0 afterwards.
    SetCoins(500);
    _engine = std::make_unique<Engine>();
    ASSERT_TRUE(_engine->LoadSceneNow("First"));
    Seconds(1.6f);
    Shot("journey-1-logo");
    WaitFor("Menu");
    Shot("journey-2-menu");

    Click("Canvas/Screens/Main/Options/Gear");
    Seconds(0.5f);
    Click("Canvas/Screens/Main/Options/Panel/List/Customization");
    Seconds(0.6f);
    const std::string rows = "Canvas/Screens/Customization/Rows/";
    // One press of Next here and two on the ground row are expected to select indices 1 and 2,
    // which the checks in the Game scene look up in the colour lists.
    Click(rows + "Back/Field/Next");
    Click(rows + "Ground/Field/Next");
    Click(rows + "Ground/Field/Next");
    Shot("journey-3-colours");
    Click("Canvas/Back");
    Seconds(0.6f);

    Click("Canvas/Screens/Main/Buttons/Play");
    Seconds(0.6f);
    Click("Canvas/Screens/Levels/Panel/View/Content/Slide Down");
    Seconds(0.6f);
    ASSERT_TRUE(MessageBox::IsShowing());
    // The first click on the locked level only opened this question. Ok pays for it, and a second
    // click on the same tile then starts the level.
    Click(*MessageBox::Instance()->GetGameObject().FindChild("Window/Buttons/Ok"));
    Seconds(1.2f);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(Obj("Canvas/Screens/Levels/Panel/View/Content/Slide Down/Content/Lock").ActiveSelf());
    Shot("journey-4-bought");
    Click("Canvas/Screens/Levels/Panel/View/Content/Slide Down");
    WaitFor("Game");
    EXPECT_EQ(App::CurrentLevelName(), "Slide Down");
    EXPECT_EQ(Camera::Main()->BackgroundColor(), App::BackGroundColors()[1]) << "the chosen backdrop";
    EXPECT_EQ(GameObject::Find("floor")->GetComponent<SpriteRenderer>()->GetColor(), App::GroundColors()[2]);

    // Charge the launch and let go.
    GameObject& start = *GameObject::Find("Canvas/Start");
    // Click() is no use here, as it releases after one frame; the button has to stay down for 0.6
    // seconds.
    Input::SimulateMouse(RectTransform::Of(start).ScreenRect().center(), false);
    Frames(1);
    Input::SimulateMouseButton(0, true);
    Seconds(0.6f);
    Input::SimulateMouseButton(0, false);
    Seconds(2);
    Shot("journey-5-run");
    // Stops at completion or after 3600 frames, whichever comes first. The assertion after the
    // loop tells the two apart.
    for (int i = 0; i < 60 * 60 && !Game::Instanse->IsCompleted(); ++i) Frames(1);
    ASSERT_TRUE(Game::Instanse->IsCompleted());
    Seconds(3);
    Shot("journey-6-end");
    Click("Canvas/EndScreen/Menu");
    WaitFor("Menu");

    Click("Canvas/Screens/Main/Options/Gear");
    Seconds(0.5f);
    Click("Canvas/Screens/Main/Options/Panel/List/Statistics");
    Seconds(0.6f);
    Shot("journey-7-statistics");
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::StartsCount), 1);
    for (StatisticsName s : AllStatistics()) {
        GameObject& row = Obj("Canvas/Screens/Statistics/List/" + StatisticsNameText(s));
        // The first child of each row carries the number, which must match the stored statistic,
        // whatever value the run produced.
        EXPECT_EQ(row.Children().front()->GetComponent<Text>()->GetText(), std::to_string(UserData::GetStatistics(s)))
            << StatisticsNameText(s);
    }
}

}  // namespace
}  // namespace rt::test
