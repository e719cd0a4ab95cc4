/*
 * Builds fixed, fully determined objects that the tests write, read back and compare for equality.
 * The builders nest: a replay can embed a level, and the backup is assembled from levels, replays
 * and dismounts. Each flag switches an optional part on or off, so that both the set and the unset
 * form get stored. Some tests rely on exact details, such as the five items of a level, the order
 * of a replay's events or the positions of null entries, so a change here can break expectations
 * elsewhere.
 */
#pragma once
// Sample objects for the stored-format tests, each touching the edge cases of its class.
#include <cmath>

#include "persistence/model/Backup.h"

namespace rt::test {

inline CustomLevel SampleLevel(const std::string& name, bool withImage) {
    CustomLevel l(name);
    // The bytes include 0 and 255, so an image handled as text or cut at a zero would not survive.
    // Without the flag the image stays unset, which differs from empty.
    if (withImage) l.Image = std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 255, 7};
    l.Time = {637900000000000000, DateTimeKind::Local};
    l.StickmanZonePosition = {10, 2, 0.1f};
    l.IsValid = true;
    l.CameraPosition = {1.5f, -3, -100};
    l.CameraOrtho = 9.25f;
    for (int i = 0; i < 5; ++i)  // five items: storage of capacity 8
        l.LevelItemsInfo.emplace_back(i % 2 ? "Saw" : "Piston", i, i % 2 == 0, CustomVector3(i, -i, 0),
                                      CustomVector3(0, 0, 45.0f * i), CustomVector3(1, 1 + i, 1));
    return l;
}

inline Replay SampleReplay(bool onCustomLevel) {
    Replay r;
    // A type from a library other than the game's, so the stream must carry the library name with
    // it.
    const TypeReference transform{"Ragtumble.Platform.Transform", "Ragtumble.Platform, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
    // Two paths with two properties each give four curves that share a type and repeat their
    // strings, which lets a test check that repeats are written once.
    for (const char* path : {"Doll/spine1", "Doll/head"}) {
        for (const char* property : {"localPosition.x", "localPosition.y"}) {
            ReplayCurve c{path, transform, property, {}};
            for (int k = 0; k < 5; ++k) c.Keys.push_back({k / 15.0f, std::sin(static_cast<float>(k))});
            r.Curves.push_back(c);
        }
    }
    r.Curves.push_back({"Score", TypeReference::GameType("ScoreReplayElement"), "_score", {{0, 0}, {0.5f, 120}}});
    // A curve with neither a type nor keys, for the null type and the empty key list.
    r.Curves.push_back({"Nothing", {}, "_empty", {}});
    r.Events = {{0.25f, "Level/1 Saw", "PlayActive", 0.25f},
                {0.5f, "Doll/head", "ShowDamage", std::string("3.5_1;2;0")},
                {0.75f, "Doll", "SlowMo", std::monostate{}},
                {0.8f, "Doll/head", "ShowDamage", std::string("")}};
    if (onCustomLevel) {
        r.CustomLevel = SampleLevel("Mine", false);
        r.CustomLevel->Time = {};  // a replay's copy keeps no time and no image
    }
    return r;
}

inline DismountData SampleDismount(bool withSpawns) {
    DismountData d;
    d.Time = {638100000000000000, DateTimeKind::Local};
    d.DollName = "Stickman";
    d.LevelName = "CustomMine";
    d.PoseIndex = 3;
    d.VehicleName = withSpawns ? std::optional<std::string>("Bike") : std::nullopt;
    // Has a repeated name, a null and an empty string, which must all stay distinct and in this
    // order.
    d.PropNames = {"Cone", std::nullopt, "", "Cone"};
    d.Score = 98765;
    if (withSpawns) d.SpawnedIds = std::vector<std::vector<int32_t>>{{0, 1, 2}, {}, {5}};
    return d;
}

inline Backup SampleBackup() {
    Backup b(1234, 17, 0.625f, 3600);
    b.ItemBuyStatus = {{"Bike", true}, {"Cone", false}, {"Level Editor", true}};
    b.Customlevels = {SampleLevel("Mine", true), SampleLevel("Second", false)};
    b.LevelsRecords = {{"CustomMine", 500}, {"Level 1", 12000}};
    // The middle entry has a name but no replay, and the last one embeds a custom level.
    b.Replays = {{"Run one", SampleReplay(false)}, {"Missing file", std::nullopt}, {"On mine", SampleReplay(true)}};
    b.ReplaysData = {{"Run one", SampleDismount(true)}, {"Missing file", SampleDismount(false)}, {"No data", std::nullopt}};
    // Gives each statistic its own value, i * 11, so that a swapped pair would be noticed.
    for (int i = 0; i < STATISTICS_COUNT; ++i) b.Statistics.emplace_back(static_cast<StatisticsName>(i), i * 11);
    return b;
}

}  // namespace rt::test
