/*
 * Makes, fills and frees textures on one of two back ends: an SDL texture in _native when a window
 * is open, or a CPU surface in _pixels when headless. FromImage and CreateTarget both go through
 * Make, which sets the id and size; FromImage then copies its pixels in through Update, which
 * picks the back end by whether _pixels is set. Textures given to Retire stay referenced in one
 * process-wide list until FreeRetired empties it.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Device.h"
#include "platform/render/SoftwareRaster.h"

namespace rt {
namespace {

// Starts at 1, so the id of a made texture differs from the 0 that _id holds by default.
uint32_t g_nextId = 1;

}  // namespace

Texture::Texture() = default;

// SDL frees a renderer's textures together with the renderer, so the destroy call is skipped once
// the device is closed.
Texture::~Texture() {
    if (_native && device::IsOpen()) SDL_DestroyTexture(static_cast<SDL_Texture*>(_native));
}

// A size of zero or less gives null without a log line. The id is taken last, so a failed attempt
// uses none up.
std::shared_ptr<Texture> Texture::Make(int width, int height, bool target) {
    if (!device::Ensure() || width <= 0 || height <= 0) return nullptr;
    std::shared_ptr<Texture> tex(new Texture());
    if (device::IsHeadless()) {
        tex->_pixels = std::make_unique<raster::Surface>(width, height);
    } else {
        SDL_Texture* t = SDL_CreateTexture(device::Get(), SDL_PIXELFORMAT_ARGB8888,
                                           target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
        if (!t) {
            Log::Error(std::string(target ? "target texture" : "texture") + " cannot be made: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Linear: sprites are drawn a little below their rasterised size, and nearest sampling
        // would leave their edges ragged (the headless rasteriser filters the same way).
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        tex->_native = t;
    }
    tex->_id = g_nextId++;
    tex->_width = width;
    tex->_height = height;
    tex->_target = target;
    return tex;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
    if (image.Empty()) return nullptr;
    std::shared_ptr<Texture> tex = Make(image.Width(), image.Height(), false);
    if (tex) tex->Update(0, 0, image);
    return tex;
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) { return Make(width, height, true); }

// Nothing is clipped: in a texture 256 wide, 8 pixels at x = 250 would end at 258, so the call is
// refused.
bool Texture::Update(int x, int y, const Image& pixels) {
    if (_target || pixels.Empty() || x < 0 || y < 0 || x + pixels.Width() > _width || y + pixels.Height() > _height)
        return false;
    if (_pixels) {
        raster::WriteRgba(*_pixels, x, y, pixels.Width(), pixels.Height(), pixels.Pixels().data());
        return true;
    }
    // The device keeps ARGB8888; images are RGBA bytes.
    std::vector<uint8_t> argb(pixels.Pixels().size());
    // RGBA32 names an order of bytes, ARGB8888 a packed 32-bit value, so the conversion is right
    // on either endianness. Both take 4 bytes a pixel, hence the equal buffer size and pitch.
    SDL_ConvertPixels(pixels.Width(), pixels.Height(), SDL_PIXELFORMAT_RGBA32, pixels.Pixels().data(), pixels.Width() * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), pixels.Width() * 4);
    const SDL_Rect rect{x, y, pixels.Width(), pixels.Height()};
    return SDL_UpdateTexture(static_cast<SDL_Texture*>(_native), &rect, argb.data(), pixels.Width() * 4) == 0;
}

namespace {
std::vector<std::shared_ptr<Texture>>& Retired() {
    static std::vector<std::shared_ptr<Texture>> retired;
    return retired;
}
}  // namespace

void Texture::Retire(std::shared_ptr<Texture> texture) {
    if (texture) Retired().push_back(std::move(texture));
}

// Drops the list's references; a texture that still has another handle lives on.
void Texture::FreeRetired() { Retired().clear(); }

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = FromImage(Image(1, 1, Color::White()));
    return white;
}

}  // namespace rt
