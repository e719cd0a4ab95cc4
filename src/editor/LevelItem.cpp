/*
 * Keeps one placed item inert but selectable in the editor. Awake freezes the physics of its
 * content and applies the default speed; trigger events then collect the foreign colliders that
 * touch it, and Update prunes that list and turns it into the overlap marker. Pointer down, Update
 * and pointer up together decide whether a press was a tap, which is announced through
 * OnLevelItemClicked.
 */
#include "editor/LevelItem.h"

#include <algorithm>

#include "hazards/Saw.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "ragdoll/AngularVelocity.h"

namespace rt {

RT_REGISTER_COMPONENT(LevelItem)

namespace {
// A press that travels further than this is a drag of the view, not a tap on the item.
constexpr float CLICK_SLOP_PIXELS = 10;
}  // namespace

std::string LevelItem::Name() const {
    std::string name = GetGameObject().Name();
    const std::string clone = "(Clone)";
    // Removes every occurrence, since a clone of a clone carries the suffix twice:
    // "Saw(Clone)(Clone)" becomes "Saw".
    for (size_t at; (at = name.find(clone)) != std::string::npos;) name.erase(at, clone.size());
    return name;
}

void LevelItem::Awake() {
    _collider = GetComponent<rt::Collider>();
    // In the editor the content only shows itself: nothing falls, blows or cuts until the level is
    // built, which switches it all back on.
    if (GameObject* content = _content.Get()) {
        // The true argument takes in inactive children as well, so parts that are switched on
        // later are already frozen.
        for (Rigidbody* body : content->GetComponentsInChildren<Rigidbody>(true)) body->SetIsKinematic(true);
        for (rt::Collider* c : content->GetComponentsInChildren<rt::Collider>(true)) c->SetEnabled(false);
    }
    SetCurrentSpeed(_defaultSpeed);
}

void LevelItem::Start() {
    if (!_isAllowParticles) StartRoutine(SwitchOffParticles());
}

Routine LevelItem::SwitchOffParticles() {
    co_await EndOfFrame();
    // Switches off the whole object that carries each particle system, along with anything else on
    // it.
    for (ParticleSystem* p : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) p->GetGameObject().SetActive(false);
}

void LevelItem::OnTriggerEnter(rt::Collider& other) {
    if (_isIntersectable) return;
    // Zones that things pass through (fans, boosts) may overlap anything.
    const LevelItem* owner = other.GetGameObject().GetComponentInParent<LevelItem>();
    // A collider that belongs to no level item never counts as an overlap.
    if (!owner || owner->IsIntersectable()) return;
    // Each collider is held once, so a single exit is enough to clear it.
    for (const auto& c : _collidersEnter)
        if (c.Get() == &other) return;
    _collidersEnter.emplace_back(&other);
}

void LevelItem::OnTriggerExit(rt::Collider& other) {
    std::erase_if(_collidersEnter, [&other](const Ref<rt::Collider>& c) { return c.Get() == &other; });
}

void LevelItem::Update() {
    // Straying once spoils the tap for good, even if the pointer comes back before the release.
    if (_pressed && Vector2::Distance(Input::MousePosition(), _startMousePosition) > CLICK_SLOP_PIXELS) _canClick = false;
    if (_isIntersectable) return;
    // Colliders of deleted items never report their exit.
    std::erase_if(_collidersEnter, [](const Ref<rt::Collider>& ref) {
        const rt::Collider* c = ref.Get();
        return !c || c->IsDestroyPending() || !c->GetGameObject().ActiveInHierarchy();
    });
    SetIsIntersected(!_collidersEnter.empty());
}

void LevelItem::OnPointerDown(PointerEventData& e) {
    _pressed = true;
    _canClick = true;
    _startMousePosition = e.position;
}

void LevelItem::OnPointerUp(PointerEventData& e) {
    const bool over = e.hovered && (e.hovered == &GetGameObject() || e.hovered->IsChildOf(GetGameObject()));
    // The distance is measured again at the release, which catches movement made since the last
    // Update. A press of 10 pixels or less still counts, and the release must be over this item or
    // one of its children.
    const bool click = _pressed && _canClick && over &&
                       Vector2::Distance(e.position, _startMousePosition) <= CLICK_SLOP_PIXELS;
    _pressed = false;
    _canClick = false;
    if (click) OnLevelItemClicked.Invoke(*this);
}

void LevelItem::SetIsIntersected(bool value) {
    _isIntersected = value;
    if (_isIntersectable) return;
    if (GameObject* marker = _intersectedSprite.Get()) marker->SetActive(value);
}

void LevelItem::SetItem(int speed, Vector3 position, Vector3 rotation, Vector3 scale) {
    Transform& t = GetTransform();
    t.SetPosition(position);
    t.SetEulerAngles(rotation);
    t.SetLocalScale(scale);
    SetCurrentSpeed(speed);
    // Applies the stored overlap state to the marker again; the state itself does not change.
    SetIsIntersected(_isIntersected);
}

void LevelItem::SetCurrentSpeed(int speed) {
    // The clamp needs a _maxSpeed that is not negative. With a maximum of 200 and a multiplier of
    // 2, a request for 250 stores 200 and spins the part at 400; a maximum of 0 holds the speed at
    // 0.
    _currentSpeed = std::clamp(speed, -_maxSpeed, _maxSpeed);
    const float value = _speedMultiplier * static_cast<float>(_currentSpeed);
    if (Saw* saw = GetGameObject().GetComponentInChildren<Saw>(true)) saw->SetRotateSpeed(value);
    if (auto* spin = GetGameObject().GetComponentInChildren<AngularVelocity>(true)) spin->SetVelocity(value);
}

}  // namespace rt
