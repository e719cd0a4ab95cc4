#pragma once
// A ride for the ragdoll: breakable parts joined by joints, motor-driven wheels, an optional push
// body shoved at the start and an optional move body pushed for the whole run.
#include "app/BaseShopElement.h"

namespace rt {

class Vehicle : public BaseShopElement {
    RT_COMPONENT(Vehicle)
public:
    void Fields(FieldVisitor& v) override {
        BaseShopElement::Fields(v);
        v("_addDollHoldersBreakForce", _addDollHoldersBreakForce);
        v("_dollPoseStrength", _dollPoseStrength);
    }

    int AddDollHoldersBreakForce() const { return _addDollHoldersBreakForce; }
    // Multiplier of the character's springs while it rides.
    float DollPoseStrength() const { return _dollPoseStrength; }
    int GetBrokenPartsCount() const { return 0; }

private:
    int _addDollHoldersBreakForce = 0;
    float _dollPoseStrength = 1;
};

}  // namespace rt
