#pragma once
// How a collider's surface responds: friction and bounce. Two touching colliders use the average of
// their values. Shared materials are JSON assets ("PhysicMaterials/Doll" reads
// assets/PhysicMaterials/Doll.json with these field names); a collider without one uses its inline
// values, whose defaults are the engine's default surface. Bullet has a single friction
// coefficient: contacts use dynamicFriction; staticFriction is kept for game code that reads it.
namespace rt {

class FieldVisitor;

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;

    void Fields(FieldVisitor& v);
    bool operator==(const PhysicMaterial&) const = default;
};

}  // namespace rt
