#pragma once
// The real level editor scene on a fresh player's data, driven at 60 Hz, with the pointer placed by
// world points of the editor camera.
#include <gtest/gtest.h>

#include <optional>

#include "camera/CameraScrollAndZoom.h"
#include "editor/CustomLevelBuild.h"
#include "editor/LevelEditor.h"
#include "editor/LevelItem.h"
#include "editor/SelectedItemPanel.h"
#include "persistence/nrbf/StoredObjects.h"
#include "platform/render/Camera.h"
#include "ui/MenuScene.h"

namespace rt::test {

class EditorScene : public MenuScene {
protected:
    LevelEditor& Open(std::optional<CustomLevel> level = CustomLevel("Course")) {
        if (level) App::CustomLevel() = std::make_shared<CustomLevel>(*level);
        if (!_engine) _engine = std::make_unique<Engine>();
        EXPECT_TRUE(_engine->LoadSceneNow("LevelEditor"));
        Frames(2);
        EXPECT_NE(LevelEditor::Instance, nullptr);
        editor = LevelEditor::Instance;
        cam = editor->ScrollAndZoom()->Camera();
        return *editor;
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The pointer over a world point, held or not, for one frame.
    void PointerAt(Vector3 world, bool held) {
        Input::SimulateMouse(ScreenOf(world), held);
        Frames(1);
    }
    void ScreenPointer(Vector2 screen, bool held) {
        Input::SimulateMouse(screen, held);
        Frames(1);
    }
    SelectedItemPanel& Frame() { return Get<SelectedItemPanel>("Canvas/SelectedItemPanel"); }
    // The level as its file would hold it, less the time and picture of the save.
    std::vector<uint8_t> Encoded() {
        CustomLevel level = *App::CustomLevel();
        FillLevelItems(level, editor->LevelItems(), editor->StickmanZone()->IsIntersected());
        level.StickmanZonePosition = CustomVector3(editor->StickmanZone()->GetTransform().Position());
        level.Time = DateTime();
        level.Image.reset();
        auto bytes = StoredObjects::Write(level);
        EXPECT_TRUE(bytes);
        return bytes ? bytes.Value() : std::vector<uint8_t>{};
    }

    LevelEditor* editor = nullptr;
    Camera* cam = nullptr;
};

}  // namespace rt::test
