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

Vector3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? (p->Rotation() * _localRotation).Normalized() : _localRotation;
}

Vector3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? Vector3::Scale(p->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 d = Rotation().Inverse() * (world - Position());
    const Vector3 s = LossyScale();
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = Parent();
    SetLocalRotation(p ? (p->Rotation().Inverse() * world).Normalized() : world);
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
    index = std::clamp(index, 0, static_cast<int>(c.size()) - 1);
    if (from == index) return;
    auto moving = std::move(c[from]);
    c.erase(c.begin() + from);
    c.insert(c.begin() + index, std::move(moving));
}

void Transform::SetAsLastSibling() {
    if (const GameObject* p = GetGameObject().Parent()) SetSiblingIndex(static_cast<int>(p->Children().size()) - 1);
}

uint64_t Transform::Version() const {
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
