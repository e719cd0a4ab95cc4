#pragma once
// The editor's pop-up: the level's name and the ways out (play it, rename it, leave), each way out
// saving the level first.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Graphic;
class MyButton;
class Text;

class LevelEditorOptionsPanel : public Component {
    RT_COMPONENT(LevelEditorOptionsPanel)
public:
    void Fields(FieldVisitor& v) override {
        v("_content", _content);
        v("_back", _back);
        v("_levelName", _levelName);
        v("_playButton", _playButton);
        v("_renameButton", _renameButton);
        v("_exitButton", _exitButton);
    }
    void Awake() override;
    void OnDestroy() override;

    void Show(const std::string& levelName, bool canPlay);
    void Hide();
    void RenameDialog();
    void Play();
    void Exit();
    std::string LevelName() const;
    bool IsAnimating() const { return _animating; }
    bool CanPlay() const;

    Event<> OnSaveLevelClicked;

private:
    Ref<GameObject> _content;
    Ref<Graphic> _back;
    Ref<Text> _levelName;
    Ref<MyButton> _playButton;
    Ref<MyButton> _renameButton;
    Ref<MyButton> _exitButton;
    Color _backColor;
    bool _animating = false;
    EventHandle _play, _rename, _exit;
};

}  // namespace rt
