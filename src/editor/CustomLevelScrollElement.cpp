/*
 * Fills a tile for one custom level and carries out its edit and delete buttons. A tile is set up
 * once, by Init for a readable level or by InitDamaged for an unreadable file, and that choice
 * decides which branch AskDelete takes. Edit passes the level to the editor through
 * App::CustomLevel, while a deletion waits for the player's answer in a message box.
 */
#include "editor/CustomLevelScrollElement.h"

#include "app/App.h"
#include "editor/CustomLevelsManager.h"
#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "persistence/prefs/UserData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/Loading.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"

namespace rt {

RT_REGISTER_COMPONENT(CustomLevelScrollElement)

namespace {
constexpr float PIXELS_PER_UNIT = 100;

// Returns null when the level has no picture or its bytes do not decode as PNG, and the tile is
// then set up without one.
std::shared_ptr<Sprite> Picture(const CustomLevel& level) {
    Image image;
    if (!level.Image || !Image::DecodePng(level.Image->data(), level.Image->size(), image)) return nullptr;
    return Sprite::FromImage(image, level.Name, PIXELS_PER_UNIT);
}
}  // namespace

void CustomLevelScrollElement::Fields(FieldVisitor& v) {
    LevelScrollElement::Fields(v);
    v("_editButton", _editButton);
    v("_deleteButton", _deleteButton);
    v("_invalid", _invalid);
}

void CustomLevelScrollElement::Init(IClickPerformable* owner, const CustomLevel& level) {
    _levelName = level.Name;
    _isValid = level.IsValid;
    ScrollElement::Init(owner, Picture(level), level.Name, 0, true, true, false);
    if (GameObject* marker = _invalid.Get()) marker->SetActive(!_isValid);
    // An invalid level keeps its edit and delete buttons, and only the tile's own button is
    // disabled.
    if (rt::Button* b = Button()) b->SetInteractable(_isValid);
    // The handle is kept so that OnDestroy can take this listener off again, since the lambda
    // holds a raw pointer to the tile.
    if (MyButton* b = _editButton.Get()) _edit = b->AddOnClickListener([this] { Edit(); });
    if (MyButton* b = _deleteButton.Get()) _delete = b->AddOnClickListener([this] { AskDelete(); });
}

void CustomLevelScrollElement::InitDamaged(IClickPerformable* owner, const std::string& fileName) {
    _damagedFile = fileName;
    _isValid = false;
    ScrollElement::Init(owner, nullptr, fileName, 0, true, true, false);
    if (GameObject* marker = _invalid.Get()) marker->SetActive(true);
    if (rt::Button* b = Button()) b->SetInteractable(false);
    // There is no level to open, so the edit button is hidden and gets no listener.
    if (MyButton* b = _editButton.Get()) b->GetGameObject().SetActive(false);
    if (MyButton* b = _deleteButton.Get()) _delete = b->AddOnClickListener([this] { AskDelete(); });
}

void CustomLevelScrollElement::OnDestroy() {
    if (MyButton* b = _editButton.Get()) b->RemoveOnClickListeners(_edit);
    if (MyButton* b = _deleteButton.Get()) b->RemoveOnClickListeners(_delete);
    ScrollElement::OnDestroy();
}

// Looks the level up by name in the current list, and does nothing if it is no longer there.
void CustomLevelScrollElement::Edit() {
    for (const CustomLevel& level : App::CustomLevels())
        if (level.Name == _levelName) {
            // The editor receives its own copy, so its changes do not touch the entry in the list.
            // It must be set before the scene is loaded.
            App::CustomLevel() = std::make_shared<CustomLevel>(level);
            Loading::Load("LevelEditor");
            return;
        }
}

void CustomLevelScrollElement::AskDelete() {
    // The answer comes later, when the tile may be gone. The actions therefore test this reference
    // before using it and capture the name by value.
    Ref<CustomLevelScrollElement> self(this);
    MessageBoxConfig config;
    if (IsDamaged()) {
        const std::string file = _damagedFile;
        config.SetCancelButton(true).SetOkAction([self, file](const std::string&) {
            CustomLevelsManager::DeleteDamagedFile(file);
            if (self) Destroy(&self->GetGameObject());
        });
        MessageBox::Show(FormatText(Sl::GetValue("CustomLevelDeleteDialog"), {file}), config);
        return;
    }
    const std::string name = _levelName;
    config.SetCancelButton(true).SetOkAction([self, name](const std::string&) {
        // A deleted level has to leave three places: the list in memory, the folder and the
        // player's records, where its key carries the "Custom" prefix.
        std::erase_if(App::CustomLevels(), [&](const CustomLevel& l) { return l.Name == name; });
        CustomLevelsManager::DeleteLevel(name);
        UserData::RemoveLevelRecord("Custom" + name);
        if (self) Destroy(&self->GetGameObject());
    });
    MessageBox::Show(FormatText(Sl::GetValue("CustomLevelDeleteDialog"), {name}), config);
}

}  // namespace rt
