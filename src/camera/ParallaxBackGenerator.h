#pragma once
// Spreads the backdrop: copies of one Parallax element over an area, the farther ones (higher
// strength) packed tighter, drawn smaller and in the full backdrop colour.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class Parallax;
class Sprite;

class ParallaxBackGenerator : public Component {
    RT_COMPONENT(ParallaxBackGenerator)
public:
    // From half the backdrop colour at 0 to all of it at 1, opaque.
    static Color ElementColor(Color backdrop, float t);
    // The player's chosen silhouette picture ("ParallaxElements/<n>"); null when missing.
    static std::shared_ptr<Sprite> ChosenElement();
    // The pictures in "ParallaxElements/", named 0, 1, 2, ...
    static int ElementCount();

    void Fields(FieldVisitor& v) override;
    void Awake() override;

private:
    Ref<Parallax> _elementTemplate;
    Vector2 _zone{10, 10};
    float _zoneCoeff = 0.2f;
    float _zCoeff = 10;
    float _min = 0.5f;
    float _max = 0.9f;
    int _count = 100;
};

}  // namespace rt
