#pragma once
// A picture on a canvas: a sprite (or a plain colour without one), drawn stretched over the
// rectangle, nine-sliced by the sprite's border, or partly filled (bars, radial timers).
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace rt {

class UiImage : public Graphic {
    RT_COMPONENT(UiImage)
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    using FillOrigin = int;

    Sprite* GetSprite() const { return _sprite.Get(); }
    const std::shared_ptr<Sprite>& SharedSprite() const { return _sprite.Shared(); }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type ImageType() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float f) { _fillAmount = Mathf::Clamp01(f); }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin o) { _fillOrigin = o; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on) { _fillClockwise = on; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool on) { _fillCenter = on; }

    // Sizes the rectangle to the sprite's own size (100 sprite pixels per unit = 1 canvas unit each).
    void SetNativeSize();

    // Triangles in local space (x, y) with sprite uv (v = 0 at the top), before colour and placement.
    struct LocalVertex {
        Vector2 position;
        Vector2 uv;
    };
    void BuildGeometry(std::vector<LocalVertex>& vertices, std::vector<int>& indices) const;

    void Draw(UiDrawContext& context) override;
    float PreferredSize(int axis) const override;
    const void* BatchKey() const override { return _sprite.Get(); }
    void Fields(FieldVisitor& v) override;

private:
    rt::Rect DrawnRect() const;
    // Canvas units per sprite pixel.
    float SpriteScale() const;

    AssetRef<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1;
    FillOrigin _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    bool _fillCenter = true;
};

}  // namespace rt
