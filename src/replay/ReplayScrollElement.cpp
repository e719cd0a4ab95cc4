/*
 * Runs one tile of the replays list: it fills in the texts and picture, passes clicks to the
 * owning panel, hides its content while off screen and deletes its replay on request. Init
 * supplies the owner, name and run data, and a click before that has no effect. Deletion goes from
 * the dialog to the stored files, the list in App, the panel's row and finally the tile's own
 * object.
 */
#include "replay/ReplayScrollElement.h"

#include "app/App.h"
#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "replay/ReplayManager.h"
#include "ui/MessageBox.h"
#include "replay/ReplaySelectPanel.h"

namespace rt {

RT_REGISTER_COMPONENT(ReplayScrollElement)

ReplayScrollElement::PictureMaker ReplayScrollElement::_pictureMaker;

void ReplayScrollElement::Fields(FieldVisitor& v) {
    v("_nameText", _nameText);
    v("_descText", _descText);
    v("_image", _image);
    v("_removeButton", _removeButton);
    v("_content", _content);
}

void ReplayScrollElement::Awake() {
    _rectTransform = GetComponent<RectTransform>();
    _button = GetComponent<rt::Button>();
    // The handles returned by Add are kept so that OnDestroy can take these handlers off again.
    if (_button)
        _clickHandle = _button->onClick.Add([this] {
            if (_owner) _owner->PerformElementClick(*this);
        });
    if (_removeButton) _removeHandle = _removeButton->onClick.Add([this] { DeleteDialog(); });
}

// The level and vehicle names are looked up as localization keys. A missing or empty vehicle drops
// its line, leaving two lines instead of three.
std::string ReplayScrollElement::Description(const DismountData& data) {
    std::string text = Sl::GetValue("Level") + ": " + Sl::GetValue(data.LevelName);
    if (data.VehicleName && !data.VehicleName->empty())
        text += "\n" + Sl::GetValue("Vehicle") + ": " + Sl::GetValue(*data.VehicleName);
    return text + "\n" + Sl::GetValue("Score") + ": " + std::to_string(data.Score);
}

// Uses nothing that Awake looks up, so it does not depend on Awake having run.
void ReplayScrollElement::Init(ReplaySelectPanel* owner, const std::string& replayName, const DismountData& data) {
    _owner = owner;
    _replayName = replayName;
    _replayData = data;
    if (_nameText) _nameText->SetText(replayName);
    if (_descText) _descText->SetText(Description(data));
    if (_image) {
        auto picture = _pictureMaker ? _pictureMaker(data) : nullptr;
        _image->SetSprite(picture);
        // Without a picture the image object is hidden, so no blank sprite is drawn.
        _image->GetGameObject().SetActive(picture != nullptr);
    }
}

bool ReplayScrollElement::IsContentShown() const { return _content && _content->ActiveSelf(); }

void ReplayScrollElement::Update() {
    if (!_content || !_rectTransform) return;
    const Rect r = _rectTransform->ScreenRect();
    // The test uses the tile's centre. For a tile 200 wide on a screen of 1000, the content is
    // shown while x is above -120 and at most 1120.
    const float x = r.center().x;
    const float w = r.width;
    const float screen = UiSystem::Get().ScreenSize().x;
    // As the level tiles: a margin of 0.6 tile keeps half-visible tiles drawn.
    const bool inView = x > -0.6f * w && x <= screen + 0.6f * w;
    // Only _content is switched, and only when the state changes; the tile's own rectangle goes on
    // deciding when to show it again.
    if (inView != _content->ActiveSelf()) _content->SetActive(inView);
}

void ReplayScrollElement::DeleteDialog() {
    Ref<ReplayScrollElement> self = this;
    MessageBox::Show(FormatText(Sl::GetValue("ReplayDeleteDialog"), {_replayName}),
                     MessageBoxConfig().SetCancelButton(true).SetOkAction([self](const std::string&) {
                         // The tile may be gone by the time OK is pressed, for instance after the
                         // panel has rebuilt its row.
                         if (self) self->Delete();
                     }));
}

void ReplayScrollElement::Delete() {
    ReplayManager::DeleteReplay(_replayName);
    auto& list = App::ReplaysData();
    std::erase_if(list, [this](const auto& entry) { return entry.first == _replayName; });
    // The panel holds raw pointers, so it must drop this one before the object is destroyed;
    // otherwise its next Init would use a dead tile.
    if (_owner) _owner->Forget(*this);
    Destroy(&GetGameObject());
}

void ReplayScrollElement::OnDestroy() {
    // Both handlers capture this, so they must not stay on a button that outlives the component.
    if (_button) _button->onClick.Remove(_clickHandle);
    if (_removeButton) _removeButton->onClick.Remove(_removeHandle);
}

}  // namespace rt
