/*
 * Declares the placed item: settings filled in through Fields, followed by the state it builds up
 * while it is in the editor. Other editor classes read the settings to decide which handles and
 * sliders to offer, and change the item through SetItem and SetCurrentSpeed. Taps go out through
 * an event that carries the item itself.
 */
#pragma once
// One placed object of the level editor (and the character's start zone): its settings from the
// template, its speed, its overlap with other items and the taps on it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/ui/PointerEvents.h"

namespace rt {

class Collider;
class GameObject;

class LevelItem : public Component, public IPointerHandler {
    RT_COMPONENT(LevelItem)
public:
    void Fields(FieldVisitor& v) override {
        v("_order", _order);
        v("_isAspect", _isAspect);
        v("_isIntersectable", _isIntersectable);
        v("_isRotatable", _isRotatable);
        v("_isScalable", _isScalable);
        v("_isStickmanZone", _isStickmanZone);
        v("_isKinematic", _isKinematic);
        v("_defaultSpeed", _defaultSpeed);
        v("_maxSpeed", _maxSpeed);
        v("_speedMultiplier", _speedMultiplier);
        v("_content", _content);
        v("_intersectedSprite", _intersectedSprite);
        v("_isAllowParticles", _isAllowParticles);
    }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    // The template's name: the object's name without "(Clone)".
    std::string Name() const;
    int Order() const { return _order; }
    bool IsAspect() const { return _isAspect; }
    bool IsIntersectable() const { return _isIntersectable; }
    bool IsRotatable() const { return _isRotatable; }
    bool IsScalable() const { return _isScalable; }
    bool IsStickmanZone() const { return _isStickmanZone; }
    bool IsKinematic() const { return _isKinematic; }
    int DefaultSpeed() const { return _defaultSpeed; }
    int MaxSpeed() const { return _maxSpeed; }
    GameObject* Content() const { return _content.Get(); }
    // Null until Awake has looked it up, and after it if the object has no collider.
    rt::Collider* Collider() const { return _collider; }
    int CurrentSpeed() const { return _currentSpeed; }

    bool IsIntersected() const { return _isIntersected; }
    // Stores the state for any item, but touches the marker only on items that may not overlap.
    void SetIsIntersected(bool value);

    // World position, world Euler angles (degrees), local scale, then the speed.
    void SetItem(int speed, Vector3 position, Vector3 rotation, Vector3 scale);
    void SetCurrentSpeed(int speed);

    Event<LevelItem&> OnLevelItemClicked;

private:
    Routine SwitchOffParticles();

    int _order = 0;
    // When set, dragging any scale handle grows width and height by the same amount.
    bool _isAspect = false;
    // When set, the item may overlap others: it neither records contacts nor is recorded by them.
    bool _isIntersectable = false;
    bool _isRotatable = true;
    bool _isScalable = true;
    bool _isStickmanZone = false;
    bool _isKinematic = true;
    int _defaultSpeed = 0;
    // Limits the speed in both directions; 0 means the item has no adjustable speed.
    int _maxSpeed = 0;
    // Turns the stored speed into the one handed to the saw or spinning part.
    float _speedMultiplier = 1;
    Ref<GameObject> _content;
    Ref<GameObject> _intersectedSprite;
    bool _isAllowParticles = false;

    // The clamped speed before the multiplier, which is also what the properties panel shows.
    int _currentSpeed = 0;
    rt::Collider* _collider = nullptr;
    // Colliders of other items now touching this one; the item counts as intersected while the
    // list is not empty.
    std::vector<Ref<rt::Collider>> _collidersEnter;
    bool _isIntersected = false;
    Vector2 _startMousePosition;
    // Cleared once a press has moved too far, while _pressed lasts until the release.
    bool _canClick = false;
    bool _pressed = false;
};

}  // namespace rt
