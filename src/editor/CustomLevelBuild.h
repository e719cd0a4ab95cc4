#pragma once
// What a custom level does beyond being stored: taking the editor's items, being built into a
// playable level, being copied into a replay.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/model/CustomLevel.h"

namespace rt {

class GameObject;
class Level;
class LevelItem;

void UpdateCustomLevel(CustomLevel& level, const std::string& name, std::optional<std::vector<uint8_t>> image);

// Takes the placed items in their order; the level is valid when neither the zone nor any item
// overlaps another item.
void FillLevelItems(CustomLevel& level, const std::vector<LevelItem*>& levelItems, bool stickmanZoneIsIntersected);

// Builds "Custom" + name under parent (at the world origin) from the editor's item templates,
// shifted so the start zone lands where the character starts; the floor moves by the same amount.
Level* LoadCustomLevel(const CustomLevel& level, GameObject* floor, GameObject* parent = nullptr);

// A copy for a replay: the same items, no time.
CustomLevel CopyCustomLevel(const CustomLevel& level);

}  // namespace rt
