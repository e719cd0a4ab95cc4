#pragma once
// Scenes shared by the physics tests and the physics benchmark: a 14-part ragdoll, stairs, a
// 10-part vehicle and a field of boxes. Each is a table of plain numbers (so the benchmark can
// build the same scene with Bullet alone) and a builder on the engine's components.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

namespace rt::test {

// Standing pose, feet on y = 0, facing +x; every part a capsule (feet lie along x).
struct PartSpec {
    const char* name;
    const char* parent;  // the part its hinge connects to
    Vector2 centre;
    Vector2 anchor;  // the hinge, in world space of the standing pose
    float radius, height;
    int direction;
    float mass;
    float minAngle, maxAngle;
    float spring;
};

inline const std::vector<PartSpec>& RagdollParts() {
    static const std::vector<PartSpec> parts = {
        {"spine1", nullptr, {0, 1.02f}, {0, 0}, 0.13f, 0.40f, 1, 10, 0, 0, 0},
        {"spine2", "spine1", {0, 1.32f}, {0, 1.19f}, 0.13f, 0.30f, 1, 5, -30, 30, 30},
        {"spine3", "spine2", {0, 1.58f}, {0, 1.45f}, 0.14f, 0.30f, 1, 5, -30, 30, 30},
        {"head", "spine3", {0, 1.87f}, {0, 1.73f}, 0.12f, 0.28f, 1, 4, -45, 45, 20},
        {"armLU", "spine3", {0, 1.52f}, {0, 1.68f}, 0.06f, 0.36f, 1, 3, -60, 170, 15},
        {"armLL", "armLU", {0, 1.20f}, {0, 1.36f}, 0.05f, 0.34f, 1, 1, 0, 150, 10},
        {"armRU", "spine3", {0, 1.52f}, {0, 1.68f}, 0.06f, 0.36f, 1, 3, -60, 170, 15},
        {"armRL", "armRU", {0, 1.20f}, {0, 1.36f}, 0.05f, 0.34f, 1, 1, 0, 150, 10},
        {"legLU", "spine1", {0, 0.68f}, {0, 0.88f}, 0.08f, 0.44f, 1, 3, -30, 110, 20},
        {"legLL", "legLU", {0, 0.28f}, {0, 0.47f}, 0.06f, 0.42f, 1, 1, -150, 0, 20},
        {"legRU", "spine1", {0, 0.68f}, {0, 0.88f}, 0.08f, 0.44f, 1, 3, -30, 110, 20},
        {"legRL", "legRU", {0, 0.28f}, {0, 0.47f}, 0.06f, 0.42f, 1, 1, -150, 0, 20},
        {"footL", "legLL", {0.05f, 0.04f}, {0, 0.08f}, 0.04f, 0.24f, 0, 1, -30, 30, 10},
        {"footR", "legRL", {0.05f, 0.04f}, {0, 0.08f}, 0.04f, 0.24f, 0, 1, -30, 30, 10},
    };
    return parts;
}
constexpr float kRagdollDamper = 1;

struct BoxSpec {
    Vector2 centre, size;
};

// A landing at y = 0 ending at x = 1.2, five steps down to the right, 1.2 wide and 0.4 high, then
// a floor.
inline std::vector<BoxSpec> Stairs() {
    std::vector<BoxSpec> boxes{{{-1.8f, -2}, {6, 4}}};
    for (int i = 1; i < 6; ++i) boxes.push_back({{1.2f * i + 0.6f, -0.4f * i - 2}, {1.2f, 4}});
    boxes.push_back({{27.2f, -2.9f}, {40, 1}});
    return boxes;
}

// A bike-like vehicle: chassis, two motor-driven wheels and seven parts held on by joints.
struct VehiclePartSpec {
    enum Joint { None, Fixed, Motor, Spring };
    const char* name;
    const char* parent;
    Vector2 centre;
    Vector2 size;  // a box; a wheel when size.y is 0 (size.x is the radius)
    float mass;
    Joint joint;
    Vector2 anchor;  // world space
};

inline const std::vector<VehiclePartSpec>& VehicleParts() {
    using J = VehiclePartSpec;
    static const std::vector<VehiclePartSpec> parts = {
        {"chassis", nullptr, {0, 0.8f}, {1.6f, 0.25f}, 20, J::None, {}},
        {"wheelR", "chassis", {-0.8f, 0.35f}, {0.35f, 0}, 4, J::Motor, {-0.8f, 0.35f}},
        {"wheelF", "fork", {0.95f, 0.35f}, {0.35f, 0}, 4, J::Motor, {0.95f, 0.35f}},
        {"fork", "chassis", {0.85f, 0.75f}, {0.12f, 0.5f}, 3, J::Spring, {0.8f, 0.95f}},
        {"seat", "chassis", {-0.3f, 1.05f}, {0.7f, 0.15f}, 2, J::Fixed, {-0.3f, 0.95f}},
        {"handlebar", "fork", {0.8f, 1.15f}, {0.1f, 0.3f}, 1, J::Fixed, {0.82f, 1.0f}},
        {"fenderR", "chassis", {-0.8f, 0.82f}, {0.5f, 0.08f}, 1, J::Fixed, {-0.7f, 0.82f}},
        {"engine", "chassis", {0.1f, 0.55f}, {0.5f, 0.25f}, 6, J::Fixed, {0.1f, 0.68f}},
        {"exhaust", "chassis", {-0.45f, 0.5f}, {0.5f, 0.08f}, 1, J::Fixed, {-0.3f, 0.55f}},
        {"tank", "chassis", {0.35f, 1.0f}, {0.35f, 0.15f}, 2, J::Fixed, {0.35f, 0.93f}},
    };
    return parts;
}
constexpr float kWheelSpeed = -360;  // degrees per second, below the default spin cap
constexpr float kWheelTorque = 60;

// Boxes 0.4 wide in a grid of `columns`, 0.6 apart, from `origin` upwards.
inline std::vector<Vector2> BoxField(Vector2 origin, int count, int columns) {
    std::vector<Vector2> out;
    for (int i = 0; i < count; ++i) out.push_back({origin.x + 0.6f * (i % columns), origin.y + 0.6f * (i / columns)});
    return out;
}

// --- builders on the engine's components ---

inline GameObject* BuildBox(const std::string& name, Vector2 centre, Vector2 size, float mass, GameObject* parent = nullptr,
                            float depth = 1) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().SetPosition(Vector3(centre));
    if (mass > 0) go->AddComponent<Rigidbody>().SetMass(mass);
    go->AddComponent<BoxCollider>().SetSize({size.x, size.y, depth});
    return go;
}

inline void BuildStairs() {
    int i = 0;
    for (const BoxSpec& b : Stairs()) BuildBox("step" + std::to_string(i++), b.centre, b.size, 0, nullptr, 4);
}

inline GameObject* BuildPart(GameObject* root, const char* name, Vector2 centre, float mass) {
    GameObject* go = GameObject::Create(name, root);
    go->SetLayer(root->Layer());
    go->GetTransform().SetPosition(Vector3(centre));
    go->AddComponent<Rigidbody>().SetMass(mass);
    return go;
}

// The ragdoll with its feet at `at`; parts are flat children of the "Doll" root.
inline GameObject* BuildRagdoll(Vector2 at) {
    GameObject* root = GameObject::Create("Doll");
    root->SetLayer(Layers::NameToLayer("Doll"));
    for (const PartSpec& p : RagdollParts()) {
        GameObject* go = BuildPart(root, p.name, p.centre + at, p.mass);
        auto& c = go->AddComponent<CapsuleCollider>();
        c.SetRadius(p.radius);
        c.SetHeight(p.height);
        c.SetDirection(p.direction);
    }
    for (const PartSpec& p : RagdollParts()) {
        if (!p.parent) continue;
        GameObject* go = root->FindChild(p.name);
        auto& h = go->AddComponent<HingeJoint>();
        h.SetConnectedBody(root->FindChild(p.parent)->GetComponent<Rigidbody>());
        h.SetAnchor(Vector3(p.anchor - p.centre));
        h.SetUseLimits(true);
        h.SetLimits({p.minAngle, p.maxAngle});
        h.SetUseSpring(true);
        h.SetSpring({p.spring, kRagdollDamper, 0});
    }
    return root;
}

inline GameObject* BuildVehicle(Vector2 at) {
    GameObject* root = GameObject::Create("Vehicle");
    root->SetLayer(Layers::NameToLayer("Vehicle"));
    for (const VehiclePartSpec& p : VehicleParts()) {
        GameObject* go = BuildPart(root, p.name, p.centre + at, p.mass);
        if (p.size.y == 0) go->AddComponent<SphereCollider>().SetRadius(p.size.x);
        else go->AddComponent<BoxCollider>().SetSize({p.size.x, p.size.y, 0.5f});
    }
    for (const VehiclePartSpec& p : VehicleParts()) {
        if (!p.parent) continue;
        GameObject* go = root->FindChild(p.name);
        Rigidbody* other = root->FindChild(p.parent)->GetComponent<Rigidbody>();
        const Vector3 anchor = Vector3(p.anchor - p.centre);
        if (p.joint == VehiclePartSpec::Fixed) {
            auto& j = go->AddComponent<FixedJoint>();
            j.SetConnectedBody(other);
            j.SetAnchor(anchor);
            continue;
        }
        auto& h = go->AddComponent<HingeJoint>();
        h.SetConnectedBody(other);
        h.SetAnchor(anchor);
        if (p.joint == VehiclePartSpec::Motor) {
            h.SetUseMotor(true);
            h.SetMotor({kWheelSpeed, kWheelTorque, false});
        } else {
            h.SetUseLimits(true);
            h.SetLimits({-10, 10});
            h.SetUseSpring(true);
            h.SetSpring({400, 20, 0});
        }
    }
    return root;
}

}  // namespace rt::test
