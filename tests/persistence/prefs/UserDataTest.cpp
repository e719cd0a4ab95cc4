/*
 * Checks the player's saved data through the single UserData object and its static functions. Load
 * fills that one object from the store that is open and returns it, so a test calls it after the
 * store is opened or reopened. Purchases, level records and statistics go by name through static
 * functions and need no Load. Reopen closes the store in between, which leaves only what was
 * really written. Statistics lie in the file as readable entries, and the last test checks that
 * coins, goals and purchases do not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "persistence/prefs/PrefsFixture.h"
#include "persistence/prefs/UserData.h"

namespace rt {
namespace {

using UserDataTest = PrefsFixture;

TEST_F(UserDataTest, ANewPlayerGetsEveryDefault) {
    // The object outlives a single test, so Load must also replace values that an earlier test
    // left in it; otherwise old numbers would show here in place of the defaults.
    const UserData& data = UserData::Load();
    EXPECT_EQ(data.Coins.Value(), 100);
    EXPECT_EQ(data.GoalIndex.Value(), 0);
    EXPECT_EQ(data.GoalValue.Value(), 0.0f);
    EXPECT_TRUE(data.Sound.Value());
    EXPECT_TRUE(data.SlowMo.Value());
    EXPECT_EQ(data.PlayedTime.Value(), 0);
    EXPECT_EQ(data.BackGroundColor.Value(), 0);
    EXPECT_EQ(data.GroundColor.Value(), 0);
    EXPECT_EQ(data.ParallaxElement.Value(), 0);
    // Nothing was stored under these names, so a missing entry reads as not bought, and as 0 for
    // records and statistics.
    EXPECT_FALSE(UserData::GetItemBuyStatus("Simple Stairs"));
    EXPECT_EQ(UserData::GetLevelRecord("Simple Stairs"), 0);
    for (const StatisticsName stat : AllStatistics()) EXPECT_EQ(UserData::GetStatistics(stat), 0);
}

TEST_F(UserDataTest, SavedValuesSurviveARestart) {
    UserData& data = UserData::Load();
    // Every value saved here differs from its default, such as 250 against 100 coins, so a lost
    // write cannot pass for a kept one.
    data.Coins.SetAndSave(250);
    data.GoalIndex.SetAndSave(12);
    data.GoalValue.SetAndSave(4.5f);
    data.Sound.SetAndSave(false);
    data.SlowMo.SetAndSave(false);
    data.PlayedTime.SetAndSave(3600);
    data.BackGroundColor.SetAndSave(8);
    data.GroundColor.SetAndSave(3);
    data.ParallaxElement.SetAndSave(2);
    UserData::SetAndSaveItemBuyStatus("Jeep", true);
    UserData::SetAndSaveLevelRecord("Saws", 51234);
    UserData::SetStatistics(StatisticsName::MaxSpeed, 77);
    data.Coins.Set(1);  // not saved: lost

    Reopen();
    // Without this call the object would still hold the unsaved 1 in Coins; loading again brings
    // back the 250.
    const UserData& reread = UserData::Load();
    EXPECT_EQ(&reread, &data) << "the process-wide instance stays where callers hold it";
    EXPECT_EQ(reread.Coins.Value(), 250);
    EXPECT_EQ(reread.GoalIndex.Value(), 12);
    EXPECT_EQ(reread.GoalValue.Value(), 4.5f);
    EXPECT_FALSE(reread.Sound.Value());
    EXPECT_FALSE(reread.SlowMo.Value());
    EXPECT_EQ(reread.PlayedTime.Value(), 3600);
    EXPECT_EQ(reread.BackGroundColor.Value(), 8);
    EXPECT_EQ(reread.GroundColor.Value(), 3);
    EXPECT_EQ(reread.ParallaxElement.Value(), 2);
    EXPECT_TRUE(UserData::GetItemBuyStatus("Jeep"));
    EXPECT_FALSE(UserData::GetItemBuyStatus("Bike"));
    EXPECT_EQ(UserData::GetLevelRecord("Saws"), 51234);
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::MaxSpeed), 77);
}

TEST_F(UserDataTest, RemovingARecordDeletesOnlyThatLevelsEntry) {
    UserData::SetAndSaveLevelRecord("CustomMy Level", 900);
    UserData::SetAndSaveLevelRecord("CustomOther", 300);
    UserData::RemoveLevelRecord("CustomMy Level");
    // Removing a record that does not exist must do no harm to the others.
    UserData::RemoveLevelRecord("never played");
    Reopen();
    EXPECT_EQ(UserData::GetLevelRecord("CustomMy Level"), 0);
    // The key is the level's name plus " Record", scrambled as one text. A record of 0 would also
    // read as 0, so HasKey is what tells a deleted entry from a zeroed one.
    EXPECT_FALSE(Prefs::HasKey(PlayerPrefCrypt::Encrypt("CustomMy Level Record")));
    EXPECT_EQ(UserData::GetLevelRecord("CustomOther"), 300);
}

TEST_F(UserDataTest, AddingToAStatisticNeverGoesBelowZero) {
    const struct {
        // The sum is held between 0 and INT_MAX: 3 - 10 gives 0 and not -7, INT_MAX - 1 + 5 stays
        // at INT_MAX and does not wrap round, and 5 + INT_MIN gives 0.
        int stored, added, expected;
    } cases[] = {{3, -10, 0}, {3, 4, 7}, {0, 0, 0}, {INT_MAX - 1, 5, INT_MAX}, {5, INT_MIN, 0}};
    for (const auto& c : cases) {
        UserData::SetStatistics(StatisticsName::BrokenBones, c.stored);
        UserData::AddStatistics(StatisticsName::BrokenBones, c.added);
        // No save is called, so reading after a reopen shows that adding writes by itself.
        Reopen();
        EXPECT_EQ(UserData::GetStatistics(StatisticsName::BrokenBones), c.expected) << c.stored << " + " << c.added;
    }
}

TEST_F(UserDataTest, StatisticsArePlainEntriesInTheFileAndNamedValuesAreNot) {
    // The order matters: position i must be the name of the statistic whose enum value is i. The
    // keys in the file are built from these names, so renaming one would orphan the stored entry.
    const char* const names[] = {
        "StartsCount", "BestScore",  "MaxBrokenBones", "BrokenBones",        "BrokenHead",
        "BrokenSpine", "BrokenArms", "BrokenLegs",     "MaxFlipsCount",      "FlipsCount",
        "MaxAirTime",  "AirTime",    "BrokenVehicleParts", "MaxSpeed",       "TotalDismemberments",
    };
    for (int i = 0; i < STATISTICS_COUNT; ++i) {
        const StatisticsName stat = AllStatistics()[i];
        // Stops the test at the first mismatch, since names[i] would belong to another statistic
        // from there on.
        ASSERT_EQ(static_cast<int>(stat), i);
        EXPECT_EQ(UserData::StatisticsKey(stat), std::string("Statistics: ") + names[i]);
        // Each statistic gets its own number, 1000 for StartsCount and 1003 for BrokenBones, so
        // two swapped entries would be noticed.
        UserData::SetStatistics(stat, 1000 + i);
    }
    UserData& data = UserData::Load();
    // 4321 is far from the numbers given to the statistics, so finding it in the file could only
    // mean that the coins are readable.
    data.Coins.SetAndSave(4321);
    data.GoalIndex.SetAndSave(17);
    UserData::SetAndSaveItemBuyStatus("Jeep", true);
    // Read from outside while the store is open: every statistic write is flushed at once.

    for (int i = 0; i < STATISTICS_COUNT; ++i) {
        const auto row = RowInFile(std::string("Statistics: ") + names[i]);
        EXPECT_NE(std::find(row.begin(), row.end(), std::to_string(1000 + i)), row.end()) << names[i];
    }
    for (const auto& row : RowsInFile())
        for (const std::string& column : row)
            for (const char* secret : {"Coins", "GoalIndex", "4321", "Jeep", "HasBought"})
                EXPECT_EQ(column.find(secret), std::string::npos) << column;
    // Shows that the coins were written at all; without it the search above would also pass on a
    // file that lacks them.
    EXPECT_FALSE(RowInFile(PlayerPrefCrypt::Encrypt("Coins")).empty());
}

}  // namespace
}  // namespace rt
