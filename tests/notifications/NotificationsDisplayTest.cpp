/*
 * Runs ShowNotifications over lists put straight into the preference cache and checks the boxes it
 * opens, the links it launches, the coins it pays and the showings it leaves. Show caches a list,
 * notes the coins and starts the routine; a test then reads the box with BoxText, answers it with
 * Press and compares the results. opened gathers the links of a test, while coins is taken again
 * at each Show, so Paid covers only the latest showing.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "notifications/NotificationsDisplay.h"
#include "notifications/NotificationsFixture.h"
#include "platform/core/Time.h"
#include "platform/services/Browser.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestKit.h"
#include "ui/MessageBox.h"

namespace rt::test {
namespace {

// The menu's showing over a list that was downloaded earlier today, with the real catalogs and the
// real message box; links go to a recording launcher instead of the browser.
class Showing : public UiTest {
protected:
    void SetUp() override {
        store.SetUp();
        UserData::Load();
        App::ResetForTests();
        App::Init();
        Time::SetTimeScale(0);  // dialogs run on unscaled time
        Browser::LauncherHook = [this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        };
        host = &GameObject::Create("menu")->AddComponent<RoutineHost>();
    }
    void TearDown() override {
        Browser::LauncherHook = nullptr;
        Time::SetTimeScale(1);
        App::ResetForTests();
        Sl::Reset();
        store.TearDown();
    }

    // Caches list as today's download and runs the menu's showing until its first box is open.
    void Show(const std::string& list) {
        Prefs::SetString(CorvaneNotificate::CACHE_KEY, list);
        Prefs::SetString(CorvaneNotificate::LAST_LOAD_KEY, CorvaneNotificate::TimeText(std::chrono::system_clock::now()));
        coins = App::UserData().Coins.Value();
        host->StartRoutine(ShowNotifications());
        Settle();
    }
    void Settle() { Frame(45); }
    static std::string BoxText() {
        // Giving a text for a closed box lets a test use the same comparison for both states and
        // keeps the lookup below off a box that is not showing.
        if (!MessageBox::IsShowing()) return "(no box)";
        return MessageBox::Instance()->GetGameObject().FindChild("Window/Text")->GetComponentInChildren<Text>(true)->GetText();
    }
    static bool HasCancel() {
        return MessageBox::Instance()->GetGameObject().FindChild("Window/Buttons/Cancel")->ActiveSelf();
    }
    void Press(bool ok) {
        ok ? MessageBox::Instance()->PressOk() : MessageBox::Instance()->PressCancel();
        Settle();
    }
    int Paid() const { return App::UserData().Coins.Value() - coins; }

    // Showing already derives from UiTest, so the other fixture is a member. The empty TestBody
    // makes the abstract gtest class constructible, and the using lines open its protected SetUp
    // and TearDown to Showing.
    struct Store : NotificationsStore {
        void TestBody() override {}
        using NotificationsStore::SetUp;
        using NotificationsStore::TearDown;
    } store;
    RoutineHost* host = nullptr;
    std::vector<std::string> opened;
    int coins = 0;
};

TEST_F(Showing, OkOpensTheLinkPaysTheGiftAndTheNextNotificationWaits) {
    Show(R"({"name":"gift","url":"https://example.com/page","reward":"250","header_en":"Gift","text_en":"Take it"}
            {"text_en":"Second"})");
    EXPECT_EQ(BoxText(), "Gift\n\nTake it");
    EXPECT_TRUE(HasCancel()) << "a notification with a link can be dismissed";
    Press(true);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/page"});
    EXPECT_EQ(BoxText(), FormatText(Sl::GetValue("Reward"), {"250"}));
    EXPECT_EQ(Paid(), 250);
    Press(true);
    EXPECT_EQ(BoxText(), "(no box)") << "the second one's box was asked for while the gift's was up";
    EXPECT_EQ(Prefs::GetInt("CorvaneNotification gift"), 0);
}

TEST_F(Showing, CancelCountsAShowingAndPaysNothing) {
    Show(R"({"name":"sale","shows":"3","url":"https://example.com","reward":"100","text_en":"Sale"})");
    EXPECT_EQ(BoxText(), "Sale");
    Press(false);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Paid(), 0);
    EXPECT_EQ(BoxText(), "(no box)");
    // Dismissing uses up one of the three showings, 3 - 1 = 2; confirming, as in the tests around
    // this one, leaves 0.
    EXPECT_EQ(Prefs::GetInt("CorvaneNotification sale"), 2);
}

TEST_F(Showing, OnlyWebLinksAreOpened) {
    Show(R"({"name":"bad","url":"file:///etc/passwd","text_en":"Look"})");
    ASSERT_EQ(BoxText(), "Look");
    Press(true);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Prefs::GetInt("CorvaneNotification bad"), 0) << "confirmed all the same";
}

TEST_F(Showing, GiftsAreWholeCoinsUpToAMillion) {
    struct Case {
        const char* reward;
        int paid;
    };
    for (const Case c : {Case{"1000000", 1000000}, Case{"1000001", 0}, Case{"-5", 0}, Case{"12.5", 0}, Case{"lots", 0}}) {
        Prefs::DeleteAll();
        Show(std::string(R"({"text_en":"Gift","reward":")") + c.reward + "\"}");
        ASSERT_EQ(BoxText(), "Gift") << c.reward;
        Press(true);
        // A paid gift brings up a second box that must be closed as well; a refused amount may
        // leave no box to press.
        if (MessageBox::IsShowing()) Press(true);
        EXPECT_EQ(Paid(), c.paid) << c.reward;
        // Ends this case's showing before the next Show starts another on the same host.
        host->StopAllRoutines();
    }
}

TEST_F(Showing, GameProgressWaitsForThatLevelToBeBought) {
    const std::string list = R"({"gameProgress":"5","text_en":"Level six"} {"gameProgress":"99","text_en":"Beyond"}
                                {"gameProgress":"-1","text_en":"Below"} {"text_en":"Anyone"})";
    // Neither 5, 99 nor -1 meets the condition yet, so the showing goes past them to the one entry
    // without gameProgress.
    Show(list);
    EXPECT_EQ(BoxText(), "Anyone");
    Press(true);

    // gameProgress counts levels from zero: 5 is LevelNames().at(5), the sixth, and buying it lets
    // the first entry through.
    UserData::SetAndSaveItemBuyStatus(App::LevelNames().at(5), true);
    Show(list);
    EXPECT_EQ(BoxText(), "Level six");
}

TEST_F(Showing, RussianTextsReplaceTheEnglishOnesWhereTheyAreGiven) {
    Sl::AddLanguage(SlLanguage("ru", "Русский"));
    Sl::ChangeLanguage("ru");
    // Each field picks its language by itself, so one box can hold a Russian header over an
    // English text.
    Show(R"({"header_en":"Hello","header_ru":"Привет","text_en":"World","text_ru":""})");
    EXPECT_EQ(BoxText(), "Привет\n\nWorld");
}

}  // namespace
}  // namespace rt::test
