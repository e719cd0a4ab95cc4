/*
 * Checks the catalogs, availability counts, level colours, language choice and list orders that
 * App keeps as static state, and the slide tweens it offers. The AppState tests start from an
 * emptied store, a few item files and a reset App. Tests that need the catalogs or the language
 * call App::Init themselves, after preparing what it should find. The slide test uses none of this
 * and runs on a bare engine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/App.h"
#include "localization/Sl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Prefs.h"
#include "ragdoll/Ground.h"
#include "hazards/Bouncy.h"
#include "support/AssetFolder.h"

namespace rt::test {

// A fresh store, a small catalog and a fresh application state for each test.
class AppState : public ::testing::Test {
protected:
    void SetUp() override {
        _db = (_assets.Dir() / "prefs.sqlite").string();
        // A failed open ends SetUp here, since the steps below work on the store.
        ASSERT_TRUE(Prefs::Open(_db));
        // Wiped and saved before UserData::Load, so that loading starts from an empty store.
        Prefs::DeleteAll();
        Prefs::Save();
        UserData::Load();
        App::ResetForTests();
        Sl::Reset();
        Item("Levels", "Alpha", 0);
        // Beta and Gamma share a price to show how ties are ordered. Delta is cheaper than both
        // but written after them, so the order of creation alone cannot pass the sorting test.
        Item("Levels", "Beta", 500);
        Item("Levels", "Gamma", 500);
        Item("Levels", "Delta", 200);
        Item("Props", "Wall", 0);
        Item("Vehicles", "None", 0);
        Item("Vehicles", "Bike", 300);
        Item("Dolls", "Simple", 0);
        ::setenv("LANG", "en_US.UTF-8", 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
    }
    void TearDown() override {
        // App and Sl hold static state, which would otherwise carry over into the next test.
        App::ResetForTests();
        Sl::Reset();
        Prefs::Close();
    }
    // Writes a minimal item file. The folder decides which catalog the item belongs to, and _price
    // is the value the catalogs are sorted by.
    void Item(const std::string& folder, const std::string& name, int price) {
        _assets.Write(folder + "/" + name + ".json",
                      R"({ "name": ")" + name + R"(", "components": [ { "type": "BaseShopElement", "_price": )" +
                          std::to_string(price) + " } ] }");
    }
    AssetFolder _assets;
    // Kept so that a test can close the store and open the same file again.
    std::string _db;
};

TEST_F(AppState, CatalogsAreSortedByPriceAndFreeItemsAreOwned) {
    App::Init();
    // Prices 0, 200, 500, 500: Delta moves ahead of Beta, and the tie leaves Beta before Gamma.
    EXPECT_EQ(App::LevelNames(), (std::vector<std::string>{"Alpha", "Delta", "Beta", "Gamma"}));
    EXPECT_EQ(App::LevelPrices(), (std::vector<int>{0, 200, 500, 500}));
    EXPECT_EQ(App::VehicleNames(), (std::vector<std::string>{"None", "Bike"}));
    // One free item from each of the four folders.
    for (const char* free : {"Alpha", "Wall", "None", "Simple"}) EXPECT_TRUE(UserData::GetItemBuyStatus(free)) << free;
    EXPECT_FALSE(UserData::GetItemBuyStatus("Delta"));
    EXPECT_EQ(App::GetAvailablePropsCount(), 0) << "owned free items are never counted";
    EXPECT_EQ(App::GetAvailableDollsCount(), 0);
    EXPECT_EQ(App::Goals().size(), 330u);
    // Owned from the first start: the status is in the store, not only in memory.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(_db));
    EXPECT_TRUE(UserData::GetItemBuyStatus("Alpha"));
}

TEST_F(AppState, AvailabilityCountsAtTheEdgeOfThePrice) {
    App::Init();
    struct Case {
        int coins;
        int levels;
        int vehicles;
    };
    // The priced levels cost 200, 500 and 500, the only priced vehicle 300. So 199 coins afford
    // nothing, 200 reach Delta, 300 add Bike, and 500 add Beta and Gamma together, which makes
    // three levels. The pairs 199/200, 299/300 and 499/500 show that an exact price is enough.
    for (const Case c : {Case{0, 0, 0}, Case{199, 0, 0}, Case{200, 1, 0}, Case{299, 1, 0}, Case{300, 1, 1},
                         Case{499, 1, 1}, Case{500, 3, 1}}) {
        App::UserData().Coins.SetAndSave(c.coins);
        EXPECT_EQ(App::GetAvailableLevelsCount(), c.levels) << c.coins;
        EXPECT_EQ(App::GetAvailableVehiclesCount(), c.vehicles) << c.coins;
    }
    // The coins are still 500 from the last case. Owning Beta takes it out of the count, which
    // leaves Delta and Gamma.
    UserData::SetAndSaveItemBuyStatus("Beta", true);
    EXPECT_EQ(App::GetAvailableLevelsCount(), 2);
}

TEST_F(AppState, ColourTablesAndLevelColours) {
    EXPECT_EQ(App::BackGroundColors()[2], Color::FromBytes(150, 175, 200));
    EXPECT_EQ(App::GroundColors()[2], Color::FromBytes(50, 75, 100));
    Engine engine;
    engine.NewEmptyScene("Test");
    GameObject* camObj = GameObject::Create("Main Camera");
    Camera& cam = camObj->AddComponent<Camera>();
    cam.SetBackgroundColor(Color::Black());
    GameObject* level = GameObject::Create("Level");
    GameObject* step = GameObject::Create("step", level);
    step->AddComponent<Ground>();
    SpriteRenderer& stepSprite = step->AddComponent<SpriteRenderer>();
    GameObject* pad = GameObject::Create("pad", level);
    pad->AddComponent<Ground>();
    pad->AddComponent<Bouncy>();
    SpriteRenderer& padSprite = pad->AddComponent<SpriteRenderer>();
    // Stands outside the level and has no Ground, yet is expected to take the ground colour along
    // with it.
    SpriteRenderer& floorSprite = GameObject::Create("floor")->AddComponent<SpriteRenderer>();
    // Two different indices, so that reading the wrong setting for a table would show.
    App::UserData().BackGroundColor.SetAndSave(3);
    App::UserData().GroundColor.SetAndSave(5);

    App::SetLevelColors(&cam, nullptr);
    EXPECT_EQ(cam.BackgroundColor(), App::BackGroundColors()[3]);
    EXPECT_EQ(stepSprite.GetColor(), Color::White()) << "no level given: the level is left alone";

    // Set back to black, so that a change made by the second call would be noticed.
    cam.SetBackgroundColor(Color::Black());
    App::SetLevelColors(nullptr, level);
    EXPECT_EQ(cam.BackgroundColor(), Color::Black()) << "no camera given: the camera is left alone";
    EXPECT_EQ(stepSprite.GetColor(), App::GroundColors()[5]);
    EXPECT_EQ(floorSprite.GetColor(), App::GroundColors()[5]);
    EXPECT_EQ(padSprite.GetColor(), Color::White()) << "bounce pads keep their own colour";
}

TEST_F(AppState, RussianSystemLanguageNeedsARussianTable) {
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    // Compared with whatever the reset state gives, so the test does not depend on which language
    // is the default.
    const std::string before = Sl::CurrentLanguage().Id;
    App::Init();
    EXPECT_EQ(Sl::CurrentLanguage().Id, before) << "no \"ru\" table: the default stays";

    App::ResetForTests();
    Sl::Reset();
    SlLanguage ru("ru", "Русский");
    // Added between the reset and Init, because Init is where the system language is matched
    // against the known tables.
    Sl::AddLanguage(ru);
    App::Init();
    EXPECT_EQ(Sl::CurrentLanguage().Id, "ru");
}

TEST_F(AppState, ReplaysAndCustomLevelsKeepTheirOrders) {
    // Only the order of these times matters, not the dates they stand for.
    auto at = [](int64_t seconds) { return DateTime::FromUnixSeconds(seconds, DateTimeKind::Local); };
    DismountData a, b, c;
    a.Time = at(300);
    b.Time = at(100);
    c.Time = at(200);
    App::AddReplayData("a", a);
    App::AddReplayData("b", b);
    App::AddReplayData("c", c);
    // The name "a" is already taken. The expected order b (100), c (200), a (300) shows that this
    // second add neither changes the time of "a" nor makes another entry.
    App::AddReplayData("a", b);
    App::SortReplaysData();
    std::vector<std::string> names;
    for (const auto& [name, data] : App::ReplaysData()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "a"}));

    CustomLevel old("old"), recent("recent");
    old.Time = at(10);
    recent.Time = at(20);
    // Given oldest first, so the sort has to turn the list round: custom levels go newest first,
    // while replays go oldest first.
    App::CustomLevels() = {old, recent};
    App::SortCustomLevelsInfos();
    EXPECT_EQ(App::CustomLevels().front().Name, "recent");
}

TEST_F(AppState, NullOrDisabledLooksAtTheOwnFlagOnly) {
    Engine engine;
    engine.NewEmptyScene("Test");
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    Ground& g = child->AddComponent<Ground>();
    EXPECT_TRUE(App::IsNullOrDisabled(nullptr));
    EXPECT_FALSE(App::IsNullOrDisabled(&g));
    parent->SetActive(false);
    EXPECT_FALSE(App::IsNullOrDisabled(&g)) << "a switched-off parent does not count";
    // The parent is still off, so the child's own flag is all that differs from the check above.
    child->SetActive(false);
    EXPECT_TRUE(App::IsNullOrDisabled(&g));
}

}  // namespace rt::test

namespace rt::test {

TEST(Slides, RunOnUnscaledTimeAndComeBackToWhereTheyStarted) {
    Engine engine;
    engine.NewEmptyScene("Test");
    Time::SetTimeScale(0);  // paused: slides still move
    GameObject* e = GameObject::Create("button");
    e->GetTransform().SetPosition({10, 20, 0});

    App::TweenFromRight(*e, false);
    EXPECT_FALSE(e->ActiveSelf()) << "off until its movement starts";
    // A short frame starts the slide without finishing it, so the object is on but still to the
    // right of x = 10.
    engine.Tick(0.01f);
    EXPECT_TRUE(e->ActiveSelf());
    EXPECT_GT(e->GetTransform().Position().x, 10);
    // Sixty frames add up to one second, by which time the slide must be over.
    engine.RunFrames(60, 1.0f / 60);
    EXPECT_NEAR(e->GetTransform().Position().x, 10, 1e-3);

    App::TweenToBottom(*e);
    engine.RunFrames(60, 1.0f / 60);
    EXPECT_FALSE(e->ActiveSelf()) << "a slide-out ends switched off";
    EXPECT_NEAR(e->GetTransform().Position().y, 20, 1e-3) << "and back at its place";

    // Out and at once in again: it ends where it started, visible.
    e->SetActive(true);
    // No frame runs between the two calls, so the second slide has to take over from the first and
    // still end at the resting y of 20.
    App::TweenToTop(*e);
    App::TweenFromTop(*e, false);
    engine.RunFrames(60, 1.0f / 60);
    EXPECT_TRUE(e->ActiveSelf());
    EXPECT_NEAR(e->GetTransform().Position().y, 20, 1e-3);
    // The time scale is static and outlives this engine. Failed EXPECT checks do not leave the
    // test, so this line is reached after them too.
    Time::SetTimeScale(1);
}

}  // namespace rt::test
