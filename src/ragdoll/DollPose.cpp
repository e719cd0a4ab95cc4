/*
 * Puts a doll into a stored posture and reads a posture back from a doll. Names, positions and
 * angles are parallel lists in world space, where entry i of each describes one object and the
 * arrow, if present, is entry 0. Set places the root, then the arrow, then the parts, and lastly
 * closes the gaps at the hinges. Save fills the lists in the order Set relies on.
 */
#include "ragdoll/DollPose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPart.h"

namespace rt {

RT_REGISTER_COMPONENT(DollPose)

namespace {
constexpr const char* kArrow = "arrow";

// Gives infinity when no part has a collider; FitToJoints then skips the height correction.
float Lowest(const Doll& doll) {
    float lowest = INFINITY;
    for (const auto& [name, ref] : doll.Parts())
        if (const DollPart* part = ref.Get())
            for (const Collider* c : part->GetGameObject().GetComponents<Collider>()) lowest = std::min(lowest, c->GetBounds().min().y);
    return lowest;
}

// Poses are laid out on one character and shared by all: on one of other proportions the stored
// places would pull the joints apart. Keep the angles and move each part, trunk outwards, so its
// hinge meets the part it hangs on; then put the lowest point back where the pose had it.
void FitToJoints(Doll& doll) {
    const float before = Lowest(doll);
    std::vector<HingeJoint*> todo;
    std::vector<const Rigidbody*> fitted;
    for (const auto& [name, ref] : doll.Parts()) {
        HingeJoint* joint = ref->GetComponent<HingeJoint>();
        // Parts without a usable hinge stay where the pose put them and serve as starting points
        // for the others.
        if (joint && joint->ConnectedBody() && joint->HasReference()) todo.push_back(joint);
        else if (ref->Body()) fitted.push_back(ref->Body());
    }
    // The parts come sorted by name, so armLL is met before armLU and, if it hangs on it, must
    // wait for a later pass. A pass that moves nothing ends the loop, which leaves parts linked to
    // an outside body, or in a ring, as posed.
    for (bool progress = true; progress && !todo.empty();) {
        progress = false;
        for (auto it = todo.begin(); it != todo.end();) {
            HingeJoint* joint = *it;
            const Rigidbody* other = joint->ConnectedBody();
            if (std::find(fitted.begin(), fitted.end(), other) == fitted.end()) {
                ++it;
                continue;
            }
            Transform& t = joint->GetTransform();
            // The gap runs from the part's own anchor to the neighbour's. With anchors at (0.5, 2)
            // and (1, 2) the part moves 0.5 to the right; z is left alone to stay in the plane.
            const Vector3 gap = other->GetTransform().TransformPoint(joint->ConnectedAnchor()) - t.TransformPoint(joint->Anchor());
            t.SetPosition(t.Position() + Vector3{gap.x, gap.y, 0});
            fitted.push_back(joint->Body());
            it = todo.erase(it);
            progress = true;
        }
    }
    const float after = Lowest(doll);
    // A lowest point of 0.2 before and -0.1 after lifts the whole doll by 0.3.
    if (std::isfinite(before) && std::isfinite(after)) doll.GetTransform().Translate({0, before - after, 0});
}
}  // namespace

void DollPose::Fields(FieldVisitor& v) {
    v("_position", _position);
    v("_angle", _angle);
    v("_names", _names);
    v("_positions", _positions);
    v("_angles", _angles);
}

void DollPose::Set(Doll& doll) const {
    // Must come before anything is moved, and FitToJoints moves only joints that have a reference.
    doll.LinkJoints();
    Transform& root = doll.GetTransform();
    // The root goes first, because moving it later would drag along the parts already placed.
    root.SetPosition(_position);
    root.SetRotation(Quaternion::Euler(0, 0, _angle));
    if (Transform* arrow = doll.ArrowEnd()) {
        const bool has = !_names.empty() && _names[0] == kArrow;
        // A pose without an arrow hides the doll's arrow.
        arrow->GetGameObject().SetActive(has);
        if (has) {
            arrow->SetPosition(_positions[0]);
            arrow->SetRotation(Quaternion::Euler(0, 0, _angles[0]));
        }
    }
    const size_t n = std::min({_names.size(), _positions.size(), _angles.size()});
    // Where parts are nested, moving a parent carries its children along, so parents must be
    // listed first, as SaveParts does.
    for (size_t i = 0; i < n; ++i) {
        Transform* t = GetChild(root, _names[i]);
        // Names this character does not have are skipped.
        if (!t) continue;
        t->SetPosition({_positions[i].x, _positions[i].y, t->Position().z});
        t->SetRotation(Quaternion::Euler(0, 0, _angles[i]));
    }
    FitToJoints(doll);
}

void DollPose::Save(Doll& doll) {
    _names.clear();
    _positions.clear();
    _angles.clear();
    Transform& root = doll.GetTransform();
    _position = root.Position();
    _angle = root.EulerAngles().z;
    // A hidden arrow is not saved, so Set hides it again. It is added before the parts because Set
    // looks for it in entry 0 alone.
    if (Transform* arrow = doll.ArrowEnd(); arrow && arrow->GetGameObject().ActiveInHierarchy()) {
        _names.push_back(kArrow);
        _positions.push_back(arrow->Position());
        _angles.push_back(arrow->EulerAngles().z);
    }
    SaveParts(root);
}

void DollPose::SaveParts(Transform& transform) {
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Transform* child = transform.GetChild(i);
        // A child that is not a part is skipped with everything below it.
        if (!child->GetComponent<DollPart>()) continue;
        const std::string& name = child->GetGameObject().Name();
        auto it = std::find(_names.begin(), _names.end(), name);
        // Computed before the lists grow, since push_back can invalidate the iterator. For a new
        // name it equals the old size, which is the index of the added entry; a repeated name
        // overwrites its earlier entry.
        size_t index = static_cast<size_t>(it - _names.begin());
        if (it == _names.end()) {
            _names.push_back(name);
            _positions.emplace_back();
            _angles.push_back(0);
        }
        _positions[index] = child->Position();
        _angles[index] = child->EulerAngles().z;
        SaveParts(*child);
    }
}

// Searches depth first and tests parent itself before its children.
Transform* DollPose::GetChild(Transform& parent, const std::string& childName) {
    if (parent.GetGameObject().Name() == childName) return &parent;
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (Transform* found = GetChild(*parent.GetChild(i), childName)) return found;
    return nullptr;
}

}  // namespace rt
