/*
 * Checks how typed preference values travel between memory and the store. Constructing one reads
 * its entry or takes the default; Set and Add change only that object, SetAndSave also writes, and
 * Revert reads the entry again. Scrambled entries keep both key and value as text passed through
 * PlayerPrefCrypt, while plain ones use the key as it is. Each test gets a store of its own from
 * PrefsFixture, and most checks build a second object so that the answer comes from the store and
 * not from the first object's memory.
 */
#include <gtest/gtest.h>

#include <climits>

#include "persistence/prefs/PlayerPrefBool.h"
#include "persistence/prefs/PlayerPrefFloat.h"
#include "persistence/prefs/PlayerPrefInt.h"
#include "persistence/prefs/PlayerPrefString.h"
#include "persistence/prefs/PrefsFixture.h"
#include "platform/core/Log.h"

namespace rt {
namespace {

using PlayerPrefTest = PrefsFixture;

TEST_F(PlayerPrefTest, EveryKindReadsBackWhatItSavedAfterReopen) {
    // Pref appears in no parameter, so callers must name it through template operator(). T is
    // deduced from both def and value, which therefore need exactly the same type; that is why the
    // text rows spell out std::string.
    const auto check = [this]<typename Pref, typename T>(const std::string& key, T def, T value) {
        for (const bool crypt : {false, true}) {
            // The two modes get different names, so the second round also starts without an entry
            // and can check the default.
            const std::string name = key + (crypt ? " scrambled" : " plain");
            EXPECT_EQ(Pref(name, crypt, def).Value(), def) << name << ": a fresh store gives the default";
            Pref(name, crypt, def).SetAndSave(value);
            Reopen();
            EXPECT_EQ(Pref(name, crypt, def).Value(), value) << name;
        }
    };
    // In every row the saved value differs from the default, so an entry that was lost or could
    // not be read would show.
    check.template operator()<PlayerPrefBool>("bool", true, false);
    check.template operator()<PlayerPrefBool>("bool true", false, true);
    check.template operator()<PlayerPrefInt>("negative", 0, -5);
    // The ends of the int range must survive the trip through decimal text in the scrambled mode.
    check.template operator()<PlayerPrefInt>("min", 7, INT_MIN);
    check.template operator()<PlayerPrefInt>("max", 7, INT_MAX);
    check.template operator()<PlayerPrefFloat>("tenth", 0.0f, 0.1f);
    // Compared exactly, not nearly, so the scrambled text has to carry enough digits to give back
    // the same float.
    check.template operator()<PlayerPrefFloat>("tiny", 1.0f, -3.25e-7f);
    check.template operator()<PlayerPrefFloat>("huge", 1.0f, 3.4028235e38f);
    check.template operator()<PlayerPrefString>("text", std::string("x"), std::string("a, b \xE9\x87\x91"));
    // A saved empty text must come back empty and not be taken for a missing entry, which would
    // give "x".
    check.template operator()<PlayerPrefString>("empty", std::string("x"), std::string());
}

TEST_F(PlayerPrefTest, ChangesStayInMemoryUntilSaved) {
    PlayerPrefInt coins("Coins", true, 100);
    coins.SetAndSave(40);
    coins.Set(70);
    coins.Add(5);
    EXPECT_EQ(coins.Value(), 75);
    // A new object reads the store, where the last save left 40, while coins itself holds 70 + 5 =
    // 75.
    EXPECT_EQ(PlayerPrefInt("Coins", true, 100).Value(), 40) << "Set and Add must not write";
    coins.Revert();
    EXPECT_EQ(coins.Value(), 40);

    PlayerPrefFloat progress("GoalValue", true, 0.0f);
    progress.Add(2.5f);
    progress.Add(2.0f);
    EXPECT_FLOAT_EQ(progress.Value(), 4.5f);
}

TEST_F(PlayerPrefTest, TwoValuesOnOneEntryKeepTheirOwnCopies) {
    PlayerPrefInt first("Coins", true, 100);
    PlayerPrefInt second("Coins", true, 100);
    first.SetAndSave(5);
    // second took the default when it was built, before the save, and is not told of later writes;
    // only Revert fetches the 5.
    EXPECT_EQ(second.Value(), 100);
    second.Revert();
    EXPECT_EQ(second.Value(), 5);
}

TEST_F(PlayerPrefTest, ScrambledAndPlainEntriesOfOneKeyAreDistinct) {
    PlayerPrefInt("Coins", true, 100).SetAndSave(250);
    PlayerPrefInt("Coins", false, 100).SetAndSave(999);
    EXPECT_EQ(PlayerPrefInt("Coins", true, 100).Value(), 250);
    EXPECT_EQ(PlayerPrefInt("Coins", false, 100).Value(), 999);
    EXPECT_EQ(Prefs::GetInt("Coins"), 999);
    // The scrambled entry is a string entry whose key and number are each scrambled on their own,
    // so it cannot collide with the plain integer entry "Coins".
    EXPECT_EQ(Prefs::GetString(PlayerPrefCrypt::Encrypt("Coins")), PlayerPrefCrypt::Encrypt("250"));
}

TEST_F(PlayerPrefTest, PlainBoolCountsOnlyOneAsTrue) {
    // The default is true, so the false results for 0, 2 and -1 come from the stored number and
    // not from a fallback.
    for (const auto& [stored, expected] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        Prefs::SetInt("flag", stored);
        EXPECT_EQ(PlayerPrefBool("flag", false, true).Value(), expected) << stored;
    }
}

TEST_F(PlayerPrefTest, ScrambledTextParsesBoolInAnyCaseAndFloatAsDecimal) {
    const std::string boolKey = PlayerPrefCrypt::Encrypt("Sound");
    for (const auto& [text, expected] : {std::pair{"TRUE", true}, {"true", true}, {"fAlSe", false}}) {
        Prefs::SetString(boolKey, PlayerPrefCrypt::Encrypt(text));
        // The default is the opposite of the expected result, so text that failed to parse would
        // give the wrong answer.
        EXPECT_EQ(PlayerPrefBool("Sound", true, !expected).Value(), expected) << text;
    }
    Prefs::SetString(PlayerPrefCrypt::Encrypt("GoalValue"), PlayerPrefCrypt::Encrypt("12.75"));
    EXPECT_FLOAT_EQ(PlayerPrefFloat("GoalValue", true, 0.0f).Value(), 12.75f);
}

TEST_F(PlayerPrefTest, DamagedScrambledEntryFallsBackToTheDefaultWithAWarning) {
    const std::string key = PlayerPrefCrypt::Encrypt("Coins");
    // The cases fail at different depths: the first two do not unscramble, and the others
    // unscramble to text that is not wholly an int, being out of range, empty, or padded with
    // letters or a space.
    for (const std::string& stored : {
             std::string("not base64!"),
             std::string("Q29pbnM="),  // one Base64 layer only
             PlayerPrefCrypt::Encrypt("12abc"),
             PlayerPrefCrypt::Encrypt("99999999999"),  // beyond int
             PlayerPrefCrypt::Encrypt(""),
             PlayerPrefCrypt::Encrypt(" 12"),
         }) {
        Prefs::SetString(key, stored);
        // Must exist before the preference is built, because the entry is read, and the warning
        // logged, in the constructor.
        LogCapture log;
        PlayerPrefInt coins("Coins", true, 100);
        EXPECT_EQ(coins.Value(), 100) << stored;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Coins\"")) << stored;
        // The next save mends the entry.
        coins.SetAndSave(3);
        EXPECT_EQ(PlayerPrefInt("Coins", true, 100).Value(), 3);
    }
    // "yes" is neither true nor false. Trying both defaults shows that the result is the default
    // itself and not a fixed value.
    Prefs::SetString(PlayerPrefCrypt::Encrypt("Sound"), PlayerPrefCrypt::Encrypt("yes"));
    EXPECT_TRUE(PlayerPrefBool("Sound", true, true).Value());
    EXPECT_FALSE(PlayerPrefBool("Sound", true, false).Value());
}

TEST_F(PlayerPrefTest, EverySaveIsOnDiskWhenItReturns) {
    PlayerPrefInt("Coins", true, 100).SetAndSave(42);
    PlayerPrefBool("flag", false, false).SetAndSave(true);
    // Read from outside while the store is still open.
    const auto scrambled = RowInFile(PlayerPrefCrypt::Encrypt("Coins"));
    // The search covers the whole row, so the test does not depend on which column holds the
    // value.
    EXPECT_NE(std::find(scrambled.begin(), scrambled.end(), PlayerPrefCrypt::Encrypt("42")), scrambled.end());
    const auto plain = RowInFile("flag");
    EXPECT_NE(std::find(plain.begin(), plain.end(), "1"), plain.end());
}

}  // namespace
}  // namespace rt
