/*
 * Builds store keys out of item, level and statistic names and reads or writes one entry per call.
 * Buy statuses and level records go through short-lived PlayerPref objects, so a query works on a
 * fresh object each time, while statistics go straight to Prefs under a readable key. The named
 * values are members of one shared instance instead and keep their state between calls.
 */
#include "persistence/prefs/UserData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/services/Prefs.h"

namespace rt {
namespace {
std::string BuyStatusKey(const std::string& itemName) { return itemName + " HasBought"; }
std::string RecordKey(const std::string& levelName) { return levelName + " Record"; }
}  // namespace

UserData::UserData()
    : Coins("Coins", true, 100),
      GoalIndex("GoalIndex", true, 0),
      GoalValue("GoalValue", true, 0.0f),
      Sound("Sound", true, true),
      SlowMo("SlowMo", true, true),
      PlayedTime("PlayedTime", true, 0),
      BackGroundColor("BackGroundColor", true, 0),
      GroundColor("GroundColor", true, 0),
      ParallaxElement("ParallaxElement", true, 0) {}

bool UserData::GetItemBuyStatus(const std::string& itemName) {
    return PlayerPrefBool(BuyStatusKey(itemName), true, false).Value();
}

void UserData::SetAndSaveItemBuyStatus(const std::string& itemName, bool status) {
    PlayerPrefBool(BuyStatusKey(itemName), true, false).SetAndSave(status);
}

int UserData::GetLevelRecord(const std::string& levelName) {
    return PlayerPrefInt(RecordKey(levelName), true, 0).Value();
}

void UserData::SetAndSaveLevelRecord(const std::string& levelName, int score) {
    PlayerPrefInt(RecordKey(levelName), true, 0).SetAndSave(score);
}

// Goes to Prefs directly, so the key has to be encrypted here. Afterwards GetLevelRecord gives its
// default of 0.
void UserData::RemoveLevelRecord(const std::string& levelName) {
    Prefs::DeleteKey(PlayerPrefCrypt::Encrypt(RecordKey(levelName)));
    Prefs::Save();
}

std::string UserData::StatisticsKey(StatisticsName statName) {
    return "Statistics: " + StatisticsNameText(statName);
}

int UserData::GetStatistics(StatisticsName statName) { return Prefs::GetInt(StatisticsKey(statName), 0); }

void UserData::SetStatistics(StatisticsName statName, int value) {
    Prefs::SetInt(StatisticsKey(statName), value);
    Prefs::Save();
}

void UserData::AddStatistics(StatisticsName statName, int value) {
    // Summed wide so a huge total saturates instead of wrapping negative and resetting to 0.
    const int64_t sum = static_cast<int64_t>(GetStatistics(statName)) + value;
    // A total of 5 plus -8 is -3 and is stored as 0; INT_MAX plus 1 stays INT_MAX.
    SetStatistics(statName, static_cast<int>(std::clamp<int64_t>(sum, 0, INT_MAX)));
}

UserData& UserData::Instance() {
    static UserData instance;
    return instance;
}

UserData& UserData::Load() {
    UserData& data = Instance();
    // Assigns over the existing object, so references handed out earlier by Instance stay valid
    // and see the values just read.
    data = UserData();
    return data;
}

}  // namespace rt
