#pragma once
// A picture asset: an SVG (rasterised at the size it is drawn, rounded up to a size bucket, and
// cached) or a PNG. Loaded by path without extension: "Sprites/Saw" -> assets/Sprites/Saw.svg or
// .png. A side-car file "Saw.sprite" (JSON) may set "pixelsPerUnit" (default 100), "pivot"
// ([x, y] in 0..1 from the bottom-left, default centre) and "border" ([left, bottom, right, top]
// in sprite pixels, for sliced drawing). Also the asset type of AssetRef<Sprite> fields.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace rt {

struct RenderStats;

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class Sprite {
public:
    ~Sprite();

    // Cached per path; null (logged) when neither file exists or the file cannot be read.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    static std::shared_ptr<Sprite> FromImage(const Image& image, const std::string& name, float pixelsPerUnit = 100,
                                             Vector2 pivot = {0.5f, 0.5f});
    static std::shared_ptr<Sprite> FromSvgText(const std::string& svg, const std::string& name,
                                               float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
    // Built-in pictures: "White" (1 x 1), "SoftCircle" (particles), "Vignette" (dark edges).
    static std::shared_ptr<Sprite> Builtin(const std::string& name);
    // Forget cached sprites (tests, asset reloads).
    static void UnloadAll();

    const std::string& Name() const { return _name; }
    bool IsVector() const { return _svg != nullptr; }
    // Natural size in sprite pixels (the SVG's view box or the PNG's pixels).
    Vector2 PixelSize() const { return _pixelSize; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    Vector2 Pivot() const { return _pivot; }
    // Sliced-drawing border in sprite pixels.
    SpriteBorder Border() const { return _border; }
    // Natural size in world units.
    Vector2 WorldSize() const { return _pixelSize / _pixelsPerUnit; }

    // The texture to draw at about this many target pixels across and up; vector art is
    // rasterised at the bucket at or above that size. Never null (White when all fails).
    const Texture* TextureFor(float pixelWidth, float pixelHeight, RenderStats* stats = nullptr);
    // The picture as pixels of the given size (vector art) or its own pixels (PNG, any size asked).
    Image Rasterize(int width, int height) const;

    // The size bucket (pixels) a requested size rounds up to.
    static int Bucket(float pixels);

private:
    Sprite() = default;
    struct Svg;
    std::string _name;
    Vector2 _pixelSize{1, 1};
    float _pixelsPerUnit = 100;
    Vector2 _pivot{0.5f, 0.5f};
    SpriteBorder _border;
    std::unique_ptr<Svg> _svg;
    std::shared_ptr<Texture> _bitmap;                   // PNG and built-in sprites
    std::map<int, std::shared_ptr<Texture>> _rasters;  // vector art by bucket of the long side
};

}  // namespace rt
