#pragma once
// The pop-up list of one catalog (props, vehicles or characters) in the play scene: a grid of
// tiles that grows out of the control that opened it. It only reports which tile was pressed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Ease.h"
#include "ui/IClickPerformable.h"
#include "ui/WindowType.h"

namespace rt {

class Button;
class GridLayoutGroup;
class RectTransform;
class ScrollElement;
class ScrollRect;
class Sprite;
class Text;
class UiImage;

class ShopWindow : public Component, public IClickPerformable {
    RT_COMPONENT(ShopWindow)
public:
    // Pictures for items that have no icon in the icon folder (the play scene renders the item).
    using IconMaker = std::function<std::shared_ptr<Sprite>(WindowType, const std::string& name)>;
    static void SetIconMaker(IconMaker maker) { _iconMaker = std::move(maker); }

    Event<WindowType, ScrollElement&> ElementClick;

    // Creates the tile pool once.
    void Init(int maxElementsCount);
    // initPosition: the screen point of the control that asked (the window grows out of it).
    void Show(WindowType type, Vector2 initPosition);
    void Hide();
    // Open or opening; false once closing has begun.
    bool IsVisible() const { return _isVisible; }
    WindowType Type() const { return _type; }
    const std::vector<ScrollElement*>& Elements() const { return _elements; }

    void PerformElementClick(ScrollElement& element) override;

    void Fields(FieldVisitor& v) override;
    void OnDestroy() override;

private:
    static IconMaker _iconMaker;
    WindowType _type = WindowType::Props;
    bool _isVisible = false;
    std::vector<ScrollElement*> _elements;
    Ref<ScrollElement> _elementTemplate;
    Ref<RectTransform> _content;
    Ref<GridLayoutGroup> _group;
    Ref<ScrollRect> _scrollView;
    Ref<UiImage> _headerPanel;
    Ref<Text> _title;
    Ref<Button> _closeButton;
    Ref<UiImage> _black;
    Color _blackColor = Color::Clear();
    Vector3 _startPosition;
    Vector2 _initPosition;
    float _showTime = 0.25f;
    Ease _showType = Ease::OutBack;
    float _hideTime = 0.25f;
    Ease _hideType = Ease::OutExpo;
    EventHandle _closeHandle;
};

}  // namespace rt
