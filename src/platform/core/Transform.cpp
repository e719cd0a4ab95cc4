/*
 * Derives world poses from the local values each transform stores, and turns world values back
 * into local ones when they are set. Nothing world-space is cached, so each world read below a
 * root walks the parent chain again. Parent links and child lists belong to the game objects;
 * hierarchy calls here go through them. Setters end in Touch, which moves the counters that
 * Version adds up along the chain.
 */
#include "platform/core/Transform.h"

#include <sstream>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"

namespace rt {

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject().Parent();
    return p ? &p->GetTransform() : nullptr;
}

namespace {
// The world pose in one walk from the root down (position, rotation, lossy scale).
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};
// Collects the chain from t up to its root, then combines local values on the way back down,
// because each step needs the finished pose of the parent.
WorldPose PoseOf(const Transform& t) {
    // Trees are shallow; a deeper one takes the slow road rather than a wrong answer.
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int n = 0;
    for (const Transform* at = &t; at; at = at->Parent()) {
        // Reached only when a 65th transform turns up. The parent's pose is then found by
        // recursion, one level shorter each time until the chain fits, and t's local values are
        // applied by the same formula as in the loop below. The parent exists, since the walk has
        // already gone past t.
        if (n == kMaxDepth) {
            const Transform* p = t.Parent();
            const WorldPose up = PoseOf(*p);
            return {up.position + up.rotation * Vector3::Scale(up.scale, t.LocalPosition()),
                    (up.rotation * t.LocalRotation()).Normalized(), Vector3::Scale(up.scale, t.LocalScale())};
        }
        chain[n++] = at;
    }
    // The root's own values as they are (not renormalised), so a root reads back what was set.
    const Transform& root = *chain[n - 1];
    WorldPose w{root.LocalPosition(), root.LocalRotation(), root.LocalScale()};
    for (int i = n - 2; i >= 0; --i) {
        const Transform& c = *chain[i];
        // Position comes first because it needs the parent's rotation and scale, which the next
        // two lines overwrite. An unrotated root at x = 1 with scale 2 puts a child at local x = 3
        // at 1 + 2 * 3 = 7.
        w.position = w.position + w.rotation * Vector3::Scale(w.scale, c.LocalPosition());
        w.rotation = (w.rotation * c.LocalRotation()).Normalized();
        w.scale = Vector3::Scale(w.scale, c.LocalScale());
    }
    return w;
}
}  // namespace

Vector3 Transform::Position() const { return Parent() ? PoseOf(*this).position : _localPosition; }

Quaternion Transform::Rotation() const { return Parent() ? PoseOf(*this).rotation : _localRotation; }

Vector3 Transform::LossyScale() const { return Parent() ? PoseOf(*this).scale : _localScale; }

Vector3 Transform::TransformPoint(Vector3 local) const {
    const WorldPose w = PoseOf(*this);
    return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

namespace {
// Undoes TransformPoint in reverse order: offset, rotation, then scale. With an unrotated pose at
// x = 10 and scale 2, world x = 14 gives 4 / 2 = 2. An axis with zero scale has no inverse and
// yields 0, which avoids infinities.
Vector3 Into(const WorldPose& w, Vector3 world) {
    const Vector3 d = w.rotation.Inverse() * (world - w.position);
    const Vector3 s = w.scale;
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}
}  // namespace

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return Into(PoseOf(*this), world); }

void Transform::SetPosition(Vector3 world) {
    const Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    SetLocalRotation(p ? (p->Rotation().Inverse() * world).Normalized() : world);
}

// Physics writes every moving body this way each step: one walk up for both.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    const Transform* p = Parent();
    if (!p) {
        _localPosition = position;
        _localRotation = rotation;
    } else {
        // The parent's pose is taken once and serves both values, and the single Touch below
        // counts the pair as one change.
        const WorldPose w = PoseOf(*p);
        _localPosition = Into(w, position);
        _localRotation = (w.rotation.Inverse() * rotation).Normalized();
    }
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const { return static_cast<int>(GetGameObject().Children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = GetGameObject().Children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[index]->GetTransform();
}

Transform* Transform::Find(const std::string& path) const {
    GameObject* go = GetGameObject().FindChild(path);
    return go ? &go->GetTransform() : nullptr;
}

// Searches the parent's children, or the scene's roots for an object without a parent. A root
// outside a scene gets 0.
int Transform::SiblingIndex() const {
    const GameObject* p = GetGameObject().Parent();
    if (!p) {
        const Scene* s = GetGameObject().GetScene();
        if (!s) return 0;
        const auto& r = s->Roots();
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].get() == &GetGameObject()) return static_cast<int>(i);
        return 0;
    }
    const auto& c = p->Children();
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i].get() == &GetGameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* p = GetGameObject().Parent();
    if (!p) return;
    auto& c = p->_children;
    const int from = SiblingIndex();
    // The list holds at least this object, so the upper bound cannot drop below 0.
    index = std::clamp(index, 0, static_cast<int>(c.size()) - 1);
    if (from == index) return;
    // The owning pointer is taken out first so that erase does not destroy the object. The index
    // counts places after removal: moving A to 2 in A B C D leaves B C D, then gives B C A D.
    auto moving = std::move(c[from]);
    c.erase(c.begin() + from);
    c.insert(c.begin() + index, std::move(moving));
}

void Transform::SetAsLastSibling() {
    if (const GameObject* p = GetGameObject().Parent()) SetSiblingIndex(static_cast<int>(p->Children().size()) - 1);
}

uint64_t Transform::Version() const {
    // A sum lets one number reflect a change at any level while the chain of parents stays the
    // same.
    uint64_t v = _version;
    for (const Transform* p = Parent(); p; p = p->Parent()) v += p->_version;
    return v;
}

void Transform::Fields(FieldVisitor& v) {
    v("localPosition", _localPosition);
    v("localRotation", _localRotation);
    v("localScale", _localScale);
}

}  // namespace rt
