/*
 * Builds one tile per catalog level by copying a template under the content object, and removes
 * the tiles again. Init fills _elements so that index i belongs to the i-th level name, and hands
 * this panel to every tile; clicks reported to PerformElementClick go out as ElementClick.
 */
#include "ui/LevelSelectPanel.h"

#include <filesystem>

#include "app/App.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "ui/ScrollElement.h"

namespace rt {

RT_REGISTER_COMPONENT(LevelSelectPanel)

namespace {
// DeleteP spares children by this exact object name, so the coming-soon object has to carry it.
constexpr const char* kComingSoon = "ComingSoon";

std::shared_ptr<Sprite> LevelIcon(const std::string& level) {
    // A level without an icon is shown without one, quietly.
    const std::string path = "LevelIcons/" + level;
    // With an error_code, a failed lookup counts as a missing file instead of throwing.
    std::error_code ec;
    const std::string file = AssetRoot() + "/" + path;
    const bool has = std::filesystem::exists(file + ".svg", ec) || std::filesystem::exists(file + ".png", ec);
    return has ? Sprite::Load(path) : nullptr;
}
}  // namespace

void LevelSelectPanel::Fields(FieldVisitor& v) {
    v("_elementTemplate", _elementTemplate);
    v("_content", _content);
    v("_comingSoon", _comingSoon);
}

void LevelSelectPanel::Init() {
    if (!_content || !_elementTemplate) return;
    const auto& names = App::LevelNames();
    const auto& prices = App::LevelPrices();
    // Filled with nulls first, so a failed copy leaves a gap at its own index and later tiles keep
    // theirs.
    _elements.assign(names.size(), nullptr);
    // Moved out of the row while tiles are added and put back after the loop, which keeps it
    // behind them.
    if (_comingSoon) _comingSoon->GetGameObject().SetParent(&GetGameObject(), false);
    const int coins = App::UserData().Coins.Value();
    for (size_t i = 0; i < names.size(); ++i) {
        ScrollElement* tile = Instantiate(*_elementTemplate, &_content->GetGameObject());
        if (!tile) continue;
        tile->GetGameObject().SetName(names[i]);
        tile->GetGameObject().SetActive(true);
        tile->GetTransform().SetLocalScale({1, 1, 1});
        _elements[i] = tile;
        tile->Init(this, LevelIcon(names[i]), names[i], prices[i], UserData::GetItemBuyStatus(names[i]),
                   coins >= prices[i], false);
    }
    if (_comingSoon) _comingSoon->GetGameObject().SetParent(&_content->GetGameObject(), false);
}

void LevelSelectPanel::DeleteP() {
    if (!_content) return;
    for (const auto& child : _content->GetGameObject().Children())
        if (child->Name() != kComingSoon) Destroy(child.get());
    // Dropped at once, because the tiles are gone by the end of the frame and these are plain
    // pointers.
    _elements.clear();
}

void LevelSelectPanel::PerformElementClick(ScrollElement& element) { ElementClick.Invoke(element); }

}  // namespace rt
