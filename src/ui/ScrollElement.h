#pragma once
// One tile of an item list (shop windows, level selection): icon, localized name, price and a
// lock with a price tag for items that still have to be bought.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Button;
class IClickPerformable;
class RectTransform;
class Sprite;
class Text;
class UiImage;

class ScrollElement : public Component {
    RT_COMPONENT(ScrollElement)
public:
    // isLock true shows the tile unlocked whatever its buy status.
    void Init(IClickPerformable* owner, std::shared_ptr<Sprite> image, const std::string& elementName, int price,
              bool isAvailable, bool isEnoughMoney, bool isLock);

    const std::string& Name() const { return _name; }
    int Price() const { return _priceValue; }
    IClickPerformable* Owner() const { return _owner; }
    std::string Text() const;
    bool IsLocked() const;
    void SetIsLocked(bool locked);
    bool IsEnoughMoney() const { return _enoughMoney; }
    void SetIsEnoughMoney(bool enough);
    rt::Button* Button() const { return _button; }
    RectTransform* Rect() const { return _rect; }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<UiImage> _image;
    Ref<rt::Text> _text;
    Ref<GameObject> _lock;
    Ref<UiImage> _lockImage;
    Ref<rt::Text> _buyPrice;
    Color _originPriceColor = Color::White();
    Color _canBuyColor{0, 1, 0, 1};
    bool _enoughMoney = false;
    rt::Button* _button = nullptr;
    RectTransform* _rect = nullptr;
    std::string _name;
    int _priceValue = 0;
    IClickPerformable* _owner = nullptr;
    EventHandle _clickHandle;
};

}  // namespace rt
