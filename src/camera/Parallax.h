#pragma once
// One backdrop sprite that travels with the camera and grows with its zoom by its strength:
// 0 stays in the world, 1 keeps its place on screen, so stronger elements look farther away.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Camera;

class Parallax : public Component {
    RT_COMPONENT(Parallax)
public:
    float Strength() const { return _strength; }
    void SetStrength(float s) { _strength = Mathf::Clamp(s, -1.0f, 1.0f); }
    float ZCoeff() const { return _zCoeff; }
    void SetZCoeff(float z) { _zCoeff = z; }

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

private:
    Transform* _transform = nullptr;
    Vector3 _originPosition;
    Vector3 _originScale{1, 1, 1};
    Camera* _camera = nullptr;
    float _cameraOriginOrtho = 1;
    Vector3 _cameraOriginPosition;
    float _orthoDiff = 1;
    Vector3 _cameraPositionDiff;
    Vector3 _newPosition;
    float _strength = 0;
    float _zCoeff = 10;
};

}  // namespace rt
