#pragma once
// What one dialog shows and whom it tells: buttons, captions and the callbacks of its life.
#include <functional>
#include <string>

namespace rt {

struct MessageBoxConfig {
    using Action = std::function<void(const std::string& input)>;
    using Notice = std::function<void()>;
    using HideAction = std::function<void(bool ok, const std::string& input)>;

    bool CancelButton = false;
    bool AdditionalButton = false;
    bool InputField = false;
    // Empty keeps the template's caption (OK, cancel) or leaves the third button blank.
    std::string OkButtonText;
    std::string CancelButtonText;
    std::string AdditionalButtonText;
    // Run right after the box starts closing, with the input's text (empty without an input).
    Action OkAction;
    Action CancelAction;
    Action AdditionalAction;
    Notice OnShowStartAction;
    Notice OnShowEndAction;
    // ok is true for OK and the third button, false for cancel.
    HideAction OnHideStartAction;
    HideAction OnHideEndAction;

    MessageBoxConfig& SetCancelButton(bool on) { CancelButton = on; return *this; }
    MessageBoxConfig& SetAdditionalButton(bool on) { AdditionalButton = on; return *this; }
    MessageBoxConfig& SetInputField(bool on) { InputField = on; return *this; }
    MessageBoxConfig& SetOkButtonText(std::string t) { OkButtonText = std::move(t); return *this; }
    MessageBoxConfig& SetCancelButtonText(std::string t) { CancelButtonText = std::move(t); return *this; }
    MessageBoxConfig& SetAdditionalButtonText(std::string t) { AdditionalButtonText = std::move(t); return *this; }
    MessageBoxConfig& SetOkAction(Action a) { OkAction = std::move(a); return *this; }
    MessageBoxConfig& SetCancelAction(Action a) { CancelAction = std::move(a); return *this; }
    MessageBoxConfig& SetAdditionalAction(Action a) { AdditionalAction = std::move(a); return *this; }
    MessageBoxConfig& SetOnShowStartAction(Notice a) { OnShowStartAction = std::move(a); return *this; }
    MessageBoxConfig& SetOnShowEndAction(Notice a) { OnShowEndAction = std::move(a); return *this; }
    MessageBoxConfig& SetOnHideStartAction(HideAction a) { OnHideStartAction = std::move(a); return *this; }
    MessageBoxConfig& SetOnHideEndAction(HideAction a) { OnHideEndAction = std::move(a); return *this; }
};

}  // namespace rt
