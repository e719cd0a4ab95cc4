#pragma once
// What a recorded object carries: the curves of the properties it samples. The recorder prepares
// every element when a recording starts and asks each for one key per curve at every pass.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "replay/RecordingCurve.h"

namespace rt {

class SpriteRenderer;
class Transform;

class BaseReplayElement : public Component {
public:
    // Builds the element's curves for a new recording; the curves of an earlier one are dropped.
    virtual void PrepareToRecord() {}

    // An absent curve is ignored.
    void AddCurve(std::shared_ptr<RecordingCurve> curve);
    const std::vector<std::shared_ptr<RecordingCurve>>& GetCurves() const { return _curves; }
    // One key per curve in order. Stops at a curve whose value cannot be read (its object is
    // gone): the curves before it keep their key, the rest get none. False then.
    bool AddKey(float time);

protected:
    // Flags of the element kinds that sample a transform and a sprite's colour.
    struct TransformChannels {
        bool position = true;
        const char* rotationAxes = "xyzw";
        const char* scaleAxes = "xyz";
        bool spriteColor = true;
    };
    // The curves of ReplayElement and ReplayElement2D, in their stored order.
    void AddTransformCurves(const std::string& path, Transform& transform, SpriteRenderer* sprite,
                            const TransformChannels& channels);

    std::vector<std::shared_ptr<RecordingCurve>> _curves;
};

}  // namespace rt
