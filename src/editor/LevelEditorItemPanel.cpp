/*
 * Fills a bar with one icon per item template and slides the bar out of the way and back.
 * AddItemIcon clones the icon template, subscribes to the clone's click and remembers it; a click
 * comes back as an item name and goes on to the editor, which adds that item. Start has to measure
 * the bar before ToggleShown can shift it by a full width.
 */
#include "editor/LevelEditorItemPanel.h"

#include "editor/LevelEditor.h"
#include "editor/LevelItem.h"
#include "editor/LevelItemIcon.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/MyButton.h"

namespace rt {

RT_REGISTER_COMPONENT(LevelEditorItemPanel)

namespace {
constexpr float SLIDE_TIME = 0.35f;
}  // namespace

void LevelEditorItemPanel::Start() {
    _width = RectTransform::Of(GetGameObject()).Size().x;
    if (MyButton* b = _showHideButton.Get()) _toggle = b->AddOnClickListener([this] { ToggleShown(); });
}

void LevelEditorItemPanel::OnDestroy() {
    for (LevelItemIcon* icon : _levelItemsIcons) icon->OnClicked.Remove(this, &LevelEditorItemPanel::OnIconClicked);
    if (MyButton* b = _showHideButton.Get()) b->RemoveOnClickListeners(_toggle);
}

void LevelEditorItemPanel::AddItemIcon(const LevelItem& levelItemTemplate) {
    GameObject* templ = _item.Get();
    GameObject* parent = _itemsParent.Get();
    // Without the icon template or a parent to hold the clones the call adds nothing.
    if (!templ || !parent) return;
    const std::string name = levelItemTemplate.Name();
    GameObject* go = Instantiate(*templ, parent);
    go->SetName(name);
    go->SetActive(true);
    auto* icon = go->GetComponent<LevelItemIcon>();
    if (!icon) return;
    icon->SetItemIcon(Sprite::Load("LevelEditorItemsIcons/" + name), name);
    // OnDestroy walks _levelItemsIcons to undo this subscription, so an icon subscribed here must
    // also go into that list.
    icon->OnClicked.Add(this, &LevelEditorItemPanel::OnIconClicked);
    _levelItemsIcons.push_back(icon);
}

void LevelEditorItemPanel::OnIconClicked(const std::string& name) {
    if (LevelEditor* editor = _levelEditor.Get()) editor->AddLevelItem(name);
}

void LevelEditorItemPanel::ToggleShown() {
    MyButton* button = _showHideButton.Get();
    // The target below is worked out from the present position, so a toggle in mid slide would
    // leave the bar off its two resting places.
    if (_busy) return;
    _busy = true;
    if (button) button->SetIsEnabled(false);
    Transform& t = GetTransform();
    // With a width of 300 and the bar resting at 0, hiding goes to -300 and showing returns to 0.
    const float x = t.LocalPosition().x + (_isShown ? -_width : _width);
    Tweens::LocalMoveX(t, x, SLIDE_TIME).SetEase(Ease::OutBack).SetUpdate(TweenUpdate::Unscaled);
    auto done = [this, button] {
        _busy = false;
        if (button) button->SetIsEnabled(true);
    };
    if (button) {
        Tweens::LocalRotate(button->GetTransform(), Quaternion::Euler(0, 0, _isShown ? 0.0f : -180.0f), SLIDE_TIME)
            .SetEase(Ease::OutBack)
            .SetUpdate(TweenUpdate::Unscaled)
            .OnComplete(done);
    } else {
        done();
    }
    // Flipped only after the slide and the button's turn have both read the old value to pick
    // their direction.
    _isShown = !_isShown;
}

}  // namespace rt
