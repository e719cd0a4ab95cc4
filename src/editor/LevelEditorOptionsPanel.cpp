/*
 * Runs the editor's pop-up: it scales the content in and out while the backdrop fades, and handles
 * play, rename and exit. One flag, _animating, keeps Show and Hide from overlapping. Play and the
 * confirmed exit raise the save event before asking for the next scene, so the listener hears of
 * it while the editor is still there. The name lives in the label: Show and a successful rename
 * write it, LevelName reads it.
 */
#include "editor/LevelEditorOptionsPanel.h"

#include "app/CorrectName.h"
#include "editor/CustomLevelsManager.h"
#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/Loading.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"

namespace rt {

RT_REGISTER_COMPONENT(LevelEditorOptionsPanel)

namespace {
constexpr float SHOWN_SCALE = 1, HIDDEN_SCALE = 0.25f;
constexpr float SHOW_TIME = 0.35f, FADE_IN_TIME = 0.25f, HIDE_TIME = 0.2f;

Color Transparent(Color c) { return {c.r, c.g, c.b, 0}; }

// Fades from whatever colour the backdrop has now, on unscaled time, so it runs even when game
// time is stopped. A missing backdrop is skipped.
void FadeBack(Graphic* back, Color to, float time) {
    if (!back) return;
    Tween::To(back, "color", [back] { return back->GetColor(); }, [back](Color c) { back->SetColor(c); }, to, time)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenUpdate::Unscaled);
}
}  // namespace

void LevelEditorOptionsPanel::Awake() {
    if (MyButton* b = _playButton.Get()) _play = b->AddOnClickListener([this] { Play(); });
    if (MyButton* b = _renameButton.Get()) _rename = b->AddOnClickListener([this] { RenameDialog(); });
    if (MyButton* b = _exitButton.Get()) _exit = b->AddOnClickListener([this] { Exit(); });
    if (GameObject* c = _content.Get()) c->GetTransform().SetLocalScale({HIDDEN_SCALE, HIDDEN_SCALE, 1});
    if (Graphic* back = _back.Get()) {
        // The full colour has to be kept before the backdrop is made transparent, since Show fades
        // back to it.
        _backColor = back->GetColor();
        back->SetColor(Transparent(_backColor));
    }
}

void LevelEditorOptionsPanel::OnDestroy() {
    if (MyButton* b = _playButton.Get()) b->RemoveOnClickListeners(_play);
    if (MyButton* b = _renameButton.Get()) b->RemoveOnClickListeners(_rename);
    if (MyButton* b = _exitButton.Get()) b->RemoveOnClickListeners(_exit);
}

std::string LevelEditorOptionsPanel::LevelName() const {
    const Text* t = _levelName.Get();
    return t ? t->GetText() : "";
}

// The button's enabled state is the only record of whether the level can be played; with no button
// the answer is no.
bool LevelEditorOptionsPanel::CanPlay() const {
    const MyButton* b = _playButton.Get();
    return b && b->IsEnabled();
}

void LevelEditorOptionsPanel::Show(const std::string& levelName, bool canPlay) {
    // A call on an open or moving panel is dropped whole, so it changes neither the name nor the
    // play button.
    if (GetGameObject().ActiveSelf() || _animating) return;
    if (Text* t = _levelName.Get()) t->SetText(levelName);
    GetGameObject().SetActive(true);
    if (MyButton* b = _playButton.Get()) b->SetIsEnabled(canPlay);
    _animating = true;
    if (GameObject* c = _content.Get()) {
        // The fade in takes 0.25 s and this scaling 0.35 s, so the backdrop has its full colour by
        // the time Hide is accepted.
        Tweens::Scale(c->GetTransform(), Vector3{SHOWN_SCALE, SHOWN_SCALE, 1}, SHOW_TIME)
            .SetEase(Ease::OutBack)
            .SetUpdate(TweenUpdate::Unscaled)
            .OnComplete([this] { _animating = false; });
    } else {
        _animating = false;
    }
    FadeBack(_back.Get(), _backColor, FADE_IN_TIME);
}

void LevelEditorOptionsPanel::Hide() {
    if (!GetGameObject().ActiveSelf() || _animating) return;
    _animating = true;
    // The object is switched off only when the shrinking has ended; doing it earlier would cut the
    // animation short. Without content there is nothing to wait for and it goes off at once.
    auto done = [this] {
        _animating = false;
        GetGameObject().SetActive(false);
    };
    if (GameObject* c = _content.Get()) {
        Tweens::Scale(c->GetTransform(), Vector3{HIDDEN_SCALE, HIDDEN_SCALE, 1}, HIDE_TIME)
            .SetEase(Ease::InCubic)
            .SetUpdate(TweenUpdate::Unscaled)
            .OnComplete(done);
    } else {
        done();
    }
    FadeBack(_back.Get(), Transparent(_backColor), HIDE_TIME);
}

void LevelEditorOptionsPanel::Play() {
    // Play is public, so the check is repeated here for callers that do not come through the
    // button.
    if (!CanPlay()) return;
    OnSaveLevelClicked.Invoke();
    Loading::Load("Game");
}

void LevelEditorOptionsPanel::Exit() {
    MessageBoxConfig config;
    // Saving and leaving sit in the OK action, so cancelling the box leaves the player in the
    // editor with nothing saved by this call.
    config.SetCancelButton(true).SetOkButtonText(Sl::GetValue("Exit")).SetOkAction([this](const std::string&) {
        OnSaveLevelClicked.Invoke();
        Loading::Load("Menu");
    });
    MessageBox::Show(Sl::GetValue("ExitLevelEditorDialog"), config);
}

// Asks for a name and loops until it gets a usable one or the player cancels. An empty or taken
// name shows a message, and closing that message opens the dialog again.
void LevelEditorOptionsPanel::RenameDialog() {
    MessageBoxConfig config;
    config.SetInputField(true).SetCancelButton(true).SetOnHideEndAction([this](bool ok, const std::string& input) {
        if (!ok) return;
        auto again = [this](bool, const std::string&) { RenameDialog(); };
        // Tested on the corrected name, so input of which CorrectName leaves nothing counts as
        // empty too.
        if (CorrectName(input).empty()) {
            MessageBox::Show(Sl::GetValue("LevelEmptyDialog"), MessageBoxConfig().SetOnHideEndAction(again));
            return;
        }
        if (CustomLevelsManager::CheckLevelExist(input)) {
            MessageBox::Show(FormatText(Sl::GetValue("LevelExistsDialog"), {input}),
                             MessageBoxConfig().SetOnHideEndAction(again));
            return;
        }
        if (Text* t = _levelName.Get()) t->SetText(CorrectName(input));
    });
    MessageBox::Show(Sl::GetValue("RenameLevelDialog"), config);
}

}  // namespace rt
