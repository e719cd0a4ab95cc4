/*
 * Loads a small level template from JSON text, instantiates it in an empty scene and checks what
 * the copy reports. Both tests create an engine and a scene first, then parse the text and stop at
 * once if it gave no root object. The spawn record is static and outlives a level, so the second
 * test fills it before the calls it checks and clears it at the end.
 */
#include <gtest/gtest.h>

#include "gameplay/Level.h"
#include "hazards/PropPlaceholder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TemplateLoader.h"

namespace rt {
namespace {

// In tree order the placeholders are A, Off and B. Off is inactive and drops out, so A gets index
// 0 and B, one level deeper under Group, gets index 1.
constexpr const char* kLevel = R"({ "name": "Tiny", "components": [ { "type": "Level", "_price": 5 } ],
  "children": [
    { "name": "A", "components": [ { "type": "PropPlaceholder" } ], "children": [ { "name": "Marker" } ] },
    { "name": "Off", "active": false, "components": [ { "type": "PropPlaceholder" } ] },
    { "name": "Group", "children": [ { "name": "B", "components": [ { "type": "PropPlaceholder" } ] } ] } ] })";

TEST(Levels, ACopyNamesTheAssetAndNumbersItsActiveSpotsInTreeOrder) {
    Engine engine;
    engine.NewEmptyScene("Levels");
    TemplateResult t = TemplateLoader::LoadText(kLevel, "tiny level");
    ASSERT_TRUE(t.root) << t.error;
    GameObject* copy = Instantiate(*t.root);
    Level& level = *copy->GetComponent<Level>();
    EXPECT_EQ(copy->Name(), "Tiny(Clone)");
    EXPECT_EQ(level.Name(), "Tiny");
    EXPECT_EQ(level.Price(), 5);
    ASSERT_EQ(level.PropPlaceholders().size(), 2u) << "inactive spots are not the level's";
    EXPECT_EQ(level.PropPlaceholders()[1]->GetGameObject().Name(), "B");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(level.PropPlaceholders()[i]->Index(), i);
        EXPECT_EQ(level.PropPlaceholders()[i]->Level(), &level);
    }
    PropPlaceholder* clicked = nullptr;
    level.PropPlaceholderClick.Add([&](PropPlaceholder& p) { clicked = &p; });
    level.PerformPropPlaceholderClick(*level.PropPlaceholders()[1]);
    EXPECT_EQ(clicked, level.PropPlaceholders()[1]);
}

TEST(Levels, WithoutSpawnersTheSpawnRecordIsEmptyAndAnAbsentReplayRecordChangesNothing) {
    Engine engine;
    engine.NewEmptyScene("Levels");
    TemplateResult t = TemplateLoader::LoadText(kLevel, "tiny level");
    ASSERT_TRUE(t.root) << t.error;
    Level& level = *Instantiate(*t.root)->GetComponent<Level>();
    // The record is filled beforehand so that the empty result proves Spawn replaced the old
    // entries. With an empty record to begin with, a Spawn that did nothing would pass too.
    Level::SpawnIds() = {{1, 2}};
    level.Spawn();
    EXPECT_TRUE(Level::SpawnIds().empty());
    Level::SpawnIds() = {{3}};
    level.SpawnForReplay(nullptr);
    EXPECT_EQ(Level::SpawnIds(), (std::vector<std::vector<int>>{{3}}));
    Level::SpawnIds().clear();
}

}  // namespace
}  // namespace rt
