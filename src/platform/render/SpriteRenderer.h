#pragma once
// Draws a sprite at its object's transform: tinted, flipped, sorted; simple (the sprite's own
// size times the scale) or tiled (repeated to fill `Size` world units). The grid material draws
// the editor's grid lines instead of the picture: `Tiling` cells across the size.
#include <memory>

#include "platform/core/Reflection.h"
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

namespace rt {

enum class SpriteDrawMode : int { Simple = 0, Tiled = 2 };
enum class SpriteMaterial : int { Default = 0, Grid = 1 };

class SpriteRenderer : public Renderable {
    RT_COMPONENT(SpriteRenderer)
public:
    Sprite* GetSprite() const { return _sprite.Get(); }
    const std::shared_ptr<Sprite>& SharedSprite() const { return _sprite.Shared(); }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite.Set(std::move(sprite), _sprite.Path()); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool FlipX() const { return _flipX; }
    bool FlipY() const { return _flipY; }
    void SetFlipX(bool f) { _flipX = f; }
    void SetFlipY(bool f) { _flipY = f; }
    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode m) { _drawMode = m; }
    // Tiled (and grid) size in local world units.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 s) { _size = s; }
    SpriteMaterial Material() const { return _material; }
    void SetMaterial(SpriteMaterial m) { _material = m; }
    // Grid cells across x and y of the size.
    Vector2 Tiling() const { return _tiling; }
    void SetTiling(Vector2 t) { _tiling = t; }

    // World-space axis-aligned bounds of what is drawn.
    Bounds GetBounds() const;

    void Submit(DrawContext& context) override;
    void Fields(FieldVisitor& v) override;

private:
    // The drawn rectangle in local units (x, y = bottom-left).
    Rect LocalRect() const;
    void SubmitSimple(DrawContext& context, Sprite& sprite);
    void SubmitTiled(DrawContext& context, Sprite& sprite);
    void SubmitGrid(DrawContext& context);

    AssetRef<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size{1, 1};
    SpriteMaterial _material = SpriteMaterial::Default;
    Vector2 _tiling{1, 1};
    float _gridLineWidth = 1.5f;  // target pixels
};

}  // namespace rt
