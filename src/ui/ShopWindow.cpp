/*
 * Fills a fixed pool of tiles from one of App's catalogs and animates the window between the
 * caller's screen point and its resting place. Init has to come first, with the window at its
 * laid-out position, because it records that position and the backdrop colour and builds the pool.
 * Show gives each used tile its data, with the window as owner, and starts the opening tweens.
 * Tile clicks return through PerformElementClick and leave as ElementClick. Hide reverses the
 * motion and switches the objects off once it completes.
 */
#include "ui/ShopWindow.h"

#include "app/App.h"
#include "localization/Sl.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "ui/ScrollElement.h"

namespace rt {

RT_REGISTER_COMPONENT(ShopWindow)

ShopWindow::IconMaker ShopWindow::_iconMaker;

namespace {

struct TypeLook {
    const char* title;
    Color header;
    const char* iconFolder;
};

// Doll leaves the switch for the final return, so a value outside the enum gets the character look
// too. Without a default label, a compiler can warn about a type that is not handled.
TypeLook Look(WindowType type) {
    switch (type) {
        case WindowType::Props: return {"PROPS SELECT", {0.4f, 0.4f, 0.2f, 1}, "PropIcons/"};
        case WindowType::Vehicles: return {"VEHICLE SELECT", {0.2f, 0.4f, 0.2f, 1}, "VehicleIcons/"};
        case WindowType::Doll: break;
    }
    return {"CHARACTER SELECT", {0.2f, 0.4f, 0.4f, 1}, "DollIcons/"};
}

// Points both outputs at App's own lists without copying them. The lists are parallel: index i in
// one belongs to index i in the other.
void Catalog(WindowType type, const std::vector<std::string>*& names, const std::vector<int>*& prices) {
    switch (type) {
        case WindowType::Props: names = &App::PropNames(), prices = &App::PropPrices(); return;
        case WindowType::Vehicles: names = &App::VehicleNames(), prices = &App::VehiclePrices(); return;
        case WindowType::Doll: break;
    }
    names = &App::DollNames(), prices = &App::DollPrices();
}

// A missing icon is not an error: the tile shows its name without a picture.
std::shared_ptr<Sprite> IconFile(const std::string& path) {
    // Reading is used only as an existence test: "PropIcons/Wall" tries Wall.svg, then Wall.png.
    // The sprite is loaded by the path without an extension.
    std::string unused;
    if (!ReadAssetText(path + ".svg", unused) && !ReadAssetText(path + ".png", unused)) return nullptr;
    return Sprite::Load(path);
}

}  // namespace

void ShopWindow::Fields(FieldVisitor& v) {
    v("_elementTemplate", _elementTemplate);
    v("_content", _content);
    v("group", _group);
    v("_scrollView", _scrollView);
    v("_headerPanel", _headerPanel);
    v("_title", _title);
    v("_closeButton", _closeButton);
    v("_black", _black);
    v("_showTime", _showTime);
    v("_showType", _showType);
    v("_hideTime", _hideTime);
    v("_hideType", _hideType);
}

void ShopWindow::Init(int maxElementsCount) {
    if (!_group && _content) _group = _content->GetComponent<GridLayoutGroup>();
    // Brings the layout up to date, so that the position read next is the laid-out one.
    Canvas::ForceUpdateCanvases();
    _startPosition = GetTransform().Position();
    if (_black) _blackColor = _black->GetColor();
    if (_closeButton) _closeHandle = _closeButton->onClick.Add([this] { Hide(); });
    if (_elementTemplate && _content) {
        GameObject& parent = _content->GetGameObject();
        for (int i = 0; i < maxElementsCount; ++i) {
            GameObject* tile = Instantiate(_elementTemplate->GetGameObject(), &parent);
            // A failed copy ends the pool early; Show works with however many tiles there are.
            if (!tile) break;
            tile->GetTransform().SetLocalScale(Vector3::One());
            // Woken once now, so each tile captures its laid-out look before any Init changes it.
            tile->SetActive(true);
            tile->SetActive(false);
            if (auto* e = tile->GetComponent<ScrollElement>()) _elements.push_back(e);
        }
    }
    GetGameObject().SetActive(false);
    if (_black) _black->GetGameObject().SetActive(false);
}

void ShopWindow::Show(WindowType type, Vector2 initPosition) {
    // A request while the window is open is ignored, so the first type and opening point stay in
    // force.
    if (_isVisible) return;
    // The grid stays disabled while tiles are switched and filled; the end of this method enables
    // it again.
    if (_group) _group->SetEnabled(false);
    const TypeLook look = Look(type);
    if (_headerPanel) _headerPanel->SetColor(look.header);
    if (_title) _title->SetText(Sl::GetValue(look.title));

    const std::vector<std::string>* names = nullptr;
    const std::vector<int>* prices = nullptr;
    Catalog(type, names, prices);
    const int coins = App::UserData().Coins.Value();
    for (size_t i = 0; i < _elements.size(); ++i) {
        ScrollElement* e = _elements[i];
        // With 10 tiles and 7 names, tiles 0 to 6 are filled and 7 to 9 switched off. Names beyond
        // the pool size are not shown.
        const bool used = i < names->size();
        e->GetGameObject().SetActive(used);
        if (!used) continue;
        const std::string& name = (*names)[i];
        const int price = (*prices)[i];
        // Every shop tile is unlocked: items of the play scene are free in this edition.
        std::shared_ptr<Sprite> icon = IconFile(look.iconFolder + name);
        // An icon file wins; the maker is asked only when there is none.
        if (!icon && _iconMaker) icon = _iconMaker(type, name);
        e->Init(this, std::move(icon), name, price, UserData::GetItemBuyStatus(name), coins >= price, true);
    }
    _type = type;
    _initPosition = initPosition;
    _isVisible = true;

    GameObject& go = GetGameObject();
    go.SetActive(true);
    Transform& t = go.GetTransform();
    // An earlier Hide left the window at its opening point with zero scale, so both are put back.
    t.SetPosition(_startPosition);
    t.SetLocalScale(Vector3::One());
    Tweens::Move(t, _startPosition, _showTime).From(Vector3{initPosition.x, initPosition.y, 0}).SetEase(_showType)
        .OnUpdate([scroll = _scrollView] {
            // Opens scrolled to the top, whatever was shown last.
            if (!scroll) return;
            scroll->StopMovement();
            scroll->SetVerticalNormalizedPosition(1);
        });
    Tweens::Scale(t, Vector3::One(), _showTime).From(Vector3{0, 0, 0}).SetEase(_showType);
    if (_black) {
        _black->GetGameObject().SetActive(true);
        // The same colour at zero alpha, so only the opacity changes during the fade.
        _black->SetColor({_blackColor.r, _blackColor.g, _blackColor.b, 0});
        UiTweens::ToColor(*_black, _blackColor, _showTime).SetEase(Ease::Linear);
    }
    if (_group) _group->SetEnabled(true);
}

void ShopWindow::Hide() {
    GameObject& go = GetGameObject();
    // Still opening: the close button waits for the window to be open.
    if (!_isVisible || Tweens::IsTweening(&go.GetTransform())) return;
    // Cleared before the tweens finish, so a second Hide returns at once.
    _isVisible = false;
    Transform& t = go.GetTransform();
    // The completion callback tests these references instead of reaching the objects through a
    // captured this.
    Ref<GameObject> self(&go);
    Ref<UiImage> black = _black;
    Tweens::Move(t, Vector3{_initPosition.x, _initPosition.y, 0}, _hideTime).SetEase(_hideType).OnComplete([self, black] {
        if (self) self->SetActive(false);
        if (black) black->GetGameObject().SetActive(false);
    });
    Tweens::Scale(t, Vector3::Zero(), _hideTime).SetEase(_hideType);
    if (_black) UiTweens::Fade(*_black, 0, _hideTime).SetEase(Ease::Linear);
}

// The type is sent along because tiles are reused for every catalog and do not store which one
// they show.
void ShopWindow::PerformElementClick(ScrollElement& element) { ElementClick.Invoke(_type, element); }

void ShopWindow::OnDestroy() {
    // The click handler captures this, so it must not outlive the window.
    if (_closeButton) _closeButton->onClick.Remove(_closeHandle);
}

}  // namespace rt
