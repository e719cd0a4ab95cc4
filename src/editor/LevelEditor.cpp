/*
 * Runs the level editor scene: it builds items from templates, handles selection, keys and the
 * options panel, and writes the result back into App's current level. Start loads the templates
 * first, then the level, then sets the history's first state; Update does nothing before that.
 * Edits change the scene objects directly, and Update records a snapshot whenever no pointer is
 * down, so undo and redo rebuild the items from snapshots. Saving copies items, start zone and
 * camera into the level, adds a picture and stores it.
 */
#include "editor/LevelEditor.h"

#include <algorithm>

#include "app/App.h"
#include "app/CorrectName.h"
#include "audio/MusicManager.h"
#include "camera/CameraScrollAndZoom.h"
#include "editor/CustomLevelBuild.h"
#include "editor/CustomLevelsManager.h"
#include "editor/LevelEditorItemPanel.h"
#include "editor/LevelEditorItemPropertiesPanel.h"
#include "editor/LevelEditorOptionsPanel.h"
#include "editor/LevelItem.h"
#include "editor/SelectedItemPanel.h"
#include "localization/Sl.h"
#include "persistence/prefs/UserData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"

namespace rt {

RT_REGISTER_COMPONENT(LevelEditor)

LevelEditor* LevelEditor::Instance = nullptr;

namespace {
constexpr int PICTURE_WIDTH = 480, PICTURE_HEIGHT = 360;
// Beyond this orthographic size the grid draws one line per three units.
constexpr float GRID_ZOOM_STEP = 30;
constexpr const char* FALLBACK_NAME = "CustomLevel";
// Moves a clone one unit right and up so that it doesn't cover its source; the depth stays the
// same.
const Vector3 CLONE_OFFSET{1, 1, 0};

bool Ctrl() { return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl); }
bool Shift() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }
bool Pressed() { return Input::GetMouseButton(0) || Input::TouchCount() > 0; }

// Accepts null, so callers can pass an optional panel straight from its reference.
void SetActive(Component* c, bool on) {
    if (c) c->GetGameObject().SetActive(on);
}
}  // namespace

void LevelEditor::Awake() {
    Instance = this;
    // A scene left while time was slowed or stopped must not carry that over into the editor.
    Time::SetTimeScale(1);
    MusicManager::Init();
    MusicManager::StopMusic(false);
    if (SelectedItemPanel* p = _selectedItemPanel.Get()) p->Hide();
}

void LevelEditor::Start() {
    App::Init();
    std::vector<GameObject*> templates = Resources::LoadAll("LevelEditorItems/");
    // A stable sort keeps templates of equal order in the sequence they were loaded in, so the
    // icon bar doesn't shuffle them.
    std::stable_sort(templates.begin(), templates.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<LevelItem>()->Order() < b->GetComponent<LevelItem>()->Order();
    });
    for (GameObject* t : templates) {
        auto* item = t->GetComponent<LevelItem>();
        if (!item) continue;
        _levelItemsTemplates[item->Name()] = t;
        if (LevelEditorItemPanel* bar = _levelEditorItemPanel.Get()) bar->AddItemIcon(*item);
    }

    // A reference to App's own pointer: the fallback assigned below becomes the current level for
    // all later calls.
    auto& level = App::CustomLevel();
    if (level) {
        LoadLevel(level->LevelItemsInfo);
    } else {
        // A fallback level never takes over the file of a stored one.
        std::string name = FALLBACK_NAME;
        // With "CustomLevel" and "CustomLevel1" already stored, the loop ends at "CustomLevel2".
        for (int n = 1; CustomLevelsManager::CheckLevelExist(name); ++n) name = FALLBACK_NAME + std::to_string(n);
        level = std::make_shared<CustomLevel>(name);
        LoadLevel(level->LevelItemsInfo);
    }

    // The returned handle is kept because OnDestroy needs it to remove this listener again.
    if (MyButton* b = _levelEditorOptionsButton.Get()) _optionsClick = b->AddOnClickListener([this] { OnOptionsButtonClicked(); });
    if (LevelItem* zone = _stickmanZone.Get()) zone->OnLevelItemClicked.Add(this, &LevelEditor::OnLevelItemClicked);
    if (auto* props = _levelEditorItemPropertiesPanel.Get()) {
        props->OnCloneItemClicked.Add(this, &LevelEditor::OnCloneItemClicked);
        props->OnDeleteItemClicked.Add(this, &LevelEditor::OnDeleteItemClicked);
        SetActive(props, false);
    }
    if (auto* options = _levelEditorOptionsPanel.Get()) {
        options->OnSaveLevelClicked.Add(this, &LevelEditor::OnSaveLevelClicked);
        SetActive(options, false);
    }
    // Taken after loading, so undo can go back to the opened level but not to an empty scene.
    _history.Reset(TakeState());
    _started = true;
}

// Takes back each subscription made in Start and LoadItem, so that no object that outlives the
// editor calls into it.
void LevelEditor::OnDestroy() {
    for (LevelItem* item : _levelItems) item->OnLevelItemClicked.Remove(this, &LevelEditor::OnLevelItemClicked);
    if (LevelItem* zone = _stickmanZone.Get()) zone->OnLevelItemClicked.Remove(this, &LevelEditor::OnLevelItemClicked);
    if (MyButton* b = _levelEditorOptionsButton.Get()) b->RemoveOnClickListeners(_optionsClick);
    if (auto* props = _levelEditorItemPropertiesPanel.Get()) {
        props->OnCloneItemClicked.Remove(this, &LevelEditor::OnCloneItemClicked);
        props->OnDeleteItemClicked.Remove(this, &LevelEditor::OnDeleteItemClicked);
    }
    if (auto* options = _levelEditorOptionsPanel.Get())
        options->OnSaveLevelClicked.Remove(this, &LevelEditor::OnSaveLevelClicked);
    if (Instance == this) Instance = nullptr;
}

void LevelEditor::LoadLevel(const std::vector<LevelItemInfo>& levelItemsInfo) {
    // Loops over a copy, because RemoveItem erases from _levelItems and would invalidate the
    // iterators.
    for (LevelItem* item : std::vector<LevelItem*>(_levelItems)) RemoveItem(*item);
    const CustomLevel* level = App::CustomLevel().get();
    // The zone is part of the scene, not a template instance, so it is moved rather than created.
    // Its scale is kept and its rotation is set to zero.
    if (LevelItem* zone = _stickmanZone.Get(); zone && level)
        zone->SetItem(0, level->StickmanZonePosition.ToVector(), {0, 0, 0}, zone->GetTransform().LocalScale());
    if (CameraScrollAndZoom* scroll = _cameraScrollAndZoom.Get(); scroll && level) {
        scroll->GetTransform().SetPosition(level->CameraPosition.ToVector());
        if (Camera* cam = scroll->Camera()) cam->SetOrthographicSize(level->CameraOrtho);
    }
    for (const LevelItemInfo& info : levelItemsInfo) {
        // An item whose template no longer exists is skipped with a warning in the log, and the
        // rest of the level still loads.
        if (LevelItem* item = LoadItem(info.Name))
            item->SetItem(info.Speed, info.Position.ToVector(), info.Rotation.ToVector(), info.Scale.ToVector());
    }
}

// Makes an instance as a child of the editor, subscribes to its clicks and enters it in
// _levelItems. RemoveItem is the counterpart that undoes these steps. Returns null for an unknown
// name.
LevelItem* LevelEditor::LoadItem(const std::string& name) {
    const auto it = _levelItemsTemplates.find(name);
    if (it == _levelItemsTemplates.end()) {
        Log::Warning("Level editor: no item template \"" + name + "\"");
        return nullptr;
    }
    GameObject* go = Instantiate(*it->second, &GetGameObject());
    auto* item = go->GetComponent<LevelItem>();
    item->OnLevelItemClicked.Add(this, &LevelEditor::OnLevelItemClicked);
    _levelItems.push_back(item);
    return item;
}

LevelItem* LevelEditor::AddLevelItem(const std::string& name) {
    LevelItem* item = LoadItem(name);
    if (!item) return nullptr;
    CameraScrollAndZoom* scroll = _cameraScrollAndZoom.Get();
    if (scroll) {
        const Vector3 cam = scroll->GetTransform().Position();
        Transform& t = item->GetTransform();
        // Puts the new item in the middle of the view but keeps its own depth; the camera's z
        // would place it at the camera itself.
        t.SetPosition({cam.x, cam.y, t.Position().z});
    }
    SelectLevelItem(*item);
    return item;
}

// The start zone gets the frame like other items but not the properties panel, since it can't be
// cloned or deleted.
void LevelEditor::SelectLevelItem(LevelItem& item) {
    _levelItem = &item;
    auto* props = _levelEditorItemPropertiesPanel.Get();
    if (props) props->SetItem(item);
    if (SelectedItemPanel* frame = _selectedItemPanel.Get()) frame->Show(item);
    SetActive(props, !item.IsStickmanZone());
}

void LevelEditor::UnselectLevelItem() {
    _levelItem = nullptr;
    if (SelectedItemPanel* frame = _selectedItemPanel.Get()) frame->Hide();
    SetActive(_levelEditorItemPropertiesPanel.Get(), false);
}

void LevelEditor::OnLevelItemClicked(LevelItem& item) {
    CameraScrollAndZoom* scroll = _cameraScrollAndZoom.Get();
    // Clicking the selected item again changes nothing, and a click with the pointer outside the
    // scroll zone is ignored.
    if (_levelItem != &item && (!scroll || scroll->PointerInZone())) SelectLevelItem(item);
}

void LevelEditor::OnCloneItemClicked() {
    LevelItem* source = _levelItem;
    if (!source || source->IsStickmanZone()) return;
    LevelItem* copy = LoadItem(source->Name());
    if (!copy) return;
    const Transform& t = source->GetTransform();
    // Speed, rotation and scale come from the source as it now stands, so edits made to it carry
    // over to the clone.
    copy->SetItem(source->CurrentSpeed(), t.Position() + CLONE_OFFSET, t.EulerAngles(), t.LocalScale());
    SelectLevelItem(*copy);
}

// The item must not be used after this call. A caller removing the selected item clears the
// selection first, or _levelItem would keep pointing at it.
void LevelEditor::RemoveItem(LevelItem& item) {
    item.OnLevelItemClicked.Remove(this, &LevelEditor::OnLevelItemClicked);
    std::erase(_levelItems, &item);
    // Gone from the overlap checks this frame, not only at its end.
    item.GetGameObject().SetActive(false);
    Destroy(&item.GetGameObject());
}

void LevelEditor::OnDeleteItemClicked() {
    LevelItem* item = _levelItem;
    if (!item || item->IsStickmanZone()) return;
    UnselectLevelItem();
    RemoveItem(*item);
}

// Brings the shared level up to date with the scene. Runs before the options panel opens and again
// on saving, since items may change in between.
void LevelEditor::TakeItemsIntoLevel() {
    auto& level = App::CustomLevel();
    if (!level) return;
    const LevelItem* zone = _stickmanZone.Get();
    FillLevelItems(*level, _levelItems, zone && zone->IsIntersected());
}

void LevelEditor::OnOptionsButtonClicked() {
    LevelEditorOptionsPanel* options = _levelEditorOptionsPanel.Get();
    if (options && options->GetGameObject().ActiveSelf()) {
        options->Hide();
    } else if (options && !options->IsAnimating()) {
        // The items are taken before Show, so the panel gets the level's validity from the current
        // scene. While the panel is animating, the click only clears the selection.
        TakeItemsIntoLevel();
        const auto& level = App::CustomLevel();
        options->Show(level ? level->Name : "", level && level->IsValid);
    }
    UnselectLevelItem();
}

void LevelEditor::Update() {
    if (!_started) return;
    UpdateGrid();
    CameraScrollAndZoom* scroll = _cameraScrollAndZoom.Get();
    const bool pressBegan = Input::GetMouseButtonDown(0) ||
                            (Input::TouchCount() > 0 && Input::GetTouch(0).Phase == TouchPhase::Began);
    // Comes before the keys, so a Delete in the same frame as such a press finds nothing selected.
    if (pressBegan && scroll && scroll->PointerInZone()) UnselectLevelItem();
    HandleKeys();
    // An edit is whole once the pointer lets go: a drag is one step, not one per frame.
    const SelectedItemPanel* frame = _selectedItemPanel.Get();
    // Runs after the keys, so a nudge is recorded in its own frame. Frames without a change add
    // nothing, because Commit drops a state equal to the current one.
    if (!Pressed() && !(frame && frame->IsDragging())) _history.Commit(TakeState());
}

void LevelEditor::UpdateGrid() {
    CameraScrollAndZoom* scroll = _cameraScrollAndZoom.Get();
    Camera* cam = scroll ? scroll->Camera() : nullptr;
    SpriteRenderer* grid = _grid.Get();
    if (!cam || !grid) return;
    // The cast cuts off the fraction: size 29 gives step 0, 30 gives 1 and 65 gives 2.
    const int step = static_cast<int>(cam->OrthographicSize() / GRID_ZOOM_STEP);
    // Saves setting the tiling again while the zoom stays within the same step.
    if (step == _ortho) return;
    const float a = step <= 0 ? 1.0f : 3.0f;
    const Vector3 s = grid->GetTransform().LossyScale();
    // A grid 90 units wide gets 90 tiles at step 0 and 30 at each higher step.
    grid->SetTiling({s.x / a, s.y / a});
    _ortho = step;
}

void LevelEditor::HandleKeys() {
    // Keys belong to an open message box or text field first; otherwise Delete while typing a name
    // would remove the selected item.
    if (MessageBox::IsShowing() || Input::IsTextInputActive()) return;
    // While the options panel is open, Escape closes it and the other editor keys do nothing.
    if (const auto* options = _levelEditorOptionsPanel.Get(); options && options->GetGameObject().ActiveSelf()) {
        if (Input::GetKeyDown(KeyCode::Escape)) OnOptionsButtonClicked();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Escape works in two stages: the first press drops the selection, the next opens the
        // options.
        if (_levelItem) UnselectLevelItem();
        else OnOptionsButtonClicked();
        return;
    }
    if (Ctrl() && Input::GetKeyDown(KeyCode::Z)) {
        // Shift is tested inside the Z branch, so Ctrl+Shift+Z redoes, the same as Ctrl+Y.
        if (Shift()) Redo();
        else Undo();
        return;
    }
    if (Ctrl() && Input::GetKeyDown(KeyCode::Y)) {
        Redo();
        return;
    }
    if (Ctrl() && Input::GetKeyDown(KeyCode::D)) OnCloneItemClicked();
    if (Input::GetKeyDown(KeyCode::Delete)) OnDeleteItemClicked();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) Nudge(-1, 0);
    if (Input::GetKeyDown(KeyCode::RightArrow)) Nudge(1, 0);
    if (Input::GetKeyDown(KeyCode::UpArrow)) Nudge(0, 1);
    if (Input::GetKeyDown(KeyCode::DownArrow)) Nudge(0, -1);
}

// Moves the selected item by whole grid cells. The start zone can be nudged too, as it is selected
// like an item.
void LevelEditor::Nudge(int dx, int dy) {
    LevelItem* item = _levelItem;
    if (!item) return;
    Transform& t = item->GetTransform();
    Vector3 p = t.Position() + Vector3{dx * GridCell(), dy * GridCell(), 0};
    if (CameraScrollAndZoom* scroll = _cameraScrollAndZoom.Get()) {
        const Rect area = scroll->ScrollArea();
        // Keeps the item's position within the scroll area: with a right edge at 10, an x of 10.4
        // becomes 10. Without a scroll component there is no limit.
        p.x = std::clamp(p.x, area.x, area.xMax());
        p.y = std::clamp(p.y, area.y, area.yMax());
    }
    t.SetPosition(p);
}

// The items are listed in _levelItems order, which the comparison of states depends on. The camera
// is left out, so scrolling and zooming are not undo steps.
EditState LevelEditor::TakeState() const {
    EditState s;
    s.items.reserve(_levelItems.size());
    for (const LevelItem* item : _levelItems) {
        const Transform& t = item->GetTransform();
        s.items.emplace_back(item->Name(), item->CurrentSpeed(), item->IsKinematic(), CustomVector3(t.Position()),
                             CustomVector3(t.EulerAngles()), CustomVector3(t.LocalScale()));
    }
    if (const LevelItem* zone = _stickmanZone.Get()) s.zone = CustomVector3(zone->GetTransform().Position());
    return s;
}

// Replaces the items with new objects, so pointers to earlier items end here; that is why the
// selection is dropped first. Items come back in the order of the snapshot, which keeps the next
// TakeState comparable.
void LevelEditor::Restore(const EditState& state) {
    UnselectLevelItem();
    for (LevelItem* item : std::vector<LevelItem*>(_levelItems)) RemoveItem(*item);
    for (const LevelItemInfo& info : state.items)
        if (LevelItem* item = LoadItem(info.Name))
            item->SetItem(info.Speed, info.Position.ToVector(), info.Rotation.ToVector(), info.Scale.ToVector());
    if (LevelItem* zone = _stickmanZone.Get())
        zone->SetItem(0, state.zone.ToVector(), {0, 0, 0}, zone->GetTransform().LocalScale());
}

bool LevelEditor::Undo() {
    // An edit still in the making is recorded first, so undo takes back exactly that.
    _history.Commit(TakeState());
    // Null at the oldest state, and then the scene is left as it is.
    const EditState* s = _history.Undo();
    if (!s) return false;
    Restore(*s);
    return true;
}

bool LevelEditor::Redo() {
    // Nothing is committed first, unlike in Undo: recording a changed state would cut off the very
    // steps that redo needs.
    const EditState* s = _history.Redo();
    if (!s) return false;
    Restore(*s);
    return true;
}

// Renders the items alone as a PNG, with the camera moved to frame them and put back afterwards.
// Returns nothing without a camera or an open window, or when capture or encoding fails.
std::optional<std::vector<uint8_t>> LevelEditor::GetScreenshot() {
    CameraScrollAndZoom* scroll = _cameraScrollAndZoom.Get();
    Camera* cam = scroll ? scroll->Camera() : nullptr;
    if (!cam || !Window::IsOpen()) return std::nullopt;
    LevelItem* zone = _stickmanZone.Get();
    // The start zone appears in the picture only while it is intersected; it is switched on again
    // after the capture in either case.
    const bool zoneShown = zone && zone->IsIntersected();
    SetActive(zone, zoneShown);
    // A missing part leaves a null in its slot, so hidden and wasActive keep matching indices. A
    // fifth entry would need the size of wasActive and both loops changed as well.
    GameObject* hidden[] = {_levelEditorOptionsButton.Get() ? &_levelEditorOptionsButton->GetGameObject() : nullptr,
                            _levelEditorOptionsPanel.Get() ? &_levelEditorOptionsPanel->GetGameObject() : nullptr,
                            _levelEditorItemPanel.Get() ? &_levelEditorItemPanel->GetGameObject() : nullptr,
                            _grid.Get() ? &_grid->GetGameObject() : nullptr};
    bool wasActive[4] = {};
    for (int i = 0; i < 4; ++i)
        if (hidden[i]) {
            // Remembers each state so that a panel that was closed before the picture doesn't open
            // after it.
            wasActive[i] = hidden[i]->ActiveSelf();
            hidden[i]->SetActive(false);
        }
    SelectedItemPanel* frame = _selectedItemPanel.Get();
    const bool frameShown = frame && frame->GetGameObject().ActiveSelf();
    if (frame) frame->GetGameObject().SetActive(false);

    Transform& ct = cam->GetTransform();
    const float ortho = cam->OrthographicSize();
    const Vector3 position = ct.Position();
    // Starts as a point at the origin, so the picture takes in the origin as well as the items'
    // colliders.
    Bounds rect{{0, 0, 0}, {0, 0, 0}};
    for (const LevelItem* item : _levelItems)
        if (const Collider* c = item->Collider()) {
            Bounds b = c->GetBounds();
            // Depth is flattened because only width and height count for the framing.
            b.center.z = 0;
            b.extents.z = 0;
            rect.Encapsulate(b);
        }
    ct.SetPosition({rect.center.x, rect.center.y, position.z});
    // Half of the longer side: items spanning 20 by 12 give a size of 10.
    cam->SetOrthographicSize(std::max(rect.size().x, rect.size().y) / 2);
    const Image image = Renderer::Get().CaptureCamera(*cam, PICTURE_WIDTH, PICTURE_HEIGHT);
    // Size and position go back right after the capture, so the player's view is unchanged.
    cam->SetOrthographicSize(ortho);
    ct.SetPosition(position);

    SetActive(zone, true);
    for (int i = 0; i < 4; ++i)
        if (hidden[i]) hidden[i]->SetActive(wasActive[i]);
    if (frame && frameShown) frame->GetGameObject().SetActive(true);
    std::vector<uint8_t> png;
    if (image.Empty() || !image.EncodePng(png)) return std::nullopt;
    return png;
}

void LevelEditor::OnSaveLevelClicked() {
    auto& shared = App::CustomLevel();
    if (!shared) return;
    CustomLevel& level = *shared;
    // A copy, because the level is updated below while the old name is still needed to find the
    // earlier file and record.
    const std::string oldName = level.Name;
    const LevelEditorOptionsPanel* options = _levelEditorOptionsPanel.Get();
    // An empty name field, or no panel at all, keeps the present name.
    const std::string newName = options && !options->LevelName().empty() ? options->LevelName() : oldName;

    TakeItemsIntoLevel();
    if (const LevelItem* zone = _stickmanZone.Get())
        level.StickmanZonePosition = CustomVector3(zone->GetTransform().Position());
    if (CameraScrollAndZoom* scroll = _cameraScrollAndZoom.Get()) {
        // The view is stored with the level, and LoadLevel opens it there again.
        level.CameraPosition = CustomVector3(scroll->GetTransform().Position());
        if (Camera* cam = scroll->Camera()) level.CameraOrtho = cam->OrthographicSize();
    }
    auto& list = App::CustomLevels();
    // Compares corrected names, so two spellings that CorrectName makes equal count as the same
    // level.
    std::erase_if(list, [&](const CustomLevel& l) { return CorrectName(l.Name) == CorrectName(oldName); });
    // The picture is taken after the items and camera values are stored, so its temporary camera
    // move can't end up in the level.
    UpdateCustomLevel(level, newName, GetScreenshot());
    if (!CustomLevelsManager::SaveLevel(level)) {
        MessageBox::Show(Sl::GetValue("NotEnoughMemoryDialog"));
        return;
    }
    list.push_back(level);
    // A rename removes the old file only after the new one is written, so a failed save still
    // leaves the old level on disk. Names that are equal after correction are left alone.
    if (CorrectName(newName) != CorrectName(oldName) && CustomLevelsManager::CheckLevelExist(oldName)) {
        CustomLevelsManager::DeleteLevel(oldName);
        // Carries the record over to the new name: from "Hill" to "Peak" it moves from
        // "CustomHill" to "CustomPeak". It has to be read before the old entry is removed.
        const int record = UserData::GetLevelRecord("Custom" + oldName);
        UserData::RemoveLevelRecord("Custom" + oldName);
        UserData::SetAndSaveLevelRecord("Custom" + newName, record);
    }
}

}  // namespace rt
