#pragma once
// Answers whether this body, or anything joined to it or lying on it, touches the ground: a search
// over the graph of joints (links) and touching detectors. Base of body parts and vehicle parts.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class GroundDedector;
class Joint;
class Rigidbody;

// One joint between two detectors.
struct GdLink {
    int Id = 0;
    Ref<rt::Joint> Joint;
    GroundDedector* Parent = nullptr;  // the detector of the joint's connected body
    GroundDedector* Child = nullptr;   // the detector owning the joint
    bool IsBroken() const;
};

class GroundDedector : public Component {
    RT_COMPONENT(GroundDedector)
public:
    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    bool CheckForGrounded();
    // Joins the search through a joint made after creation (a rider's grip on its vehicle): the
    // joint keeps the two bodies from touching, so without the link a seated rider counts as flying.
    void Link(rt::Joint& joint);
    Rigidbody* Body() const { return _body; }
    bool TouchGround() const { return _touchGround; }
    GroundDedector* Collided() const { return _collided.Get(); }

protected:
    // Detection set-up; parts call it first thing in their own Awake.
    void InitDetection();
    // Ground contact bookkeeping; parts call it before their own impact handling.
    void ContactBegin(const Collision& collision);

private:
    // Visited ids: detectors get non-negative ids, links negative ones, so they never collide.
    static bool Check(GroundDedector* detector, std::vector<int>& checkedIds);
    void Unlink();

    static int _lastId;
    static int _lastDetectorId;
    int _detectorId = 0;
    bool _initialised = false;
    bool _touchGround = false;
    std::vector<std::shared_ptr<GdLink>> _links;
    std::vector<int> _checkedIds;
    Ref<GroundDedector> _collided;
    Rigidbody* _body = nullptr;
};

}  // namespace rt
