#pragma once
// A button that reports press, release, click, pointer enter and pointer exit to separate lists
// of listeners, for controls that act on press and on release (start, gas, brake, rewind).
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"

namespace rt {

class Button;
class Text;

class MyButton : public Component, public IPointerHandler {
    RT_COMPONENT(MyButton)
public:
    using Callback = std::function<void()>;

    // Each add is its own entry: the same callback added twice runs twice. Remove* takes the
    // handle of one entry.
    EventHandle AddOnClickListener(Callback c) { return _onClickListeners.Add(std::move(c)); }
    EventHandle AddOnUpListener(Callback c) { return _onUpListeners.Add(std::move(c)); }
    EventHandle AddOnDownListener(Callback c) { return _onDownListeners.Add(std::move(c)); }
    EventHandle AddOnEnterListener(Callback c) { return _onEnterListeners.Add(std::move(c)); }
    EventHandle AddOnExitListener(Callback c) { return _onExitListeners.Add(std::move(c)); }
    void RemoveOnClickListeners(EventHandle h) { _onClickListeners.Remove(h); }
    void RemoveOnUpListeners(EventHandle h) { _onUpListeners.Remove(h); }
    void RemoveOnDownListeners(EventHandle h) { _onDownListeners.Remove(h); }
    void RemoveOnEnterListeners(EventHandle h) { _onEnterListeners.Remove(h); }
    void RemoveOnExitListeners(EventHandle h) { _onExitListeners.Remove(h); }
    void RemoveOnClickAllListeners() { _onClickListeners.Clear(); }
    void RemoveOnUpAllListeners() { _onUpListeners.Clear(); }
    void RemoveOnDownAllListeners() { _onDownListeners.Clear(); }
    void RemoveOnEnterAllListeners() { _onEnterListeners.Clear(); }
    void RemoveOnExitAllListeners() { _onExitListeners.Clear(); }
    void RemoveAllListeners();

    // The caption: the first text among the children.
    std::string GetText() const;
    void SetText(const std::string& text);
    // The button's interactable flag.
    bool IsEnabled() const;
    void SetIsEnabled(bool enabled);

    void Awake() override;
    void OnDestroy() override { RemoveAllListeners(); }

    void OnPointerClick(PointerEventData&) override { Fire(_onClickListeners); }
    void OnPointerUp(PointerEventData&) override { Fire(_onUpListeners); }
    void OnPointerDown(PointerEventData&) override { Fire(_onDownListeners); }
    void OnPointerEnter(PointerEventData&) override { Fire(_onEnterListeners); }
    void OnPointerExit(PointerEventData&) override { Fire(_onExitListeners); }

private:
    void Fire(const Event<>& listeners);

    Button* _button = nullptr;
    Text* _text = nullptr;
    Event<> _onClickListeners, _onUpListeners, _onDownListeners, _onEnterListeners, _onExitListeners;
};

}  // namespace rt
