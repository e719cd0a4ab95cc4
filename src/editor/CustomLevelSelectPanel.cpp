/*
 * Builds the row of level tiles and starts new levels. Init sorts the levels, makes a tile for
 * each readable one, then for each damaged file, and gives itself to them as owner, so their
 * clicks come back through PerformElementClick and go out as ElementClick. A confirmed new-level
 * dialog stores a fresh level in App::CustomLevel and then loads the editor, which is the same
 * handover a tile's edit button uses.
 */
#include "editor/CustomLevelSelectPanel.h"

#include "app/App.h"
#include "app/CorrectName.h"
#include "editor/CustomLevelScrollElement.h"
#include "editor/CustomLevelsManager.h"
#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/services/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "ui/Loading.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"

namespace rt {

RT_REGISTER_COMPONENT(CustomLevelSelectPanel)

namespace {
constexpr const char* NAME_COUNTER = "LEV";
constexpr const char* NAME_PREFIX = "新关卡";

// The copy is switched on here, so the template itself can stay inactive.
CustomLevelScrollElement* MakeTile(const CustomLevelScrollElement& templ, RectTransform& content, const std::string& name) {
    auto* tile = Instantiate(templ, &content.GetGameObject());
    if (!tile) return nullptr;
    tile->GetGameObject().SetName(name);
    tile->GetGameObject().SetActive(true);
    tile->GetTransform().SetLocalScale({1, 1, 1});
    return tile;
}
}  // namespace

void CustomLevelSelectPanel::Init() {
    // Counting restarts at 0 with every Init, so numbers freed by deleted levels are used again.
    Prefs::SetInt(NAME_COUNTER, 0);
    Prefs::Save();
    RectTransform* content = _content.Get();
    CustomLevelScrollElement* templ = _elementTemplate.Get();
    if (!content || !templ) return;
    GameObject* newTile = _newCustomlevelButton.Get() ? &_newCustomlevelButton->GetGameObject() : nullptr;
    // The new-level tile is taken out of the row while the others are added, then put back behind
    // them.
    if (newTile) newTile->SetParent(&GetGameObject(), false);
    App::SortCustomLevelsInfos();
    for (const CustomLevel& level : App::CustomLevels())
        if (auto* tile = MakeTile(*templ, *content, level.Name)) tile->Init(this, level);
    for (const std::string& file : CustomLevelsManager::DamagedFiles())
        if (auto* tile = MakeTile(*templ, *content, file)) tile->InitDamaged(this, file);
    if (newTile) {
        newTile->SetParent(&content->GetGameObject(), false);
        newTile->GetTransform().SetAsLastSibling();
    }
    // The flag keeps a second Init from adding another listener, which would open the dialog twice
    // on one click.
    if (MyButton* b = _newCustomlevelButton.Get(); b && !_wired) {
        _newHandle = b->AddOnClickListener([this] { NewNameDialog(); });
        _wired = true;
    }
}

void CustomLevelSelectPanel::OnDestroy() {
    if (MyButton* b = _newCustomlevelButton.Get(); b && _wired) b->RemoveOnClickListeners(_newHandle);
}

std::vector<CustomLevelScrollElement*> CustomLevelSelectPanel::Tiles() const {
    std::vector<CustomLevelScrollElement*> out;
    if (const RectTransform* content = _content.Get())
        for (const auto& child : content->GetGameObject().Children())
            if (auto* tile = child->GetComponent<CustomLevelScrollElement>(); tile && !child->IsDestroyPending())
                out.push_back(tile);
    return out;
}

void CustomLevelSelectPanel::PerformElementClick(ScrollElement& element) { ElementClick.Invoke(element); }

// With the counter at 0 and names 0 and 1 already stored, the loop saves 1, then 2, and returns
// the name ending in 2. The name is not reserved: until a level is saved under it, the next call
// returns it again.
std::string CustomLevelSelectPanel::NextLevelName() {
    int n = Prefs::GetInt(NAME_COUNTER, 0);
    std::string name = NAME_PREFIX + std::to_string(n);
    while (CustomLevelsManager::CheckLevelExist(name)) {
        Prefs::SetInt(NAME_COUNTER, ++n);
        name = NAME_PREFIX + std::to_string(n);
    }
    Prefs::Save();
    return name;
}

void CustomLevelSelectPanel::NewNameDialog() {
    MessageBoxConfig config;
    // The typed text is not used: a new level takes the next automatic name.
    config.SetInputField(true).SetCancelButton(true).SetOnHideEndAction([](bool ok, const std::string&) {
        // The action also runs when the box is closed without OK, and then nothing is created.
        if (!ok) return;
        App::CustomLevel() = std::make_shared<CustomLevel>(CorrectName(NextLevelName()));
        Loading::Load("LevelEditor");
    });
    MessageBox::Show(Sl::GetValue("RenameLevelDialog"), config);
}

}  // namespace rt
