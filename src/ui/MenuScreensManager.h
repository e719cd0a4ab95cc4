#pragma once
// Switches the menu screens with a cross-fade, keeps the history for the one back button and
// fades the shared backdrop in or out as each screen asks. All on unscaled time.
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "ui/BaseMenuScreen.h"

namespace rt {

class Button;
class UiImage;

class MenuScreensManager : public Component {
    RT_COMPONENT(MenuScreensManager)
public:
    // The manager of the loaded menu scene.
    static MenuScreensManager* Instanse;

    // Makes the screen of exactly class T current (a derived class does not match).
    template <class T>
    void Show() {
        ShowScreen(Find([](const BaseMenuScreen& s) { return typeid(s) == typeid(T); }));
    }
    // The same by registered type name, for screens this module does not know.
    void Show(const std::string& typeName);
    void ShowPrevious();
    void CheckForBackground(BaseMenuScreen* screen);

    template <class T>
    T* Get() const {
        return dynamic_cast<T*>(Find([](const BaseMenuScreen& s) { return typeid(s) == typeid(T); }));
    }
    bool Has(const std::string& typeName) const;
    BaseMenuScreen* Current() const { return _current; }
    // Most recent first; entry 0 is the current screen.
    const std::vector<BaseMenuScreen*>& History() const { return _history; }
    Button* BackButton() const { return _backButton.Get(); }
    float ShowTime() const { return _showTime; }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    template <class P>
    BaseMenuScreen* Find(P pred) const {
        for (const auto& s : _screens)
            if (s && pred(*s)) return s.Get();
        return nullptr;
    }
    void ShowScreen(BaseMenuScreen* screen);
    Vector3 HiddenBackButtonPosition() const { return _backButtonPosition + Vector3{500, 0, 0}; }

    std::vector<Ref<BaseMenuScreen>> _screens;
    BaseMenuScreen* _current = nullptr;
    std::vector<BaseMenuScreen*> _history;
    float _showTime = 0.5f;
    Ref<UiImage> _whiteBack;
    float _backAlpha = 0.8f;
    Ref<Button> _backButton;
    Vector3 _backButtonPosition;
};

}  // namespace rt
