#pragma once
// One saved replay in the replays screen: its name, the lines that describe the run and a picture
// of what rode in it. Pressing it opens the replay; its remove button deletes it after asking.
#include <functional>
#include <memory>
#include <string>

#include "persistence/model/DismountData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"

namespace rt {

class Button;
class RectTransform;
class Sprite;
class ReplaySelectPanel;
class Text;
class UiImage;

class ReplayScrollElement : public Component {
    RT_COMPONENT(ReplayScrollElement)
public:
    using PictureMaker = std::function<std::shared_ptr<Sprite>(const DismountData&)>;
    // Who draws a tile's picture (the game binary sets one); without one tiles show none.
    static void SetPictureMaker(PictureMaker maker) { _pictureMaker = std::move(maker); }

    void Init(ReplaySelectPanel* owner, const std::string& replayName, const DismountData& data);
    // The description's lines: level, vehicle (when there is one), score.
    static std::string Description(const DismountData& data);

    const std::string& ReplayName() const { return _replayName; }
    const DismountData& ReplayData() const { return _replayData; }
    ReplaySelectPanel* Owner() const { return _owner; }
    rt::Button* Button() const { return _button; }
    rt::Button* RemoveButton() const { return _removeButton.Get(); }
    bool IsContentShown() const;
    // The delete dialog; OK removes both files, the list entry and the tile.
    void DeleteDialog();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Delete();

    static PictureMaker _pictureMaker;

    std::string _replayName;
    DismountData _replayData;
    ReplaySelectPanel* _owner = nullptr;
    rt::Button* _button = nullptr;
    RectTransform* _rectTransform = nullptr;
    EventHandle _clickHandle, _removeHandle;
    Ref<Text> _nameText, _descText;
    Ref<UiImage> _image;
    Ref<rt::Button> _removeButton;
    Ref<GameObject> _content;
};

}  // namespace rt
