#pragma once
// Base of the collider shapes. A solid collider belongs to the nearest active Rigidbody on its own
// object or above it (several make one compound body); without one it is static level geometry.
// A trigger reports overlaps and never pushes. The transform's scale applies to the shape.
// Layers: a compound body collides by its rigid body's layer; queries test each collider's own.
// Reflected fields: isTrigger, material (asset path), physicMaterial (inline values).
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/physics/PhysicMaterial.h"

class btCollisionShape;

namespace rt {

class Rigidbody;
namespace phys {
struct PhysObject;
}

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    // The rigid body this collider moves with, or null for static colliders.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the shape.
    virtual Bounds GetBounds() const;

    // The shared material asset, or null when the collider uses its inline values.
    const std::shared_ptr<PhysicMaterial>& SharedMaterial() const { return _sharedMaterial.Shared(); }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material, std::string path = "");
    // The values in force: the shared material's, else the inline ones.
    const PhysicMaterial& Material() const;
    // Sets inline values and drops any shared material.
    void SetMaterial(const PhysicMaterial& material);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Used by the physics module: a new Bullet shape for the given lossy scale, and the shape's
    // centre in the object's local space (scale applied).
    virtual btCollisionShape* BuildShape(Vector3 scale, Vector3& centre) const = 0;
    // Volume at that scale; shares a body's mass between its colliders.
    virtual float Volume(Vector3 scale) const = 0;
    // Box around the shape in the object's unscaled local space.
    virtual Bounds LocalBounds() const = 0;

    phys::PhysObject* Owner() const { return _owner; }
    void SetOwner(phys::PhysObject* owner) { _owner = owner; }
    bool InWorld() const { return _registered; }

protected:
    Collider() = default;
    // Subclasses call this when their shape changes.
    void ShapeChanged();

private:
    void SetSharedMaterialRef(AssetRef<PhysicMaterial> material);
    void InlineMaterialChanged(PhysicMaterial material);

    bool _isTrigger = false;
    PhysicMaterial _material;
    AssetRef<PhysicMaterial> _sharedMaterial;
    phys::PhysObject* _owner = nullptr;
    bool _registered = false;
};

}  // namespace rt
