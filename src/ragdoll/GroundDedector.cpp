/*
 * Tracks ground contact for one body and answers CheckForGrounded with a depth-first search over
 * joints and touched detectors. Awake gives the detector its id and links it to the detectors its
 * joints connect to; the collision callbacks then keep the touch flag and the collided reference
 * that the search reads. Both ends share one link object, so a joint can be walked in either
 * direction, and OnDestroy takes it out of both lists.
 */
#include "ragdoll/GroundDedector.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/Ground.h"

namespace rt {

RT_REGISTER_COMPONENT(GroundDedector)

// Links count down from -1 and detectors up from 0, so one visited list holds both without mix-ups.
int GroundDedector::_lastId = 0;
int GroundDedector::_lastDetectorId = 0;

bool GdLink::IsBroken() const {
    const rt::Joint* j = Joint.Get();
    // A joint waiting to be destroyed counts as broken at once, so the search stops crossing it
    // before it is gone.
    return !j || j->IsBroken() || j->IsDestroyPending();
}

void GroundDedector::Awake() { InitDetection(); }

void GroundDedector::InitDetection() {
    // Without this guard a second call would take a new id and link every joint twice.
    if (_initialised) return;
    _initialised = true;
    _detectorId = _lastDetectorId++;
    _body = GetComponent<Rigidbody>();
    for (rt::Joint* joint : GetGameObject().GetComponents<rt::Joint>()) Link(*joint);
}

void GroundDedector::Link(rt::Joint& joint) {
    Rigidbody* connected = joint.ConnectedBody();
    GroundDedector* parent = connected ? connected->GetComponent<GroundDedector>() : nullptr;
    // A joint to a body without a detector, or to no body, gives no link: there is nothing on the
    // far side to search.
    if (!parent) return;
    auto link = std::make_shared<GdLink>();
    link->Id = --_lastId;
    link->Joint = &joint;
    link->Parent = parent;
    link->Child = this;
    parent->_links.push_back(link);
    _links.push_back(link);
}

void GroundDedector::OnDestroy() { Unlink(); }

void GroundDedector::Unlink() {
    // The other side must not reach a detector that is gone.
    for (const auto& link : _links) {
        GroundDedector* other = link->Parent == this ? link->Child : link->Parent;
        // Skipping a link with this detector at both ends keeps the erase below away from the list
        // being looped over.
        if (!other || other == this) continue;
        auto& list = other->_links;
        list.erase(std::remove(list.begin(), list.end(), link), list.end());
    }
    _links.clear();
}

void GroundDedector::OnCollisionEnter(const Collision& collision) { ContactBegin(collision); }

void GroundDedector::ContactBegin(const Collision& collision) {
    // Once ground is touched, further contacts change neither the flag nor the collided reference
    // until OnCollisionExit clears the flag.
    if (_touchGround) return;
    GameObject* other = collision.collider ? &collision.collider->GetGameObject() : collision.gameObject;
    if (!other) return;
    // The collider's object and the collision's own object can differ, so Ground is looked for on
    // both.
    _touchGround = other->GetComponent<Ground>() != nullptr ||
                   (collision.gameObject && collision.gameObject->GetComponent<Ground>() != nullptr);
    _collided = collision.gameObject ? collision.gameObject->GetComponent<GroundDedector>() : nullptr;
}

void GroundDedector::OnCollisionExit(const Collision& collision) {
    _collided = nullptr;
    if (!_touchGround) return;
    GameObject* other = collision.collider ? &collision.collider->GetGameObject() : collision.gameObject;
    const bool ground = (other && other->GetComponent<Ground>()) ||
                        (collision.gameObject && collision.gameObject->GetComponent<Ground>());
    if (ground) _touchGround = false;
}

bool GroundDedector::CheckForGrounded() {
    _checkedIds.clear();
    return Check(this, _checkedIds);
}

bool GroundDedector::Check(GroundDedector* detector, std::vector<int>& checkedIds) {
    // A detector is entered once per search, which ends the recursion when bodies are joined in a
    // ring or touch each other.
    if (std::find(checkedIds.begin(), checkedIds.end(), detector->_detectorId) != checkedIds.end()) return false;
    checkedIds.push_back(detector->_detectorId);
    if (detector->_touchGround) return true;
    if (GroundDedector* collided = detector->_collided.Get())
        if (collided->_touchGround || Check(collided, checkedIds)) return true;
    for (const auto& link : detector->_links) {
        if (std::find(checkedIds.begin(), checkedIds.end(), link->Id) != checkedIds.end()) continue;
        // Marked before the broken test, so the far end does not look at this link again. Going
        // from detector 0 over link -1 to detector 1 leaves the list as 0, -1, 1.
        checkedIds.push_back(link->Id);
        if (link->IsBroken()) continue;
        if (link->Parent != detector && Check(link->Parent, checkedIds)) return true;
        if (link->Child != detector && Check(link->Child, checkedIds)) return true;
    }
    return false;
}

}  // namespace rt
