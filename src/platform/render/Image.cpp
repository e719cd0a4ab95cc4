/*
 * Holds RGBA8 pixels and moves them to and from PNG through SDL surfaces. Encoding wraps the pixel
 * bytes in a borrowed surface and writes to a byte vector through a custom SDL stream. Decoding
 * converts whatever surface SDL_image returns to RGBA32 and copies it row by row. SavePng builds
 * on EncodePng, while LoadPng reads the file through SDL_image directly.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/Log.h"

namespace rt {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A surface over the image's own bytes (no copy); RGBA32 is R, G, B, A in memory on any machine.
SDL_Surface* Wrap(const Image& image) {
    // The surface only borrows the pixels: freeing it leaves them alone, and the image must
    // neither be resized nor destroyed while it is in use.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Pixels().data()), image.Width(),
                                              image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
}

// The caller still owns the loaded surface. out is assigned only after the conversion succeeds, so
// a failure leaves it unchanged.
bool FromSurface(SDL_Surface* loaded, Image& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out = Image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied singly because a surface's pitch may be larger than width * 4, while the
    // image has no gaps between rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.PixelAt(0, y), static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Writes into a growing byte vector, so PNGs can be made in memory.
SDL_RWops* VectorWriter(std::vector<uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream keeps its state in two spare pointers: the target vector, which must outlive the
    // stream, and the write position stored as a pointer-sized integer.
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr;  // write position
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        auto& v = *static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        Sint64 pos = reinterpret_cast<intptr_t>(ctx->hidden.unknown.data2);
        if (whence == RW_SEEK_SET) pos = offset;
        else if (whence == RW_SEEK_CUR) pos += offset;
        else pos = static_cast<Sint64>(v.size()) + offset;
        // A seek before the start fails and leaves the position as it was; one past the end is
        // allowed, and the next write fills the gap with zeros.
        if (pos < 0) return -1;
        ctx->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(pos));
        return pos;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
        auto& v = *static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        const size_t pos = static_cast<size_t>(reinterpret_cast<intptr_t>(ctx->hidden.unknown.data2));
        const size_t n = size * num;
        // The vector grows only when the write passes its end: 4 bytes at position 98 of 100 make
        // it 102 long, while a write further back overwrites in place.
        if (v.size() < pos + n) v.resize(pos + n);
        std::memcpy(v.data() + pos, p, n);
        ctx->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(pos + n));
        return num;
    };
    // Closing frees the stream object only; the bytes stay with the caller.
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

Image::Image(int width, int height, Color fill) : _width(std::max(0, width)), _height(std::max(0, height)) {
    // Negative sizes have become 0, giving an empty buffer. The cast comes first so that the
    // product is computed in size_t rather than int.
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
    const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], c, 4);
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    const uint8_t* p = PixelAt(x, y);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, Color c) {
    // PixelAt does no range check, so this test is what keeps a write outside the picture from
    // touching other memory.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = PixelAt(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

bool Image::EncodePng(std::vector<uint8_t>& out) const {
    out.clear();
    if (Empty()) {
        Log::Error("PNG: an empty image cannot be encoded");
        return false;
    }
    SDL_Surface* s = Wrap(*this);
    SDL_RWops* rw = s ? VectorWriter(out) : nullptr;
    // The last argument makes SDL_image close the stream, so it must not be closed again here; the
    // surface still has to be freed.
    const bool ok = rw && IMG_SavePNG_RW(s, rw, 1) == 0;
    if (s) SDL_FreeSurface(s);
    if (!ok) {
        Log::Error(std::string("PNG cannot be encoded: ") + SDL_GetError());
        out.clear();
    }
    return ok;
}

bool Image::DecodePng(const uint8_t* data, size_t size, Image& out) {
    out = Image();
    if (!data || size == 0) {
        Log::Error("PNG: no data to decode");
        return false;
    }
    // SDL takes the length as an int, so larger sizes are capped at INT32_MAX.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(std::min<size_t>(size, INT32_MAX)));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    // IMG_LoadPNG_RW leaves its stream open, unlike the saving call above, so it is closed here.
    if (rw) SDL_RWclose(rw);
    const bool ok = loaded && FromSurface(loaded, out);
    if (loaded) SDL_FreeSurface(loaded);
    if (!ok) {
        Log::Error(std::string("PNG cannot be decoded: ") + SDL_GetError());
        out = Image();
    }
    return ok;
}

bool Image::SavePng(const std::string& path) const {
    std::vector<uint8_t> bytes;
    // Encoding finishes in memory before the file is opened, because opening with "wb" empties an
    // existing file.
    if (!EncodePng(bytes)) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "wb");
    const bool ok = rw && SDL_RWwrite(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed
    // save.
    const bool closed = rw && SDL_RWclose(rw) == 0;
    if (!ok || !closed) {
        Log::Error("PNG cannot be written to " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool Image::LoadPng(const std::string& path, Image& out) {
    out = Image();
    // IMG_Load accepts any format SDL_image was built with, not just PNG.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    const bool ok = loaded && FromSurface(loaded, out);
    if (loaded) SDL_FreeSurface(loaded);
    if (!ok) Log::Error("picture cannot be read from " + path + ": " + SDL_GetError());
    return ok;
}

}  // namespace rt
