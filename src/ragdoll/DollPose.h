#pragma once
// A stored starting posture: the doll root's place and angle, each part's place and angle, and
// the launch arrow as the first entry when the pose has one. Pose assets are templates whose root
// carries this component ("Poses/NoVehicle/").
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Doll;
class Transform;

class DollPose : public Component {
    RT_COMPONENT(DollPose)
public:
    void Fields(FieldVisitor& v) override;

    void Set(Doll& doll) const;
    void Save(Doll& doll);
    // The first object of that name among parent and its descendants.
    static Transform* GetChild(Transform& parent, const std::string& childName);

    Vector3 Position() const { return _position; }
    float Angle() const { return _angle; }
    const std::vector<std::string>& Names() const { return _names; }
    const std::vector<Vector3>& Positions() const { return _positions; }
    const std::vector<float>& Angles() const { return _angles; }

private:
    void SaveParts(Transform& transform);

    Vector3 _position;
    float _angle = 0;
    std::vector<std::string> _names;
    std::vector<Vector3> _positions;
    std::vector<float> _angles;
};

}  // namespace rt
