#pragma once
// A picture on the drawing device. Handles are shared; the device keeps the texture as long as
// any handle lives. Coordinates into a texture (uv) run 0..1, v = 0 at the top row.
#include <cstdint>
#include <memory>

#include "platform/render/Image.h"

namespace rt {

namespace raster {
struct Surface;
}

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Creation number: a stable order among textures (draw lists group by it).
    uint32_t Id() const { return _id; }

    // A static texture of the image's pixels (straight alpha); null (logged) when the device fails.
    static std::shared_ptr<Texture> FromImage(const Image& image);
    // A texture that can be drawn into (render-to-image); see Renderer::CaptureCamera.
    static std::shared_ptr<Texture> CreateTarget(int width, int height);
    // Replaces a rectangle of a static texture (glyph atlases); false when it does not fit.
    bool Update(int x, int y, const Image& pixels);
    // 1 x 1 white: untextured, tinted shapes.
    static const std::shared_ptr<Texture>& White();
    bool IsTarget() const { return _target; }
    // Keeps a texture that a cache dropped alive until the frame that may still draw it is done.
    static void Retire(std::shared_ptr<Texture> texture);
    static void FreeRetired();

    // The device's own handle (SDL_Texture*) in a window; for the render module only.
    void* Native() const { return _native; }
    // Headless: the texture's pixels; for the render module only.
    raster::Surface* Pixels() const { return _pixels.get(); }

private:
    Texture();
    static std::shared_ptr<Texture> Make(int width, int height, bool target);
    void* _native = nullptr;
    std::unique_ptr<raster::Surface> _pixels;
    int _width = 0;
    int _height = 0;
    bool _target = false;
    uint32_t _id = 0;
};

}  // namespace rt
