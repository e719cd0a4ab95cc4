#pragma once
// The player's stored state. The named values are scrambled; buy statuses and level records are
// scrambled values made per query; statistics are plain integer entries. Every write is flushed at
// once, except the goal progress and the play time, which callers save at the end of a run or scene.
#include <string>

#include "persistence/prefs/PlayerPrefBool.h"
#include "persistence/prefs/PlayerPrefFloat.h"
#include "persistence/prefs/PlayerPrefInt.h"
#include "persistence/prefs/StatisticsName.h"

namespace rt {

class UserData {
public:
    // Reads the named values, in the order they are declared below.
    UserData();

    PlayerPrefInt Coins;
    PlayerPrefInt GoalIndex;
    PlayerPrefFloat GoalValue;
    PlayerPrefBool Sound;
    PlayerPrefBool SlowMo;
    PlayerPrefInt PlayedTime;
    PlayerPrefInt BackGroundColor;
    PlayerPrefInt GroundColor;
    PlayerPrefInt ParallaxElement;

    // itemName is a catalog name, "Manual Mode" or "Level Editor".
    static bool GetItemBuyStatus(const std::string& itemName);
    static void SetAndSaveItemBuyStatus(const std::string& itemName, bool status);

    // levelName is a built-in level name, or "Custom" + the custom level's name.
    static int GetLevelRecord(const std::string& levelName);
    static void SetAndSaveLevelRecord(const std::string& levelName, int score);
    static void RemoveLevelRecord(const std::string& levelName);

    static std::string StatisticsKey(StatisticsName statName);
    static int GetStatistics(StatisticsName statName);
    static void SetStatistics(StatisticsName statName, int value);
    // Never stores a negative value.
    static void AddStatistics(StatisticsName statName, int value);

    // The process-wide user data, read from the store on first use.
    static UserData& Instance();
    // Reads the named values again into the same instance, dropping unsaved changes (tests, and a
    // store that was swapped underneath).
    static UserData& Load();
};

}  // namespace rt
