#pragma once
// Position, rotation and scale of a game object, local to its parent.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rt {

class Transform final : public Component {
    RT_COMPONENT(Transform)
public:
    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalPosition(Vector3 p) { _localPosition = p; Touch(); }
    void SetLocalRotation(Quaternion q) { _localRotation = q; Touch(); }
    void SetLocalScale(Vector3 s) { _localScale = s; Touch(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vector3 LossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(Vector3 eulerDeg) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDeg)); }

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // Child by "/"-joined names below this one, or null.
    Transform* Find(const std::string& path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Grows on every change of this transform or of one above it; lets physics and drawing
    // notice moves made by game code.
    uint64_t Version() const;
    // Grows on every change of any transform: lets the physics skip looking for moves when there
    // were none.
    static uint64_t Changes() { return _changes; }

    void Fields(FieldVisitor& v) override;

private:
    friend class GameObject;
    void Touch() {
        ++_version;
        ++_changes;
    }
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    uint64_t _version = 0;
    static inline uint64_t _changes = 0;
};

}  // namespace rt
