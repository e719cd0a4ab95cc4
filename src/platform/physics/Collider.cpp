/*
 * Keeps the physics world informed about a collider and answers questions about its body, bounds
 * and material. Shape changes and enabling mark the collider dirty in the world, disabling removes
 * it, and material changes are reported for its owner object alone, without marking the shape
 * dirty.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldImpl.h"

namespace rt {

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // A collider that is not registered has nothing to update; OnEnable marks it dirty later with
    // its current values.
    if (!_registered) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->GetImpl().MarkDirty(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Starts at the collider's own object. A disabled or dying body does not end the search, which
    // goes on to the parent.
    for (const GameObject* go = &GetGameObject(); go; go = go->Parent())
        for (const auto& c : go->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsActiveAndEnabled() && !rb->IsDestroyPending())
                return rb;
    return nullptr;
}

Bounds Collider::GetBounds() const {
    const Bounds local = LocalBounds();
    const Transform& t = GetTransform();
    const Vector3 mn = local.min(), mx = local.max();
    Bounds out{t.TransformPoint(mn), {}};
    for (int i = 1; i < 8; ++i) {
        // The bits of i pick the corner: 5 is max x, min y, max z. All eight are needed, since
        // after a rotation any of them may be the outermost.
        const Vector3 corner(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z);
        out.Encapsulate({t.TransformPoint(corner), {}});
    }
    return out;
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material, std::string path) {
    _sharedMaterial.Set(std::move(material), std::move(path));
    if (_owner)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->GetImpl().MaterialChanged(*_owner);
}

void Collider::SetSharedMaterialRef(AssetRef<PhysicMaterial> material) {
    SetSharedMaterial(material.Shared(), material.Path());
}

void Collider::InlineMaterialChanged(PhysicMaterial material) {
    _material = material;
    // While a shared material is set the inline values are not in force, so there is nothing to
    // report.
    if (_owner && !_sharedMaterial)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->GetImpl().MaterialChanged(*_owner);
}

const PhysicMaterial& Collider::Material() const { return _sharedMaterial ? *_sharedMaterial.Get() : _material; }

void Collider::SetMaterial(const PhysicMaterial& material) {
    // Stored first, so that the world already finds the new values through Material() when the
    // next call reports the change.
    _material = material;
    SetSharedMaterial(nullptr);
}

void Collider::Fields(FieldVisitor& v) {
    v("isTrigger", _isTrigger, this, &Collider::SetIsTrigger);
    v("material", _sharedMaterial, this, &Collider::SetSharedMaterialRef);
    // Inline values stay beside a shared material here: SetMaterial would drop it.
    v("physicMaterial", _material, this, &Collider::InlineMaterialChanged);
}

void Collider::OnEnable() {
    _registered = true;
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->GetImpl().MarkDirty(*this);
}

void Collider::OnDisable() {
    _registered = false;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->GetImpl().RemoveCollider(*this);
}

}  // namespace rt
