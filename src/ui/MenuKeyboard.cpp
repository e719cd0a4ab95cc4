/*
 * Turns key presses into focus moves, button presses and a layered "back" for the menus. Update
 * reads at most one key action a frame and then repositions the focus frame, so the frame follows
 * a change at once. The usable buttons are gathered afresh for each Tab, arrow or confirm key
 * rather than cached, because windows open and close between presses. The focused button is
 * remembered across frames, and is checked against that fresh list before it is pressed or used as
 * the start of an arrow move.
 */
#include "ui/MenuKeyboard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/RewardedVideoCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/FreeCoinsWindow.h"
#include "ui/MenuScreensManager.h"
#include "ui/MessageBox.h"

namespace rt {

RT_REGISTER_COMPONENT(MenuKeyboard)

namespace {

Vector2 Centre(const Button& b) { return RectTransform::Of(b.GetGameObject()).ScreenRect().center(); }

// Covers the persistent scene as well as the active one, so windows kept outside the loaded menu
// scene are found too.
template <class F>
void ForEachRoot(F&& f) {
    Engine& e = Engine::Current();
    for (Scene* s : {&e.ActiveScene(), &e.PersistentScene()})
        for (const auto& root : s->Roots()) f(*root);
}

// The usable buttons of the topmost canvas that has any, in reading order.
std::vector<Button*> Candidates() {
    std::vector<Button*> all;
    // Starts at the lowest int so that the first usable button sets the level, even on a canvas
    // with a negative order.
    int top = std::numeric_limits<int>::min();
    ForEachRoot([&](GameObject& root) {
        for (Button* b : root.GetComponentsInChildren<Button>()) {
            if (!b->IsInteractable()) continue;
            Canvas* c = b->GetGameObject().GetComponentInParent<Canvas>();
            // A button without a canvas counts as order 0.
            const int order = c && c->RootCanvas() ? c->RootCanvas()->SortingOrder() : 0;
            // A higher canvas throws away what was gathered so far. With orders 0, 0, 10 the first
            // two buttons are dropped and only the third stays, which keeps the focus inside the
            // topmost window.
            if (order > top) {
                top = order;
                all.clear();
            }
            if (order == top) all.push_back(b);
        }
    });
    std::stable_sort(all.begin(), all.end(), [](Button* a, Button* b) {
        const Vector2 pa = Centre(*a), pb = Centre(*b);
        if (std::abs(pa.y - pb.y) > 20) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return all;
}

template <class T>
T* FindInScene(bool (*pred)(T&)) {
    T* found = nullptr;
    ForEachRoot([&](GameObject& root) {
        // A return leaves the lambda for one root only, so later roots must be skipped here to
        // keep the first match.
        if (found) return;
        for (T* t : root.GetComponentsInChildren<T>())
            if (pred(*t)) {
                found = t;
                return;
            }
    });
    return found;
}

}  // namespace

// Only the frame is exposed as a field; the focused button is run-time state.
void MenuKeyboard::Fields(FieldVisitor& v) { v("_focusFrame", _focusFrame); }

void MenuKeyboard::Update() {
    // While text is being typed, Space, Enter, arrows and Escape belong to the input field.
    if (UiSystem::Get().TextInputActive()) return;
    // A click hides the frame but keeps the focus, so the next arrow key continues from the same
    // button.
    if (Input::GetMouseButtonDown(0) && _focusFrame) _focusFrame->GetGameObject().SetActive(false);
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (Input::GetKeyDown(KeyCode::Tab)) Tab(shift);
    else if (Input::GetKeyDown(KeyCode::RightArrow)) MoveFocus({1, 0});
    else if (Input::GetKeyDown(KeyCode::LeftArrow)) MoveFocus({-1, 0});
    else if (Input::GetKeyDown(KeyCode::UpArrow)) MoveFocus({0, 1});
    else if (Input::GetKeyDown(KeyCode::DownArrow)) MoveFocus({0, -1});
    else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
             Input::GetKeyDown(KeyCode::Space)) {
        const std::vector<Button*> usable = Candidates();
        // A window may have opened over the focused button since it was chosen. It is pressed only
        // if it is still among the usable ones.
        if (_focused && std::find(usable.begin(), usable.end(), _focused.Get()) != usable.end()) _focused->Press();
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        Escape();
    }
    ShowFrame();
}

void MenuKeyboard::Tab(bool backwards) {
    const std::vector<Button*> usable = Candidates();
    if (usable.empty()) return;
    auto it = std::find(usable.begin(), usable.end(), _focused.Get());
    const int n = static_cast<int>(usable.size());
    // Without a valid focus the index starts just outside the list: -1 forwards leads to the first
    // button, 0 backwards leads to the last.
    int i = it == usable.end() ? (backwards ? 0 : -1) : static_cast<int>(it - usable.begin());
    // Adding n before the second remainder keeps the index positive, as -1 % 3 is -1 in C++. With
    // three buttons, going back from 0 gives (-1 + 3) % 3 = 2, and going on from 2 gives 0.
    i = ((backwards ? i - 1 : i + 1) % n + n) % n;
    _focused = usable[i];
    if (_focusFrame) _focusFrame->GetGameObject().SetActive(true);
}

void MenuKeyboard::MoveFocus(Vector2 direction) {
    const std::vector<Button*> usable = Candidates();
    if (usable.empty()) return;
    if (_focusFrame) _focusFrame->GetGameObject().SetActive(true);
    // With no valid focus, the first arrow press only selects the first button, whatever the
    // direction.
    if (!_focused || std::find(usable.begin(), usable.end(), _focused.Get()) == usable.end()) {
        _focused = usable.front();
        return;
    }
    const Vector2 from = Centre(*_focused);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : usable) {
        if (b == _focused.Get()) continue;
        const Vector2 d = Centre(*b) - from;
        // The direction is a unit axis, so this is the distance ahead, and the cross product below
        // is the distance to the side.
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops buttons that are behind or level with the focused one.
        if (along <= 1) continue;
        // Straight ahead beats a nearer button off to the side.
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Lower wins. A button 100 ahead and 60 aside scores 220 and loses to one 200 straight
        // ahead, which scores 200.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) _focused = best;
}

// Closes one layer per press, in a fixed order: video card, free coins window, message box, then
// the screen history. Each branch returns, so one press cannot close two layers.
void MenuKeyboard::Escape() {
    if (RewardedVideoCard* card = RewardedVideoCard::Current()) {
        card->Close();
        return;
    }
    if (FreeCoinsWindow* w = FindInScene<FreeCoinsWindow>([](FreeCoinsWindow& f) { return f.IsVisible(); })) {
        w->Hide();
        return;
    }
    if (MessageBox::IsShowing()) {
        MessageBox& box = *MessageBox::Instance();
        GameObject* cancel = box.GetGameObject().FindChild("Window/Buttons/Cancel");
        // Without a cancel button, Escape counts as OK. While the box is closing it still counts
        // as showing but ignores presses, so Escape does nothing then.
        if (cancel && cancel->ActiveSelf()) box.PressCancel();
        else box.PressOk();
        return;
    }
    if (MenuScreensManager::Instanse) MenuScreensManager::Instanse->ShowPrevious();
}

void MenuKeyboard::ShowFrame() {
    if (!_focusFrame || !_focusFrame->GetGameObject().ActiveSelf()) return;
    if (!_focused || !_focused->GetGameObject().ActiveInHierarchy()) {
        _focusFrame->GetGameObject().SetActive(false);
        return;
    }
    const Rect r = RectTransform::Of(_focused->GetGameObject()).ScreenRect();
    Canvas* canvas = _focusFrame->GetGameObject().GetComponentInParent<Canvas>();
    const float scale = canvas && canvas->RootCanvas() ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    _focusFrame->GetTransform().SetPosition({r.center().x, r.center().y, 0});
    // The screen rectangle is in pixels and the size is in canvas units, hence the division. A
    // button 300 pixels wide at scale 2 gets a frame of 150 + 16 = 166.
    _focusFrame->SetSizeDelta({r.width / scale + 16, r.height / scale + 16});
}

}  // namespace rt
