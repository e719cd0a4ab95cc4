/*
 * Tests the static registry of languages and the elements that show its texts. An element
 * registers itself in Awake; a language switch then refreshes the registered elements and after
 * that raises LanguageChanged. Since the registry is shared by the whole process, the fixture
 * resets it around each test. Most tests add a small second language to the built-in one and watch
 * what recording elements and listeners are told.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "localization/Sl.h"
#include "localization/SlItem.h"
#include "platform/core/Log.h"

namespace rt {
namespace {

class SlTest : public ::testing::Test {
protected:
    // Languages, the current choice and listeners would otherwise carry over from one test to the
    // next.
    void SetUp() override { Sl::Reset(); }
    void TearDown() override { Sl::Reset(); }

    static SlLanguage Russian() {
        SlLanguage ru("ru", "Russian");
        ru.SetValue("Play", "Igrat");
        // In the order many, one, few: 22 picks the third form, "raza".
        ru.SetValue("NTimes", "raz,raz,raza");
        return ru;
    }
};

// Records what it was told to show, like a text element would.
class RecordingItem : public SlItem {
public:
    // The journal is optional and not owned; when given, it has to outlive the item. Several items
    // can share one, which shows the order in which they were refreshed.
    RecordingItem(std::string key, bool autoSet, std::vector<std::string>* journal = nullptr)
        : SlItem(std::move(key), autoSet), _journal(journal) {}
    // The text is looked up in the language passed in, not in the current one, and the journal
    // gets the key, so its entries read the same in any language.
    void SetValue(const std::string& languageId, const std::string& key) override {
        Shown = Sl::GetValue(languageId, key);
        if (_journal) _journal->push_back(key);
    }
    // Differs from the texts and keys used here, so a test can tell that SetValue was never
    // called.
    std::string Shown = "(unset)";

private:
    std::vector<std::string>* _journal;
};

TEST_F(SlTest, TheBuiltInTableIsTheBaseAndCurrentLanguage) {
    const SlLanguage& base = Sl::BaseLanguage();
    EXPECT_EQ(base.Id, "en");
    EXPECT_EQ(base.Name, "English");
    EXPECT_EQ(&Sl::CurrentLanguage(), &base);
    // The shipped table, this edition's texts for a backup that cannot be read, for file import and
    // video export, and the names of four level editor items.
    ASSERT_EQ(base.GetKeys().size(), 211u);
    // A set drops repeats, so an equal size means that no key is listed twice.
    EXPECT_EQ(std::set<std::string>(base.GetKeys().begin(), base.GetKeys().end()).size(), 211u);
    EXPECT_EQ(base.GetKeys().front(), "GAMETITLE");
    EXPECT_EQ(base.GetKeys().back(), "NMeters");

    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"GAMETITLE", "Ragtumble"},
        {"Play", "开始游戏"},
        {"PREVPOSE", "上一\n姿势"},
        {"LEVEL RECORD", "!!! 新纪录 !!!"},
        {"Vehicle Breaking Score", "载具损坏分数:"},
        {"SPEED:", "速度:"},
        {"TotalDismemberments", "总肢解数"},
        {"NotEnoughMoneyForManual", "金币不足，无法购买手动操作模式\n需要{0}金币"},
        {"Reward", "获得<color=#CCAA00>{0}</color>金币"},
        {"GoalTNT", "引爆{0}TNT"},
        {"GoalsCompleted", "所有目标已完成"},
        {"Rabbit's Hole", "兔子洞"},
        {"3 Holes", "3个洞"},
        {"Saws", "锯子"},
        {"Arrow Turrel", "箭塔"},
        {"Pendulum", "钟摆"},
        {"NVehicleParts", "个载具部件"},
    };
    for (const auto& c : cases) EXPECT_EQ(Sl::GetValue(c.key), c.text) << c.key;
    // With several forms 21 would take the second; a text with a single form falls back to that
    // one.
    EXPECT_EQ(Sl::GetValue("NTimes", 21), "次") << "single-form unit words ignore the number";

    LogCapture log;
    EXPECT_EQ(Sl::GetValue("gametitle"), "gametitle");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Language en doesn't contain key gametitle"));
}

TEST_F(SlTest, AnUnknownLanguageIdShowsTheKeyAndWarns) {
    LogCapture log;
    EXPECT_EQ(Sl::GetValue("ru", "Play"), "Play");
    EXPECT_EQ(Sl::GetValue("ru", "NTimes", 2), "NTimes");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ru is not exist"));
    EXPECT_FALSE(Sl::IsLanguageExist("ru"));
}

TEST_F(SlTest, RegistrationKeepsTheFirstLanguageOfAnId) {
    Sl::AddLanguage(Russian());
    SlLanguage impostor("ru", "Other");
    impostor.SetValue("Play", "other");
    Sl::AddLanguage(impostor);
    SlLanguage secondBase("en", "Second");
    // A base language is already in place, so neither Init nor AddLanguage lets a second "en"
    // replace it or be listed beside it.
    Sl::Init(secondBase);
    Sl::AddLanguage(secondBase);

    const auto languages = Sl::GetLanguages();
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0], &Sl::BaseLanguage());
    EXPECT_EQ(languages[1]->Name, "Russian");
    EXPECT_EQ(Sl::GetValue("ru", "Play"), "Igrat");
    EXPECT_EQ(Sl::GetValue("ru", "NTimes", 22), "raza");
    EXPECT_EQ(Sl::BaseLanguage().Name, "English");
}

TEST_F(SlTest, SwitchingRefreshesElementsInOrderThenTellsListeners) {
    Sl::AddLanguage(Russian());
    std::vector<std::string> journal;
    RecordingItem first("Play", true, &journal);
    RecordingItem second("Exit", true, &journal);
    // Awake(true) on an element that sets itself both registers it and shows its text at once.
    first.Awake(true);
    second.Awake(true);
    second.Awake(true);  // registered once only
    EXPECT_EQ(first.Shown, "开始游戏");

    std::vector<std::string> heard;
    const int listener = Sl::LanguageChanged().Add([&](const SlLanguage& language) {
        heard.push_back(language.Id);
        journal.push_back("event");
    });
    // The Awake calls above have already written to the journal; only what the switch causes
    // should be compared.
    journal.clear();
    LogCapture log;
    Sl::ChangeLanguage("ru");
    EXPECT_EQ(&Sl::CurrentLanguage(), Sl::GetLanguages()[1]);
    // Elements are refreshed in the order they registered, and "Exit" appears once despite its
    // second Awake. The event comes last, so listeners find the elements already showing the new
    // language.
    EXPECT_EQ(journal, (std::vector<std::string>{"Play", "Exit", "event"}));
    EXPECT_EQ(first.Shown, "Igrat");
    EXPECT_EQ(second.Shown, "Exit") << "no fallback to the base language";
    EXPECT_EQ(Sl::GetValue("Play"), "Igrat");

    // The current or an unknown id changes nothing.
    Sl::ChangeLanguage("ru");
    Sl::ChangeLanguage("de");
    // Still one entry: neither the repeated "ru" nor the unknown "de" raised the event.
    EXPECT_EQ(heard, (std::vector<std::string>{"ru"}));

    Sl::LanguageChanged().Remove(listener);
    Sl::ChangeLanguage("en");
    // The removed listener hears nothing, while the elements go on being refreshed.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(first.Shown, "开始游戏");
}

TEST_F(SlTest, CyclingWrapsToTheFirstLanguage) {
    Sl::ChangeLanguage();
    EXPECT_EQ(Sl::CurrentLanguage().Id, "en") << "one language: nothing to switch to";
    Sl::AddLanguage(Russian());
    Sl::AddLanguage(SlLanguage("de", "German"));
    std::vector<std::string> order;
    // Three languages in the order they were added, starting from en: the third step wraps round
    // to en and the fourth begins again with ru.
    for (int i = 0; i < 4; ++i) {
        Sl::ChangeLanguage();
        order.push_back(Sl::CurrentLanguage().Id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ru", "de", "en", "ru"}));
}

TEST_F(SlTest, ElementsThatAreDisabledOrNotAutoSetWaitForASwitch) {
    Sl::AddLanguage(Russian());
    RecordingItem disabled("Play", true);
    RecordingItem manual("Play", false);
    // Neither Awake shows a text, yet both elements are registered by it, which is why the switch
    // below reaches them.
    disabled.Awake(false);
    manual.Awake(true);
    EXPECT_EQ(disabled.Shown, "(unset)");
    EXPECT_EQ(manual.Shown, "(unset)");
    Sl::ChangeLanguage("ru");
    EXPECT_EQ(disabled.Shown, "Igrat");
    EXPECT_EQ(manual.Shown, "Igrat");
}

TEST_F(SlTest, DestroyedElementsAndRemovedListenersAreNotCalled) {
    Sl::AddLanguage(Russian());
    auto gone = std::make_unique<RecordingItem>("Play", true);
    gone->Awake(true);
    // The item is destroyed while registered. If it stayed in the registry, the switch below would
    // call into a dead object.
    gone.reset();
    Sl::RemoveItem(nullptr);  // absent: ignored

    // A listener that removes a later one during the raise: the later one is not called.
    int later = 0;
    int calls = 0;
    Sl::LanguageChanged().Add([&](const SlLanguage&) { Sl::LanguageChanged().Remove(later); });
    later = Sl::LanguageChanged().Add([&](const SlLanguage&) { ++calls; });
    Sl::ChangeLanguage("ru");
    EXPECT_EQ(calls, 0);
    // An id that was never handed out is ignored.
    Sl::LanguageChanged().Remove(12345);
}

}  // namespace
}  // namespace rt
