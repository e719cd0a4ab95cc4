/*
 * Turns a transform and a sprite's colour into recording curves, one float per curve, and takes
 * one key from each curve per pass. The getters hold a Ref instead of a raw pointer, so a curve
 * may outlive its object and then reports failure in place of a value.
 */
#include "replay/BaseReplayElement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "replay/ComponentKind.h"

namespace rt {

void BaseReplayElement::AddCurve(std::shared_ptr<RecordingCurve> curve) {
    if (curve) _curves.push_back(std::move(curve));
}

bool BaseReplayElement::AddKey(float time) {
    for (const auto& curve : _curves)
        if (!curve->AddKey(time)) return false;
    return true;
}

namespace {

enum class Channel { Position, Rotation, Scale };

// Gives the offset of the letter in "xyzw", so 'z' is 2. Another letter would come out as -1 and
// index before the first component, so axis strings may hold only these four.
int AxisIndex(char axis) { return static_cast<int>(std::string_view("xyzw").find(axis)); }

RecordingCurve::Getter TransformGetter(Transform& transform, Channel channel, int axis) {
    return [t = Ref<Transform>(&transform), channel, axis](float& value) {
        const Transform* p = t.Get();
        if (!p) return false;
        if (channel == Channel::Rotation) {
            const Quaternion q = p->LocalRotation();
            // Counts floats from x onward, so axis 3 is w; this relies on the components lying
            // next to each other in that order.
            value = (&q.x)[axis];
        } else {
            const Vector3 v = channel == Channel::Position ? p->LocalPosition() : p->LocalScale();
            // A vector has three components, so position and scale axes must never include 'w'.
            value = (&v.x)[axis];
        }
        return true;
    };
}

}  // namespace

void BaseReplayElement::AddTransformCurves(const std::string& path, Transform& transform, SpriteRenderer* sprite,
                                           const TransformChannels& channels) {
    const TypeReference transformKind = EngineComponentKind(Transform::kTypeName);
    auto add = [&](const char* field, Channel channel, const char* axes) {
        // One curve per letter: "zw" adds localRotation.z and then localRotation.w.
        for (const char* a = axes; *a; ++a)
            AddCurve(std::make_shared<RecordingCurve>(path, transformKind, std::string(field) + "." + *a,
                                                      TransformGetter(transform, channel, AxisIndex(*a))));
    };
    if (channels.position) add("localPosition", Channel::Position, "xyz");
    if (channels.rotationAxes) add("localRotation", Channel::Rotation, channels.rotationAxes);
    if (channels.scaleAxes) add("localScale", Channel::Scale, channels.scaleAxes);
    if (!channels.spriteColor || !sprite) return;
    const TypeReference spriteKind = EngineComponentKind(SpriteRenderer::kTypeName);
    static constexpr char CHANNELS[] = "rgba";
    // The letter and the offset from r share one index, so channel 2 is both "m_Color.b" and the
    // third float of the colour.
    for (int channel = 0; channel < 4; ++channel) {
        AddCurve(std::make_shared<RecordingCurve>(
            path, spriteKind, std::string("m_Color.") + CHANNELS[channel], [s = Ref<SpriteRenderer>(sprite), channel](float& value) {
                const SpriteRenderer* p = s.Get();
                if (!p) return false;
                const Color color = p->GetColor();
                value = (&color.r)[channel];
                return true;
            }));
    }
}

}  // namespace rt
