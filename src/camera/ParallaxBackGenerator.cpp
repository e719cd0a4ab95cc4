#include "camera/ParallaxBackGenerator.h"

#include <algorithm>
#include <filesystem>

#include "app/App.h"
#include "camera/Parallax.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace rt {

RT_REGISTER_COMPONENT(ParallaxBackGenerator)

void ParallaxBackGenerator::Fields(FieldVisitor& v) {
    v("_elementTemplate", _elementTemplate);
    v("_zone", _zone);
    v("_zoneCoeff", _zoneCoeff);
    v("_zCoeff", _zCoeff);
    v("_min", _min);
    v("_max", _max);
    v("_count", _count);
}

Color ParallaxBackGenerator::ElementColor(Color backdrop, float t) {
    const Color half = backdrop * 0.5f;
    Color c = Color::Lerp(half, backdrop, t);
    c.a = 1;
    return c;
}

int ParallaxBackGenerator::ElementCount() {
    // Numbered without gaps; counted by file so a missing picture is not an error.
    const std::filesystem::path dir = std::filesystem::path(AssetRoot()) / "ParallaxElements";
    int n = 0;
    std::error_code ec;
    while (std::filesystem::is_regular_file(dir / (std::to_string(n) + ".svg"), ec) ||
           std::filesystem::is_regular_file(dir / (std::to_string(n) + ".png"), ec))
        ++n;
    return n;
}

std::shared_ptr<Sprite> ParallaxBackGenerator::ChosenElement() {
    const int count = ElementCount();
    if (count == 0) return nullptr;
    // The store is outside input: an index past the pictures shows the last one.
    const int index = std::clamp(App::UserData().ParallaxElement.Value(), 0, count - 1);
    return Sprite::Load("ParallaxElements/" + std::to_string(index));
}

void ParallaxBackGenerator::Awake() {
    if (!_elementTemplate) return;
    const int index = std::clamp(App::UserData().BackGroundColor.Value(), 0, App::COLOR_COUNT - 1);
    const Color backdrop = App::BackGroundColors()[index];
    const std::shared_ptr<Sprite> picture = ChosenElement();
    // Scenery leaves the game's random sequence where it found it: a seed plays the same run
    // whether or not a backdrop is spread behind it.
    const RandomGenerator before = Random::Generator();
    for (int i = 0; i < _count; ++i) {
        Parallax* element = Instantiate(*_elementTemplate, &GetGameObject());
        if (!element) continue;
        element->SetStrength(Random::Range(_min, _max));
        element->SetZCoeff(_zCoeff);
        const float s = Mathf::Clamp01(element->Strength());
        const float k = 1 + (_zoneCoeff - 1) * s;
        const float x = Random::Range(0.0f, _zone.x) * k;
        const float y = Random::Range(0.0f, _zone.y) * k;
        Transform& t = element->GetTransform();
        t.SetLocalPosition({x, y, 0});
        t.SetLocalScale(t.LocalScale() * (4 - 3.9f * s));
        element->GetGameObject().SetActive(true);
        if (auto* sprite = element->GetComponent<SpriteRenderer>()) {
            sprite->SetColor(ElementColor(backdrop, s));
            if (picture) sprite->SetSprite(picture);
        }
    }
    Random::Generator() = before;
}

}  // namespace rt
