#pragma once
// The level editor scene's controller: the placed items, selection, clone and delete, the grid,
// undo and redo, the level's picture and saving it as a custom level.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditHistory.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"

namespace rt {

class CameraScrollAndZoom;
class LevelEditorItemPanel;
class LevelEditorItemPropertiesPanel;
class LevelEditorOptionsPanel;
class LevelItem;
class MyButton;
class SelectedItemPanel;
class SpriteRenderer;
struct LevelItemInfo;

class LevelEditor : public Component {
    RT_COMPONENT(LevelEditor)
public:
    void Fields(FieldVisitor& v) override {
        v("_cameraScrollAndZoom", _cameraScrollAndZoom);
        v("_stickmanZone", _stickmanZone);
        v("_selectedItemPanel", _selectedItemPanel);
        v("_levelEditorItemPanel", _levelEditorItemPanel);
        v("_levelEditorItemPropertiesPanel", _levelEditorItemPropertiesPanel);
        v("_levelEditorOptionsPanel", _levelEditorOptionsPanel);
        v("_levelEditorOptionsButton", _levelEditorOptionsButton);
        v("_grid", _grid);
    }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static LevelEditor* Instance;

    LevelItem* AddLevelItem(const std::string& name);
    void LoadLevel(const std::vector<LevelItemInfo>& levelItemsInfo);
    void SelectLevelItem(LevelItem& item);
    void UnselectLevelItem();
    void OnCloneItemClicked();
    void OnDeleteItemClicked();
    void OnSaveLevelClicked();
    void OnOptionsButtonClicked();
    // The level seen from above its items, 480 x 360, as PNG; none without a renderer.
    std::optional<std::vector<uint8_t>> GetScreenshot();

    bool Undo();
    bool Redo();
    // Moves the selection by whole grid cells.
    void Nudge(int dx, int dy);

    const std::vector<LevelItem*>& LevelItems() const { return _levelItems; }
    LevelItem* Selected() const { return _levelItem; }
    LevelItem* StickmanZone() const { return _stickmanZone.Get(); }
    CameraScrollAndZoom* ScrollAndZoom() const { return _cameraScrollAndZoom.Get(); }
    const EditHistory& History() const { return _history; }
    // One grid cell in world units at the current zoom.
    float GridCell() const { return _ortho > 0 ? 3.0f : 1.0f; }

private:
    LevelItem* LoadItem(const std::string& name);
    void OnLevelItemClicked(LevelItem& item);
    void RemoveItem(LevelItem& item);
    void UpdateGrid();
    void HandleKeys();
    EditState TakeState() const;
    void Restore(const EditState& state);
    void TakeItemsIntoLevel();

    Ref<CameraScrollAndZoom> _cameraScrollAndZoom;
    Ref<LevelItem> _stickmanZone;
    Ref<SelectedItemPanel> _selectedItemPanel;
    Ref<LevelEditorItemPanel> _levelEditorItemPanel;
    Ref<LevelEditorItemPropertiesPanel> _levelEditorItemPropertiesPanel;
    Ref<LevelEditorOptionsPanel> _levelEditorOptionsPanel;
    Ref<MyButton> _levelEditorOptionsButton;
    Ref<SpriteRenderer> _grid;

    std::vector<LevelItem*> _levelItems;
    std::map<std::string, GameObject*> _levelItemsTemplates;
    LevelItem* _levelItem = nullptr;
    int _ortho = -1;
    EditHistory _history;
    EventHandle _optionsClick;
    bool _started = false;
};

}  // namespace rt
