#pragma once
// The process-wide application state: catalogs, the player's data, the goal sequence and what one
// scene hands to the next. Built once, on first use, and never torn down.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/goals/Goal.h"
#include "persistence/model/CustomLevel.h"
#include "persistence/model/DismountData.h"
#include "persistence/model/OrderedMap.h"
#include "persistence/model/Replay.h"
#include "persistence/prefs/UserData.h"
#include "platform/core/Math.h"

namespace rt {

class Camera;
class Component;
class GameObject;

class App {
public:
    static constexpr int EDITOR_PRICE = 100000;
    static constexpr int MANUAL_MODE_PRICE = 10000;
    static constexpr int COLOR_COUNT = 9;

    // Runs the start-up sequence if it has not run yet.
    static void Init();

    static rt::UserData& UserData();
    static std::vector<std::string>& LevelNames();
    static std::vector<int>& LevelPrices();
    static std::vector<std::string>& PropNames();
    static std::vector<int>& PropPrices();
    static std::vector<std::string>& VehicleNames();
    static std::vector<int>& VehiclePrices();
    static std::vector<std::string>& DollNames();
    static std::vector<int>& DollPrices();
    static std::vector<Goal>& Goals();

    // "Custom" while a custom level is played.
    static std::string& CurrentLevelName();
    // Null when a built-in level is played.
    static std::shared_ptr<rt::CustomLevel>& CustomLevel();
    static std::vector<rt::CustomLevel>& CustomLevels();
    static std::shared_ptr<rt::Replay>& Replay();
    static std::shared_ptr<DismountData>& ReplayData();
    static bool& ReplayFromMenu();
    static OrderedMap<std::string, DismountData>& ReplaysData();

    static const std::array<Color, COLOR_COUNT>& BackGroundColors();
    static const std::array<Color, COLOR_COUNT>& GroundColors();

    // Names are replay file names and unique; a second add of a name is ignored with a warning.
    static void AddReplayData(const std::string& name, const DismountData& data);
    // Oldest first.
    static void SortReplaysData();
    // Newest first.
    static void SortCustomLevelsInfos();

    // Paints the backdrop (camera) and the grounds, the floor and the dust of a level; either may
    // be null.
    static void SetLevelColors(Camera* cam, GameObject* level);

    // Items not bought yet whose price is at most the coins.
    static int GetAvailableLevelsCount();
    static int GetAvailableVehiclesCount();
    static int GetAvailablePropsCount();
    static int GetAvailableDollsCount();

    // Absent, or its object switched off by its own flag.
    static bool IsNullOrDisabled(const Component* component);

    // Slides of UI elements on unscaled time (back-out, 0.35..0.7 s). A slide-in switches the
    // element off until its movement starts; a slide-out puts it back where it started, off.
    static void TweenFromTop(GameObject& element, bool withDelay);
    static void TweenFromBottom(GameObject& element, bool withDelay);
    static void TweenFromRight(GameObject& element, bool withDelay);
    static void TweenFromLeft(GameObject& element, bool withDelay);
    static void TweenToTop(GameObject& element);
    static void TweenToBottom(GameObject& element);
    static void TweenToRight(GameObject& element);
    static void TweenToLeft(GameObject& element);

    // Forgets the whole state so the next use runs the start-up again (tests).
    static void ResetForTests();
};

}  // namespace rt
